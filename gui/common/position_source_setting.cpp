/*
 * Stores where a reading's positions come from under one settings key, mapping the stored text
 * through PositionSourceFromKey and PositionSourceKey, and turns a source or a reading's positions
 * text into the translated words the menu and caption show. StoredPositionSource and
 * StorePositionSource open the program's settings store on each call and change nothing when no
 * store can be had. Writing also drops the older frame key, so that key only matters until a first
 * choice is written.
 */
#include "gui/common/position_source_setting.h"

#include <QCoreApplication>
#include <QSettings>

#include "core/reading/reading.h"
#include "core/reading/reading_texts.h"
#include "gui/common/remembered.h"

namespace quillora {

PositionSource ReadPositionSource(QSettings& settings) {
  const QString stored = settings.value(kPositionSourceSettingKey).toString();
  // A known key returns here; a missing or unknown one falls through to the older frame key.
  if (const std::optional<PositionSource> source = PositionSourceFromKey(stored.toStdString())) return *source;
  // Chosen in the menu before the sky came in: the classic frame stays
  // classic; the date frame was the nearest thing to the sky.
  if (settings.value(kOldFrameSettingKey).toString() == QLatin1String("j2000")) return PositionSource::Classic;
  // Example: new key unknown and old key "date" or absent gives Sky; only "j2000" gives Classic.
  return PositionSource::Sky;
}

void WritePositionSource(QSettings& settings, PositionSource source) {
  const std::string_view key = PositionSourceKey(source);
  settings.setValue(kPositionSourceSettingKey, QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
  // The new key wins on reading anyway; removing the old one leaves a single key, and sync writes
  // the file at once.
  settings.remove(kOldFrameSettingKey);
  settings.sync();
}

PositionSource StoredPositionSource() {
  const auto settings = ui::ProgramSettings();
  // Without a usable store this returns kDefaultPositionSource, not the Sky that
  // ReadPositionSource falls back to.
  return settings ? ReadPositionSource(*settings) : kDefaultPositionSource;
}

void StorePositionSource(PositionSource source) {
  if (const auto settings = ui::ProgramSettings()) WritePositionSource(*settings, source);
}

QString PositionSourceMenuText(PositionSource source) {
  static const char* const kSky = QT_TRANSLATE_NOOP("PositionSource", "Sky Positions (Swiss Ephemeris)");
  static const char* const kClassic = QT_TRANSLATE_NOOP("PositionSource", "Classic Positions (Earlier Formulas)");
  // Any source other than Classic gets the Sky text; the macros only list the texts for the
  // catalogue, and translate looks them up at run time under the same context.
  return QCoreApplication::translate("PositionSource", source == PositionSource::Classic ? kClassic : kSky);
}

QString PositionsCaption(const Reading& reading) {
  // The same English texts as PositionsText, listed here for the catalogue.
  static const char* const kSky = QT_TRANSLATE_NOOP("PositionSource", "Positions: the sky as it stood (Swiss Ephemeris)");
  static const char* const kSkyBuiltIn = QT_TRANSLATE_NOOP(
      "PositionSource", "Positions: the sky as it stood (Swiss Ephemeris, built-in Moshier theory: data files not found)");
  static const char* const kClassic =
      QT_TRANSLATE_NOOP("PositionSource", "Positions: classic formulas (Sun and planets for the year 2000)");
  const std::string_view text = PositionsText(reading);
  // The core's text is matched against its two constants; any other text, the plain sky one
  // included, takes the kSky words.
  const char* const english = text == kPositionsClassic ? kClassic : text == kPositionsSkyBuiltIn ? kSkyBuiltIn : kSky;
  return QCoreApplication::translate("PositionSource", english);
}

}  // namespace quillora
