#pragma once
// The reminder, run once at start, that offers to look for a newer version
// every fourteen days.
class QSettings;

namespace quillora {

// Uses the per-user settings of the program ("quillora"). Does nothing in a
// build without the update check.
void RunUpdateReminder();
// Uses `settings` as the store: the section "Settings" of it.
void RunUpdateReminder(QSettings& settings);

}  // namespace quillora
