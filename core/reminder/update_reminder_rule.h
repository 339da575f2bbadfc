#pragma once
// The 14-day rule of the update reminder, apart from where its date is kept.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// The reminder's date as stored: ISO "yyyy-MM-dd", so the stored value does
// not depend on the system's date format.
std::string FormatReminderDate(std::chrono::year_month_day date);
// Nullopt for anything but a valid ISO date.
std::optional<std::chrono::year_month_day> ParseReminderDate(std::string_view text);

enum class ReminderStep {
  StoreToday,         // no readable date yet: remember today, ask nothing
  Nothing,            // the last reminder is at most 14 days away
  AskThenStoreToday,  // ask about an update, then remember today whatever the answer
};

// `storedText` is the decoded stored value, empty when there is none.
ReminderStep DecideReminder(std::string_view storedText, std::chrono::year_month_day today);

// The question, two lines separated by a carriage return.
inline constexpr std::string_view kUpdateQuestion =
    "There maybe an update to this software available\rDo you want to check for an update?";

}  // namespace quillora
