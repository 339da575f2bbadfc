/*
 * Converts reminder dates to fixed-width ISO text and back, and from the stored text and today's
 * date picks one of three steps. Unreadable stored text is treated like no date at all.
 */
#include "core/reminder/update_reminder_rule.h"

#include <cstdio>

namespace quillora {

std::string FormatReminderDate(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<std::chrono::year_month_day> ParseReminderDate(std::string_view text) {
  // Only the exact ten-character shape with dashes at index 4 and 7 gets through, so a one-digit
  // month or a trailing space is rejected.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [text](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      // A non-digit yields -1, which a run of digits never gives, so the check below can tell them
      // apart.
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // ok() rejects values outside the calendar, such as month 13 or day 31 of a 30-day month.
  if (!date.ok()) return std::nullopt;
  return date;
}

ReminderStep DecideReminder(std::string_view storedText, std::chrono::year_month_day today) {
  const auto stored = ParseReminderDate(storedText);
  if (!stored) return ReminderStep::StoreToday;
  // Signed days from today to the stored date: +10 or -10 stays quiet, while -20 or +20 asks.
  const auto days = (std::chrono::sys_days(*stored) - std::chrono::sys_days(today)).count();
  return days >= -14 && days <= 14 ? ReminderStep::Nothing : ReminderStep::AskThenStoreToday;
}

}  // namespace quillora
