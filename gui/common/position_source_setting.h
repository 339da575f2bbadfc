#pragma once
// Where the positions of the next reading come from, as chosen in the input
// window's Options menu and kept between runs in the program's settings.
#include <QString>

#include "core/astro/position_source.h"

class QSettings;

namespace quillora {

struct Reading;

inline const QString kPositionSourceSettingKey = QStringLiteral("Positions/Source");
// The key of the frame choice this one replaces: "date" (the equinox of the
// date) comes back as Sky, "j2000" (classic, chosen in the menu) as Classic.
inline const QString kOldFrameSettingKey = QStringLiteral("Positions/Frame");

// A missing or unknown value gives Sky.
PositionSource ReadPositionSource(QSettings& settings);
void WritePositionSource(QSettings& settings, PositionSource source);

// The same through the program's settings store.
PositionSource StoredPositionSource();
void StorePositionSource(PositionSource source);

// The Options menu's entries: "Sky Positions (Swiss Ephemeris)", "Classic
// Positions (Earlier Formulas)".
QString PositionSourceMenuText(PositionSource source);
// PositionsText through the translations: "Positions: the sky as it stood
// (Swiss Ephemeris)".
QString PositionsCaption(const Reading& reading);

}  // namespace quillora
