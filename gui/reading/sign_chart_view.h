#pragma once
// The square sign chart: twelve cells round an open centre, each with its
// sign's number and abbreviation, the bodies in that sign and, in one cell,
// the ascendant. The cells are as large as the bodies shown need; when the
// window has less room the chart draws smaller, down to a legible size, and
// it can be zoomed.
#include <QFrame>
#include <QString>
#include <QStringList>
#include <array>

class QLabel;

namespace quillora {

namespace ui {
class LinkLabel;
}

class SignChartView : public QFrame {
  Q_OBJECT
 public:
  explicit SignChartView(QWidget* parent = nullptr);

  // Writes the cells: the bodies of each sign (Aries first), and the
  // ascendant's mark in `ascendantSign`'s cell (none when out of 0..11).
  void setCells(const std::array<QStringList, 12>& bodies, int ascendantSign, const QString& ascendantMark);

  // 1 draws the chart at the window's font; the chart still shrinks to the
  // room it has. Kept within kMinZoom..kMaxZoom.
  static constexpr double kMinZoom = 0.5;
  static constexpr double kMaxZoom = 3.0;
  void setZoom(double zoom);
  double zoom() const { return zoom_; }
  // The scale the chart is drawn at now: its zoom, or less when it shrank.
  double drawnScale() const { return scale_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The size that draws the chart at its zoom.
  QSize fullSize() const;

  // By sign index, Aries first: the cell, its bodies, number, sign
  // abbreviation and ascendant mark.
  std::array<QWidget*, 12> cells{};
  std::array<QLabel*, 12> bodies{};
  std::array<QLabel*, 12> numbers{};
  std::array<QLabel*, 12> signs{};
  std::array<QLabel*, 12> ascendantMarks{};
  ui::LinkLabel* centreLink = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The side of one cell with the fonts at `scale`.
  int cellSide(double scale) const;
  // The smallest scale that still reads: bodies at about 7 points.
  double minimumScale() const;
  void applyScale(double scale);
  void layOutCells();

  double zoom_ = 1.0;
  double scale_ = 1.0;
};

}  // namespace quillora
