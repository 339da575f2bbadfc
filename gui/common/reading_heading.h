#pragma once
// Whose reading is on show: the name, birth time, universal time and place.
// Heads the reading window (two lines of two, the window is wide) and the
// report (one line each, the report window may be narrow).
#include <QWidget>
#include <array>

#include "core/reading/reading.h"

namespace quillora::ui {

class ElidedLabel;

class ReadingHeading : public QWidget {
  Q_OBJECT
 public:
  enum class Arrangement { TwoColumns, OneColumn };
  explicit ReadingHeading(Arrangement arrangement, QWidget* parent = nullptr);
  void setReading(const Reading& reading);

  // lblHeadingName, lblHeadingBorn, lblHeadingUniversal, lblHeadingPlace: the
  // lines of ReadingHeadingLines in that order.
  std::array<ElidedLabel*, 4> lines{};
};

}  // namespace quillora::ui
