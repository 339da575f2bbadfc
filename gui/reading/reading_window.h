#pragma once
// The window that shows one computed reading.
#include <QMainWindow>
#include <array>

#include "core/reading/reading.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QScrollArea;

namespace quillora {

namespace ui {
class LinkLabel;
}

class ReadingWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ReadingWindow(QWidget* parent = nullptr);
  ~ReadingWindow() override;

  // Writes every field from `reading`, turns to the first tab and shows the window.
  void showReading(const Reading& reading);
  const Reading& reading() const { return reading_; }

  QTabWidget* SSTab1;
  // Chart cells and their sign numbers, by sign index (Aries first).
  std::array<QLabel*, 12> signLabels{};
  std::array<QLabel*, 12> Hno{};
  ui::LinkLabel* Label13;
  // The planets of each life-theme sign and house.
  std::array<QLineEdit*, 12> txtPlanetInSign{};
  std::array<QLineEdit*, 12> txtPlanetInHouse{};
  std::array<QLabel*, 12> houseCaptions{};
  ui::LinkLabel* Label24;
  std::array<QLabel*, 10> PlanetName{};
  std::array<QLabel*, 10> lblPlanet{};
  QLineEdit* txtSunSign;
  QLineEdit* txtAscendantSign;
  QLineEdit* txtMoonM;
  QLabel* picMidheavenSign;
  QLineEdit* txtMidheavenSign;
  QTextEdit* txtMidheavenDesc;
  QLabel* picMaleMoonSign;
  QPushButton* cmdPrint;
  QPushButton* cmdBack;
  ui::LinkLabel* Label61;

 // Closes the window without asking to end the program.
  void closeByProgram();

 signals:
  // "Major Life Theme Interpretation": the report of the reading on show.
  void reportRequested();
  // "&Back": a fresh input window instead of this one; the program goes on.
  void backRequested();
  void aboutRequested();
  // The user closed the window (close box or "Exit").
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* buildChartTab();
  QWidget* buildLifeThemeTab();
  QWidget* buildMidheavenColumn();
  void buildMenus();
  void nameForScreenReaders(const Reading& reading);
  void drawSignPictures();

  Reading reading_;
  QScrollArea* scroll_ = nullptr;
  bool closingByProgram_ = false;
  bool sized_ = false;
};

}  // namespace quillora
