#pragma once
// The round chart on the reading window's tab, in the window's colours.
#include <QWidget>

#include "core/reading/reading.h"
#include "core/wheel/wheel_layout.h"

namespace quillora::ui {

class WheelView : public QWidget {
  Q_OBJECT
 public:
  explicit WheelView(QWidget* parent = nullptr);

  void setReading(const Reading& reading);
  const WheelLayout& layout() const { return layout_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  WheelLayout layout_;
};

}  // namespace quillora::ui
