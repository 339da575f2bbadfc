/*
 * Tests DecideReminder, which chooses a step from the stored date text and today. Empty or
 * unreadable text stores today without asking. A date more than fourteen calendar days before or
 * after today asks and then stores today. A date within fourteen days does nothing. Dates are
 * stored and read back in zero-padded year-month-day form.
 */
#include "core/reminder/update_reminder_rule.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

using namespace std::chrono;

// The limit is strict: 14 days either way does nothing, and 15 asks. Only the exact padded form
// reads, so "2026-1-15", a trailing space and 30 February all count as unreadable.
TEST(UpdateReminderRule, AsksOnlyMoreThanFourteenDaysAway) {
  const year_month_day today = 2026y / January / 15d;
  struct Case {
    const char* stored;
    ReminderStep step;
  };
  const Case cases[] = {
      {"", ReminderStep::StoreToday},
      {"2026-01-15", ReminderStep::Nothing},
      {"2026-01-01", ReminderStep::Nothing},            // 14 days ago
      {"2025-12-31", ReminderStep::AskThenStoreToday},  // 15 days ago
      {"2026-01-29", ReminderStep::Nothing},            // 14 days ahead: the clock was set back
      {"2026-01-30", ReminderStep::AskThenStoreToday},
      {"2020-06-01", ReminderStep::AskThenStoreToday},
      // Dates that cannot be read are replaced by today without a question.
      {"1/15/2026", ReminderStep::StoreToday},
      {"15.01.2026", ReminderStep::StoreToday},
      {"2026-02-30", ReminderStep::StoreToday},
      {"2026-1-15", ReminderStep::StoreToday},
      {"2026-01-15 ", ReminderStep::StoreToday},
      {"garbage!!", ReminderStep::StoreToday},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(DecideReminder(c.stored, today), c.step);
  }
}

// From 15 to 29 February 2024 is 14 days, and in 2023, 15 February to 1 March is also 14 days
// because that February has 28.
TEST(UpdateReminderRule, CountsCalendarDaysAcrossMonthsAndLeapDays) {
  EXPECT_EQ(DecideReminder("2024-02-15", 2024y / February / 29d), ReminderStep::Nothing);
  EXPECT_EQ(DecideReminder("2024-02-14", 2024y / February / 29d), ReminderStep::AskThenStoreToday);
  EXPECT_EQ(DecideReminder("2023-02-15", 2023y / March / 1d), ReminderStep::Nothing);
  EXPECT_EQ(DecideReminder("2023-02-14", 2023y / March / 1d), ReminderStep::AskThenStoreToday);
}

// The year is padded to four digits. 29 February 2023 is not a date, so parsing fails.
TEST(UpdateReminderRule, StoresDatesInIsoForm) {
  EXPECT_EQ(FormatReminderDate(2026y / January / 5d), "2026-01-05");
  EXPECT_EQ(FormatReminderDate(999y / December / 31d), "0999-12-31");
  const auto parsed = ParseReminderDate("2024-02-29");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, 2024y / February / 29d);
  EXPECT_FALSE(ParseReminderDate("2023-02-29").has_value());
}

}  // namespace
}  // namespace quillora
