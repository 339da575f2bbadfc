#pragma once
// Whose reading is on show: the name and birth time on the left, the place
// and universal time on the right. Heads the reading window and the report.
#include <QWidget>
#include <array>

#include "core/reading/reading.h"

class QLabel;

namespace quillora::ui {

class ReadingHeading : public QWidget {
 public:
  explicit ReadingHeading(QWidget* parent = nullptr);
  void setReading(const Reading& reading);

  // lblHeadingName, lblHeadingBorn, lblHeadingUniversal, lblHeadingPlace: the
  // lines of ReadingHeadingLines in that order.
  std::array<QLabel*, 4> lines{};
};

}  // namespace quillora::ui
