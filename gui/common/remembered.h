#pragma once
// What the program remembers between runs, in its settings file: each
// window's place and size, the folder of the last opened or saved reading,
// the recent readings, the update reminder's date and the positions choice.
// Every read and write of that file goes through ProgramSettings().
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;
class QWidget;

namespace quillora::ui {

// Where QSettings("quillora", "quillora") keeps the program's settings.
QString ProgramSettingsPath();

// The program's settings store, checked before use. QSettings would block
// for good opening a pipe planted at the file or at its lock file
// (`quillora.conf.lock`), and wait for ever on a lock it cannot remove (a
// folder there); whatever sits at either path and is no regular file is
// renamed aside, with a note on standard error, and the defaults are used.
// Null when something is still in the way: nothing is remembered this time.
std::unique_ptr<QSettings> ProgramSettings();
// The same checks for a settings file at `path` (and its lock, path + ".lock").
std::unique_ptr<QSettings> CheckedSettings(const QString& path);

// Keeps `window`'s geometry under its object name: put back at its first show
// when it fits an attached screen, written when it hides. A window that sets
// the property kNeededSizeProperty (a QSize) gets no smaller size back.
void RememberGeometry(QWidget* window);
inline constexpr char kNeededSizeProperty[] = "quilloraNeededSize";
// Whether `rect` lies within one attached screen's available area.
bool FitsAScreen(const QRect& rect);

// The folder the open and save dialogs start in, always an absolute path to a
// folder that exists: the last one used, else the user's documents folder,
// else home.
QString LastFolder();
// Remembers the folder holding `filePath`.
void RememberFolder(const QString& filePath);

// The recent readings, newest first, at most kRecentReadings.
inline constexpr int kRecentReadings = 8;
QStringList RecentReadings();
// Puts `path` first in the list.
void AddRecentReading(const QString& path);
void RemoveRecentReading(const QString& path);
void ClearRecentReadings();

}  // namespace quillora::ui
