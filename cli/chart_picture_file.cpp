#include "cli/chart_picture_file.h"

#include <QGuiApplication>
#include <memory>

#include "gui/wheel/chart_picture.h"
#include "gui/wheel/wheel_painter.h"

namespace quillora::cli {
namespace {

// Text needs a GUI application for its fonts; the offscreen platform gives
// one without a display, whatever QT_QPA_PLATFORM says.
void StartDrawing() {
  if (QCoreApplication::instance() != nullptr) return;
  // Qt's own notes (a missing runtime folder, say) are not the companion's
  // to print: its standard error carries its own messages only.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 3;
  static char name[] = "quillora-cli", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  // Kept for the rest of the run: a second start would cost as much again.
  static const auto* app = new QGuiApplication(argc, argv);
  (void)app;
}

}  // namespace

std::string WheelPictureBytes(const Reading& reading, PictureKind kind, int side) {
  StartDrawing();
  const QByteArray bytes =
      ui::ChartPictureBytes(ui::ReadingWheelPainting(reading), QSize(side, side),
                            kind == PictureKind::Svg ? ui::PictureFormat::Svg : ui::PictureFormat::Png,
                            QString::fromUtf8(reading.birth.Name.data(), static_cast<qsizetype>(reading.birth.Name.size())).trimmed());
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool DrawsPictures() { return true; }

}  // namespace quillora::cli
