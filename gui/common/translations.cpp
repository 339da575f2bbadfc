/*
 * Keeps at most one program translator in a QPointer, so each new load first takes the previous
 * one off; Qt's own translator is loaded from Qt's translations path and left installed. Folders
 * are searched in order: a test override alone, or else two places relative to the program's
 * folder.
 */
#include "gui/common/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

namespace quillora::ui {
namespace {

QString& FolderOverride() {
  static QString folder;
  return folder;
}

QPointer<QTranslator>& ProgramTranslator() {
  static QPointer<QTranslator> translator;
  return translator;
}

// Installed: <prefix>/share/quillora/translations beside <prefix>/bin; in the
// build tree: app/translations beside the program.
QStringList TranslationFolders() {
  // A non-empty override replaces both default folders.
  if (!FolderOverride().isEmpty()) return {FolderOverride()};
  const QDir programFolder(QCoreApplication::applicationDirPath());
  return {programFolder.filePath(QStringLiteral(QUILLORA_TRANSLATIONS_FROM_BIN)),
          programFolder.filePath(QStringLiteral("translations"))};
}

}  // namespace

bool LoadQtTranslations(const QLocale& locale) {
  // Parented to the application, so an installed translator is freed when the application goes.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

bool LoadProgramTranslation(const QLocale& locale) {
  UnloadProgramTranslation();
  auto* translator = new QTranslator(QCoreApplication::instance());
  for (const QString& folder : TranslationFolders()) {
    // The first folder holding a file that loads for the locale wins; later folders are not tried.
    if (translator->load(locale, QStringLiteral("quillora"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      ProgramTranslator() = translator;
      return true;
    }
  }
  delete translator;
  return false;
}

void UnloadProgramTranslation() {
  if (QTranslator* translator = ProgramTranslator()) {
    QCoreApplication::removeTranslator(translator);
    // Deleting it turns the QPointer null, so a second unload does nothing.
    delete translator;
  }
}

void SetProgramTranslationFolder(const QString& folder) { FolderOverride() = folder; }

}  // namespace quillora::ui
