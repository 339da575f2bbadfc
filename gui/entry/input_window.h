#pragma once
// The input window: one person's birth data, and the commands that turn it
// into a reading.
#include <QMainWindow>

#include "core/astro/precession.h"
#include "core/entry/input_validation.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QInputMethodEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace quillora {

namespace ui {
class LinkLabel;
}

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // The input window that is open, or nullptr.
  static frmMain* current();
  // Shows the input window, a new one in its start-up state unless one is open.
  static frmMain* showNew();

  InputForm form() const;
  // Fills the controls directly, as a saved reading does; nothing is checked here.
  void setForm(const InputForm& form);

  QLabel* Label2;
  QLineEdit* txtName;
  QComboBox* cboMonth;
  QComboBox* cboDate;
  QComboBox* cboYear;
  QComboBox* cboHH;
  QComboBox* cboMM;
  QComboBox* cboSS;
  QLineEdit* txtMCity;
  QLineEdit* txtMState;
  QLineEdit* txtMCountry;
  QGroupBox* fraLongitude;
  QLineEdit* txtLonD;
  QLineEdit* txtLonM;
  QRadioButton* optLongEast;
  QRadioButton* optLongWest;
  QGroupBox* fraLatitude;
  QLineEdit* txtLatD;
  QLineEdit* txtLatM;
  QRadioButton* optLatNorth;
  QRadioButton* optLatSouth;
  QGroupBox* fraZone;
  QComboBox* cmbTimeZone;
  QCheckBox* chkDST;
  QPushButton* cmdRashi;
  QPushButton* cmdOpen;
  QPushButton* cmdBrowser;
  ui::LinkLabel* Label61;
  QPushButton* cmdFindPlace;  // the offline place finder
  // Options menu: the planet-position frame, one of the two checked.
  QAction* mnuFrameJ2000 = nullptr;
  QAction* mnuFrameOfDate = nullptr;

  // The frame the next reading is computed in (the Options menu's choice).
  PositionFrame positionFrame() const;

 public slots:
  // Checks the window and, when it passes, shows the reading and closes this window.
  void runReading();
  void openSavedReading();
  void openBrowser();
  // Opens the place finder on this window's form; a chosen place is filled in.
  void findPlace();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  QWidget* controlFor(InputControl control) const;
  bool filterComposedText(QObject* watched, QInputMethodEvent* event);
  // Closes the window without ending the program.
  void closeByProgram();

  QScrollArea* scroll_ = nullptr;
  bool closingByProgram_ = false;
  bool readingRunning_ = false;
};

}  // namespace quillora
