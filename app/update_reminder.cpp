#include "app/update_reminder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>

#include "core/common/build_options.h"
#include "gui/common/openers.h"
#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "core/reminder/update_reminder_rule.h"
#include "core/common/saved_text_codec.h"

namespace quillora {
namespace {

// Encoded texts are code page 1252 bytes; the settings store holds them as
// the characters those bytes stand for.
QString StoredForm(std::string_view plain) {
  return QString::fromStdString(Cp1252ToUtf8(EncodeSavedText(plain)));
}

std::string PlainForm(const QString& stored) {
  return DecodeSavedText(Utf8ToCp1252(stored.toStdString()));
}

std::chrono::year_month_day ToDate(const QDate& date) {
  return std::chrono::year_month_day{std::chrono::year(date.year()),
                                     std::chrono::month(static_cast<unsigned>(date.month())),
                                     std::chrono::day(static_cast<unsigned>(date.day()))};
}

// Reading settings that are no regular file would block the start (a pipe)
// or fail at every start (a folder, a device, a dangling link): such a file is
// renamed aside, with a note, and the program starts with defaults. False
// when it is still in the way.
bool SetAsideUnreadableSettings(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return true;
  if (info.isFile() && QFile(path).open(QIODevice::ReadOnly)) return true;
  const QString stem =
      path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = stem;
  for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
    aside = stem + QLatin1Char('-') + QString::number(n);
  // A plain rename: QFile::rename would copy, and so read, what it cannot rename.
  if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
    std::fprintf(stderr, "quillora: the settings file %s cannot be read and cannot be renamed; settings are not used\n",
                 QFile::encodeName(path).constData());
    return false;
  }
  std::fprintf(stderr, "quillora: the settings file %s is not a readable regular file; it was renamed to %s and the "
               "defaults are used\n", QFile::encodeName(path).constData(), QFile::encodeName(aside).constData());
  return true;
}

}  // namespace

void RunUpdateReminder() {
  if (!build::kUpdateCheck) return;
  const QString path = ui::ProgramSettingsPath();
  if (!SetAsideUnreadableSettings(path)) return;
  QSettings settings(path, QSettings::NativeFormat);
  RunUpdateReminder(settings);
}

void RunUpdateReminder(QSettings& settings) {
  const QDate todayDate = ui::seams().today();
  if (!todayDate.isValid() || settings.status() != QSettings::NoError) return;
  const auto today = ToDate(todayDate);
  const QString key = QStringLiteral("Settings/") + StoredForm("Duration");

  const QVariant stored = settings.value(key);
  const std::string storedText = stored.typeId() == QMetaType::QString ? PlainForm(stored.toString()) : "";
  const ReminderStep step = DecideReminder(storedText, today);
  if (step == ReminderStep::Nothing) return;

  // Today is stored before the question: a store that cannot keep it would
  // bring the question back at every start, so then nothing is asked until
  // the store takes the date again.
  settings.setValue(key, StoredForm(FormatReminderDate(today)));
  settings.sync();
  if (step != ReminderStep::AskThenStoreToday || settings.status() != QSettings::NoError) return;
  if (ui::showMessage(nullptr, kUpdateQuestion, ui::Icon::Information, ui::Buttons::YesNo) == ui::Answer::Yes)
    OpenDownloadPage();
}

}  // namespace quillora
