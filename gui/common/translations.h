#pragma once
// The translations the program loads at start: Qt's own (the Yes and No of a
// message box, the file dialog) and the program's window texts, both for the
// system's language. The reading's paragraphs stay in English.
#include <QString>

class QLocale;

namespace quillora::ui {

// Installs Qt's translation for `locale` on the application, when the system
// has one. True when one was loaded.
bool LoadQtTranslations(const QLocale& locale);

// Installs the program's own translation for `locale`, quillora_<lang>.qm,
// from the installed program's translations folder (or, in the build tree,
// the one beside the program). True when one was loaded; a later call
// replaces it, and English needs none.
bool LoadProgramTranslation(const QLocale& locale);
// Takes the program's translation off again: windows made afterwards speak English.
void UnloadProgramTranslation();
// Where to look instead, for test programs, which do not run from where the
// program is built or installed.
void SetProgramTranslationFolder(const QString& folder);

}  // namespace quillora::ui
