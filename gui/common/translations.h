#pragma once
// The translations the program loads at start: Qt's own (the Yes and No of a
// message box, the file dialog) for the system's language.
class QLocale;

namespace quillora::ui {

// Installs Qt's translation for `locale` on the application, when the system
// has one. True when one was loaded.
bool LoadQtTranslations(const QLocale& locale);

}  // namespace quillora::ui
