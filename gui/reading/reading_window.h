#pragma once
// The window that shows one computed reading.
#include <QMainWindow>
#include <array>

#include "core/reading/reading.h"
#include "gui/wheel/chart_picture.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QScrollArea;

namespace quillora::ui {
class WheelView;
}

namespace quillora {

class SignChartView;

namespace ui {
class AspectGrid;
class LinkLabel;
class ReadingHeading;
}

class ReadingWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ReadingWindow(QWidget* parent = nullptr);
  ~ReadingWindow() override;

  // The square sign chart on the first tab.
  SignChartView* chart() const { return chart_; }
  // The round chart on its own tab.
  ui::WheelView* wheel() const { return wheel_; }

  // Writes every field from `reading`, turns to the first tab and shows the window.
  void showReading(const Reading& reading);
  const Reading& reading() const { return reading_; }

  // Whose reading this is, above the tabs: name, birth time, universal time
  // and place (ui::ReadingHeading's lines).
  std::array<QLabel*, 4> headingLabels{};
  QTabWidget* SSTab1;
  // Chart cells and their sign numbers, by sign index (Aries first).
  std::array<QLabel*, 12> signLabels{};
  std::array<QLabel*, 12> Hno{};
  // The sign of each chart cell ("Ari"), and the ascendant's position in the
  // cell that holds it ("Asc 23 Vir 13"; hidden elsewhere).
  std::array<QLabel*, 12> cellSigns{};
  std::array<QLabel*, 12> ascendantMarks{};
  ui::LinkLabel* Label13;
  // The planets of each life-theme sign and house; two lines when one is
  // not enough, so even seven planets show whole.
  std::array<QLabel*, 12> txtPlanetInSign{};
  std::array<QLabel*, 12> txtPlanetInHouse{};
  std::array<QLabel*, 12> houseCaptions{};
  ui::LinkLabel* Label24;
  std::array<QLabel*, 10> PlanetName{};
  std::array<QLabel*, 10> lblPlanet{};
  // The sign-edge mark beside each position, shown only when the position
  // lies within its stated accuracy of a sign boundary; the tooltip names
  // both signs. The last one stands beside the ascendant's sign.
  std::array<QLabel*, 11> lblSignEdge{};
  // After each planet's position: "℞" (or "R" in a face without it) while
  // retrograde, "St" at a station; empty otherwise. The tooltip says it in
  // words.
  std::array<QLabel*, 10> lblMotion{};
  // Below the planets: the MC and the lunar node, with the node's motion.
  QLabel* lblMC;
  QLabel* lblNorthNode;
  QLabel* lblNodeMotion;
  // The third tab: the aspect grid.
  ui::AspectGrid* aspectGrid;
  // Below the tabs: where the positions come from, how much the birth time
  // matters to the ascendant, and the Sun-sign note (hidden when empty).
  QLabel* lblPositions;
  QLabel* lblAscendantSpan;
  QLabel* lblSunSignNote;
  QLineEdit* txtSunSign;
  QLineEdit* txtAscendantSign;
  QLineEdit* txtMoonM;
  QLabel* picMidheavenSign;
  QLineEdit* txtMidheavenSign;
  // How this reading's midheaven sign differs from the MC.
  QLabel* lblMidheavenNote;
  QTextEdit* txtMidheavenDesc;
  QLabel* picMaleMoonSign;
  QLabel* lblMoonPicture;
  QPushButton* cmdPrint;
  QPushButton* cmdBack;
  ui::LinkLabel* Label61;

 // Closes the window without asking to end the program.
  void closeByProgram();

  // The chart on show, or the one last shown while another tab is, for
  // export and for the printout's first page.
  ui::ChartPainting chartOnShow() const;

  // The ascendant's time-span line and the classic Sun-sign note, worded
  // through the translations; empty where the reading has none.
  static QString spanText(const Reading& reading);
  static QString sunSignNote(const Reading& reading);

 signals:
  // "Major Life Theme Interpretation": the report of the reading on show.
  void reportRequested();
  // "&Back": a fresh input window instead of this one; the program goes on.
  void backRequested();
  // "&Edit Birth Data...": the input window again, holding this reading's
  // birth data, instead of this one.
  void editRequested();
  void aboutRequested();
  // The user closed the window (close box or "Exit").
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* buildHeading();
  QWidget* buildChartTab();
  QWidget* buildLifeThemeTab();
  QWidget* buildAspectTab();
  QWidget* buildMidheavenColumn();
  void buildMenus();
  static QString midheavenNote(const Reading& reading);
  void nameForScreenReaders(const Reading& reading);
  void drawSignPictures();

  Reading reading_;
  SignChartView* chart_ = nullptr;
  std::array<QLabel*, 12> signCaptions_{};
  ui::ReadingHeading* heading_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  bool closingByProgram_ = false;
  bool sized_ = false;

  QWidget* buildWheelTab();
  ui::WheelView* wheel_ = nullptr;
  bool wheelLastShown_ = false;
};

}  // namespace quillora
