#pragma once
// "&Open Previously Saved Reading": asks for a saved reading and reads it.
#include "core/entry/input_validation.h"

class QString;
class QWidget;

namespace quillora {

// Asks for a saved reading and puts it into `form`. False, with `form`
// untouched, when the dialog was cancelled or the file was refused (with
// "Please Check The File." shown).
bool LoadSavedReading(QWidget* parent, InputForm& form);

// The checks and messages of LoadSavedReading for a file already chosen.
bool LoadSavedReadingFile(QWidget* parent, const QString& path, InputForm& form);

}  // namespace quillora
