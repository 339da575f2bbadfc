#include "app/update_reminder.h"

#include <QDateTime>
#include <QSettings>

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

}  // namespace

void RunUpdateReminder() {
  if (!build::kUpdateCheck) return;
  if (const auto settings = ui::ProgramSettings()) RunUpdateReminder(*settings);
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
