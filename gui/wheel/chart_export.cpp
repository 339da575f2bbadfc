/*
 * Exports the chart on show as a picture. A save dialog proposes the reading's name, the suffix
 * must name SVG or PNG, and only PNG asks for a pixel size. The bytes are then written through the
 * saved-reading file writer, and the folder is remembered. Each cancel or refusal returns false
 * before anything is written.
 */
#include "gui/wheel/chart_export.h"

#include <QCoreApplication>

#include "gui/common/file_names.h"
#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "gui/report/saved_reading_file.h"

namespace quillora::ui {
namespace {

// The context the catalogue files tr() under in this namespace, so that its
// translations apply.
QString tr(const char* text) { return QCoreApplication::translate("quillora::ui", text); }

}  // namespace

bool ExportChart(QWidget* parent, const Reading& reading, const ChartPainting& paint) {
  SaveDialogOptions options;
  options.title = tr("Export Chart");
  options.filter = tr("SVG pictures (*.svg);;PNG pictures (*.png)");
  options.defaultSuffix = QStringLiteral("svg");
  // The name is read by its length, not up to a nul, and is trimmed only for the picture's title.
  const QString name = QString::fromUtf8(reading.birth.Name.data(), static_cast<qsizetype>(reading.birth.Name.size()));
  options.initialPath = PathInFolder(LastFolder(), ProposedFileName(name, QStringLiteral("svg")));
  const QString path = seams().saveFile(parent, options);
  if (path.isEmpty()) return false;

  const std::optional<PictureFormat> format = PictureFormatOfPath(path);
  if (!format) {
    seams().message(parent, tr("A chart is saved as an SVG or a PNG picture: give the file name the ending .svg or .png."),
                    Icon::Information, Buttons::Ok);
    return false;
  }
  // SVG always takes 1024 units square; PNG asks for a side between 256 and 8192 pixels.
  int side = kDefaultPictureSide;
  if (*format == PictureFormat::Png) {
    const std::optional<int> chosen = seams().chooseNumber(
        parent, NumberChoice{tr("Export Chart"), tr("Width and height of the picture, in pixels:"), kDefaultPictureSide,
                             kSmallestPictureSide, kLargestPictureSide});
    if (!chosen) return false;
    side = *chosen;
  }

  const QByteArray bytes = ChartPictureBytes(paint, QSize(side, side), *format, name.trimmed());
  // Empty bytes are reported as the same failure as a refused write, with the file's problem added
  // when one is found.
  if (bytes.isEmpty() || !WriteSavedReadingFile(path, bytes)) {
    QString text = tr("The chart could not be saved.");
    const QString reason = FileProblem(path, FileUse::Write);
    if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
    seams().message(parent, text, Icon::Error, Buttons::Ok);
    return false;
  }
  // Only a successful write moves the folder the next dialog opens in.
  RememberFolder(path);
  return true;
}

}  // namespace quillora::ui
