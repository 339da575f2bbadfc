#pragma once
// The input window: one person's birth data, and the commands that turn it
// into a reading.
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include <optional>

#include "core/astro/position_source.h"
#include "core/entry/birth_data.h"
#include "core/entry/input_validation.h"
#include "core/reading/reading.h"
#include "gui/entry/number_list.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QInputMethodEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QVBoxLayout;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace quillora {

namespace ui {
class LinkLabel;
}

class InputWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit InputWindow(QWidget* parent = nullptr);
  ~InputWindow() override;

  // Shows the window in front, sized to the screen the first time.
  void present();

  InputForm form() const;
  // Fills the controls directly, as a saved reading does; nothing is checked here.
  void setForm(const InputForm& form);

  // The zone of the previous reading, kept when a form arrives with no zone chosen.
  void setPreviousZone(const BirthZone& zone) { previousZone_ = zone; }

  // Closes the window without asking to end the program.
  void closeByProgram();

  QLabel* Label2;
  QLineEdit* txtName;
  QComboBox* cboMonth;
  NumberList* cboDate;
  NumberList* cboYear;
  QToolButton* cmdCalendar;  // a month view that fills the three date lists
  NumberList* cboHH;
  NumberList* cboMM;
  NumberList* cboSS;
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
  QMenu* mnuRecent = nullptr;  // "Open &Recent", filled as it opens
  QPointer<QMenu> calendarPopup;  // the month view, while it is open
  // Options menu: where the positions come from, one of the two checked.
  QAction* mnuPositionsSky = nullptr;
  QAction* mnuPositionsClassic = nullptr;

  // The source the next reading's positions come from (the Options menu's choice).
  PositionSource positionSource() const;

 signals:
  // The form passed every check and was read.
  void readingReady(const quillora::Reading& reading);
  void openSavedReadingRequested();
  // A recent reading, to open as a saved reading.
  void savedReadingFileRequested(const QString& path);
  void coordinateSearchRequested();
  void findPlaceRequested();
  void aboutRequested();
  // The user closed the window (close box or "E&xit").
  void closedByUser();

 public slots:
  // Checks the window; when it passes, reads the form and says so with readingReady.
  void runReading();
  // "&Calendar...": a month view under the button.
  void chooseDateOnCalendar();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // One function per group of controls, top to bottom as the window shows them.
  void buildIntroduction(QWidget* central);
  QLayout* buildBirthDetails(QWidget* central);
  QLayout* buildCoordinates(QWidget* central);
  void buildZone(QWidget* central);
  void buildCommands(QWidget* central);
  void layOut(QWidget* central, QLayout* details, QLayout* coordinates);
  void fitSpacing();
  void setTabOrderTopToBottom();
  void connectControls();
  void buildMenus();
  void fillRecentMenu();
  QWidget* controlFor(InputControl control) const;
  bool filterComposedText(QObject* watched, QInputMethodEvent* event);
  // Says, the first time a reading needs it, that the sky came from the
  // library's built-in theory because the data files are missing.
  void sayOnceTheSkyHasNoDataFiles();

  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* formLayout_ = nullptr;
  BirthZone previousZone_;
  std::optional<BirthZone> exactZone_;  // the zone box's entry after the list, when it has one
  bool closingByProgram_ = false;
  bool readingRunning_ = false;
  bool sized_ = false;
};

}  // namespace quillora
