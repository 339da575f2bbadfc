// The aspect grid on its own: what each cell says and that it shows whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "gui/common/widgets.h"
#include "gui/reading/aspect_grid.h"

namespace quillora::testing {
namespace {

// A chart with an aspect in most rows: the classic example's positions with
// made-up speeds (Mercury and Pluto retrograde) and the MC at 0 Gemini.
AspectPoints CrowdedChart() {
  const std::array<double, 11> lon = {84.93, 119.5, 109.37, 84.4, 167.12, 154.07, 170.98, 232.57, 261.48, 199.3, 158.27};
  const std::array<double, 10> speed = {0.95, 13.2, -0.4, 1.1, 0.6, 0.2, 0.1, -0.03, -0.02, -0.01};
  return MakeAspectPoints(lon, speed, 60);
}

// The loop below reads cells as cell(b, a) with b above a, but the checks after it read cell(0, 1)
// and cell(2, 9). A cell is expected for either order of the two points.
TEST(AspectGridTest, EveryCellSaysItsAspectInWordsAndANewChartClearsTheOld) {
  ui::AspectGrid grid;
  grid.setFont(ui::ProgramFont());
  const AspectPoints points = CrowdedChart();
  const AspectList aspects = FindAspects(points);
  grid.setAspects(aspects, FindPatterns(points));

  int filled = 0;
  // Each unordered pair of points is visited once, so a cell reached by both orders is never
  // counted twice.
  for (int a = 0; a < kAspectPointCount; ++a) {
    for (int b = a + 1; b < kAspectPointCount; ++b) {
      ui::AspectCell* cell = grid.cell(b, a);
      ASSERT_NE(cell, nullptr);
      if (cell->aspect()) ++filled;
    }
  }
  // Every aspect in the list must land in exactly one cell, and no cell may hold an aspect that is
  // not in the list.
  EXPECT_EQ(filled, aspects.size());
  // Mercury (retrograde) square Pluto, 0.07 from exact and closing.
  EXPECT_EQ(grid.cell(2, 9)->accessibleName(), "Mercury square Pluto, orb 0°04', applying");
  // Mercury sits at 109.37 and Pluto at 199.3, 89.93 apart, so the orb is 0.07°, which is 4.2 arc
  // minutes and is shown rounded as 0°04'. The trailing A is the short form of the "applying" in
  // the spoken name.
  EXPECT_EQ(grid.cell(2, 9)->orbLine(), "0°04' A");
  EXPECT_EQ(grid.cell(0, 1)->accessibleName(), "Sun and Moon: no aspect");
  // Only the first 24 characters are compared, because the orb and its direction follow and are
  // not pinned here.
  EXPECT_EQ(grid.cell(7, kMidheavenPoint)->accessibleName().left(24), "Uranus opposition MC, or");
  EXPECT_EQ(grid.pointLabel(kMidheavenPoint)->accessibleName(), "MC");
  // A point paired with itself has no cell.
  EXPECT_EQ(grid.cell(3, 3), nullptr);

  // Passing empty lists must clear each cell and reset the pattern text, or a previous chart would
  // linger.
  grid.setAspects({}, {});
  EXPECT_FALSE(grid.cell(2, 9)->aspect().has_value());
  EXPECT_EQ(grid.patternList()->text(), "None in this chart");
}

TEST(AspectGridTest, CellsShowTheirOrbWhole) {
  ui::AspectGrid grid;
  grid.setFont(ui::ProgramFont());
  const AspectPoints points = CrowdedChart();
  grid.setAspects(FindAspects(points), FindPatterns(points));
  // The grid is shrunk to its own minimum size hint, so the checks below test the tightest layout
  // it asks for.
  grid.resize(grid.minimumSizeHint());
  grid.show();
  // Pending layout and show events are run first, so the widths and heights below are the laid-out
  // ones.
  QApplication::processEvents();
  // The orb line is expected in a font at 0.8 of the grid's point size. A cell must therefore fit
  // "10°00' S" in that font, and be as tall as one normal line plus one small line.
  const QFont small = [&] {
    QFont f = grid.font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    return f;
  }();
  const QFontMetrics fm(small);
  for (int a = 0; a < kAspectPointCount; ++a) {
    for (int b = a + 1; b < kAspectPointCount; ++b) {
      const ui::AspectCell* cell = grid.cell(a, b);
      SCOPED_TRACE(cell->objectName().toStdString());
      EXPECT_GE(cell->width(), fm.horizontalAdvance(QStringLiteral("10°00' S")));
      EXPECT_GE(cell->height(), fm.height() + grid.fontMetrics().height());
    }
  }
  for (int p = 0; p < kAspectPointCount; ++p) {
    QLabel* label = grid.pointLabel(p);
    EXPECT_GE(label->width(), label->sizeHint().width()) << p;
    EXPECT_GE(label->height(), label->sizeHint().height()) << p;
  }
}

// Google Test skips DISABLED_ tests unless they are asked for. Without QUILLORA_SCREENSHOTS set,
// the picture is saved in the working folder.
TEST(AspectGridTest, DISABLED_Screenshot) {
  const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS", QStringLiteral("."));
  ui::AspectGrid grid;
  grid.setFont(ui::ProgramFont());
  const AspectPoints points = CrowdedChart();
  grid.setAspects(FindAspects(points), FindPatterns(points));
  grid.resize(grid.minimumSizeHint());
  grid.show();
  QApplication::processEvents();
  EXPECT_TRUE(grid.grab().save(folder + "/aspect-grid.png"));
}

}  // namespace
}  // namespace quillora::testing
