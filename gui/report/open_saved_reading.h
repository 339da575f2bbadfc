#pragma once
// The input window's "&Open Previously Saved Reading".
#include "core/entry/input_validation.h"

class QString;
class QWidget;

namespace quillora {

class frmMain;

// Asks for a saved reading and puts it into `form`. False, with `form`
// untouched, when the dialog was cancelled or the file was refused (with
// "Please Check The File." shown).
bool LoadSavedReading(QWidget* parent, InputForm& form);

// The checks and messages of LoadSavedReading for a file already chosen.
bool LoadSavedReadingFile(QWidget* parent, const QString& path, InputForm& form);

// Fills the input window from a chosen saved reading and runs the reading,
// which checks the filled window with its own messages.
void OpenPreviouslySavedReading(frmMain& window);
// The same for a file named on the command line or handed over by a later start.
void OpenSavedReadingFile(frmMain& window, const QString& path);

}  // namespace quillora
