/*
 * Stores and reads the chosen planet-position frame as a short text key in the settings, mapping
 * it through FrameKey and FrameFromKey. J2000 is the result when the value is absent or unknown,
 * or when no settings store is available. FrameCaption gives the translated label for a frame.
 */
#include "gui/common/frame_setting.h"

#include <QCoreApplication>

#include <QSettings>

#include "gui/common/remembered.h"

namespace quillora {

PositionFrame ReadPositionFrame(QSettings& settings) {
  const QString stored = settings.value(kFrameSettingKey).toString();
  // value_or supplies J2000 whenever FrameFromKey gives no frame.
  return FrameFromKey(stored.toStdString()).value_or(PositionFrame::J2000);
}

void WritePositionFrame(QSettings& settings, PositionFrame frame) {
  const std::string_view key = FrameKey(frame);
  settings.setValue(kFrameSettingKey, QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
  // sync writes the value out at once rather than at some later point.
  settings.sync();
}

PositionFrame StoredPositionFrame() {
  const auto settings = ui::ProgramSettings();
  // ProgramSettings can return nothing; the classic frame is then used.
  return settings ? ReadPositionFrame(*settings) : PositionFrame::J2000;
}

void StorePositionFrame(PositionFrame frame) {
  if (const auto settings = ui::ProgramSettings()) WritePositionFrame(*settings, frame);
}

QString FrameCaption(PositionFrame frame) {
  // The same English texts as FrameLine, listed here for the catalogue.
  static const char* const kJ2000 = QT_TRANSLATE_NOOP("PositionFrame", "Planet positions: J2000 (classic)");
  static const char* const kOfDate = QT_TRANSLATE_NOOP("PositionFrame", "Planet positions: equinox of the date");
  // Every frame other than OfDate gets the J2000 caption.
  return QCoreApplication::translate("PositionFrame", frame == PositionFrame::OfDate ? kOfDate : kJ2000);
}

}  // namespace quillora
