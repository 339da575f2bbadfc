#pragma once
// The aspect grid: the usual triangle with one cell for every two points of
// the chart, each holding the aspect's glyph and its orb, and in the empty
// corner above it the patterns the bodies make and a key to the glyphs.
#include <QLabel>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "core/aspects/aspect_patterns.h"
#include "core/aspects/aspects.h"
#include "gui/wheel/chart_inks.h"

namespace quillora::ui {

// One aspect glyph, drawn rather than taken from a font: few faces have the
// sextile's, and a drawn glyph is as sharp at scale 2.
void PaintAspectGlyph(QPainter& painter, const QRectF& box, AspectKind kind, const QColor& ink);

// A cell of the grid: empty, or an aspect's glyph over its orb and "A"
// (applying) or "S" (separating). Its accessible name and tooltip say it in
// words: "Sun trine Moon, orb 2°08', applying".
class AspectCell : public QWidget {
  Q_OBJECT
 public:
  AspectCell(int a, int b, QWidget* parent);
  void setAspect(const std::optional<Aspect>& aspect);
  const std::optional<Aspect>& aspect() const { return aspect_; }
  QString orbLine() const;  // "2°08' A", empty without an aspect

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int a_, b_;
  std::optional<Aspect> aspect_;
};

class AspectGrid : public QWidget {
  Q_OBJECT
 public:
  explicit AspectGrid(QWidget* parent = nullptr);

  // Fills every cell from `aspects` and lists `patterns`; earlier contents go.
  void setAspects(const AspectList& aspects, const std::vector<AspectPattern>& patterns);

  // The cell of points a and b, either order; null for a point with itself.
  AspectCell* cell(int a, int b) const;
  // The heading of a point on the diagonal.
  QLabel* pointLabel(int point) const { return points_[static_cast<std::size_t>(point)]; }
  // The pattern lines, one per pattern, or "None" when the bodies make none.
  QLabel* patternList() const { return patterns_; }

 private:
  std::array<std::array<AspectCell*, kAspectPointCount>, kAspectPointCount> cells_{};
  std::array<QLabel*, kAspectPointCount> points_{};
  QLabel* patterns_ = nullptr;
};

}  // namespace quillora::ui
