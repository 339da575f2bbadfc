#pragma once
// The planet-position frame the user chose in the input window's menu, kept
// between runs in the program's settings store under its own key.
#include <QString>

#include "core/astro/precession.h"

class QSettings;

namespace quillora {

inline const QString kFrameSettingKey = QStringLiteral("Positions/Frame");

// A missing or unknown value gives the classic frame.
PositionFrame ReadPositionFrame(QSettings& settings);
void WritePositionFrame(QSettings& settings, PositionFrame frame);

// The same through the program's settings store.
PositionFrame StoredPositionFrame();
void StorePositionFrame(PositionFrame frame);

// FrameLine's text through the translations: "Planet positions: J2000 (classic)".
QString FrameCaption(PositionFrame frame);

}  // namespace quillora
