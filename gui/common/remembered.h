#pragma once
// What the program remembers between runs, in its settings file: each
// window's place and size, the folder of the last opened or saved reading,
// and the recent readings.
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace quillora::ui {

// Where QSettings("quillora", "quillora") keeps the program's settings.
QString ProgramSettingsPath();

// Keeps `window`'s geometry under its object name: put back at its first show
// when it fits an attached screen, written when it hides.
void RememberGeometry(QWidget* window);
// Whether `rect` lies within one attached screen's available area.
bool FitsAScreen(const QRect& rect);

// The folder the open and save dialogs start in: the last one used, or the
// user's documents folder the first time (or when that folder is gone).
QString LastFolder();
// Remembers the folder holding `filePath`.
void RememberFolder(const QString& filePath);

// The recent readings, newest first, at most kRecentReadings.
inline constexpr int kRecentReadings = 8;
QStringList RecentReadings();
// Puts `path` first in the list.
void AddRecentReading(const QString& path);
void RemoveRecentReading(const QString& path);

}  // namespace quillora::ui
