/*
 * Works out the headline signs from the date and hour alone, by table lookups and shifts modulo
 * 12. SunSignIndex picks one of two signs for each month by a cut-over day. LifeThemeSignIndex
 * shifts that sign by the count for the hour's two-hour slot, and MidheavenSignIndex shifts the
 * result nine signs further.
 */
#include "core/entry/life_theme.h"

#include <array>

#include "core/entry/signs.h"

namespace quillora {
namespace {

// In each month, a day on or after firstDayOfLater gives laterSign and any earlier day gives
// earlierSign.
struct MonthBoundary {
  int firstDayOfLater;
  int laterSign;    // sign index
  int earlierSign;  // sign index
};

constexpr std::array<MonthBoundary, 12> kMonths = {{
    {20, 10,  9},  // January
    {19, 11, 10},  // February
    {21,  0, 11},  // March
    {21,  1,  0},  // April
    {21,  2,  1},  // May
    {21,  3,  2},  // June
    {21,  4,  3},  // July
    {21,  5,  4},  // August
    {21,  6,  5},  // September
    {21,  7,  6},  // October
    {21,  8,  7},  // November
    {21,  9,  8},  // December
}};

// Slots in clock order with the number of signs the life theme moves on.
struct Slot {
  std::string_view name;
  int shift;
};
constexpr std::array<Slot, 12> kSlots = {{
    {"midnight-2am", 10}, {"2am-4am", 11}, {"4am-6am", 0},   {"6am-8am", 1},
    {"8am-10am", 2},      {"10am-noon", 3}, {"noon-2pm", 4},  {"2pm-4pm", 5},
    {"4pm-6pm", 6},       {"6pm-8pm", 7},   {"8pm-10pm", 8},  {"10pm-midnight", 9},
}};

}  // namespace

std::optional<int> SunSignIndex(int month, int day) {
  if (month < 1 || month > 12) return std::nullopt;
  const MonthBoundary& m = kMonths[static_cast<std::size_t>(month - 1)];
  // The day itself is not range-checked. In January any day from 20 gives 10 and any lower day
  // gives 9.
  return day >= m.firstDayOfLater ? m.laterSign : m.earlierSign;
}

std::optional<int> LifeThemeSignIndex(int sunSign, int hour) {
  if (sunSign < 0 || sunSign >= kSignCount || hour < 0 || hour > 23) return std::nullopt;
  // hour / 2 picks the slot. Sun sign 0 at hour 5 uses slot 2 with shift 0 and gives 0, while at
  // hour 1 the shift is 10 and gives 10.
  return (sunSign + kSlots[static_cast<std::size_t>(hour / 2)].shift) % kSignCount;
}

std::string_view BirthSlotForHour(int hour) {
  if (hour < 0 || hour > 23) return {};
  return kSlots[static_cast<std::size_t>(hour / 2)].name;
}

std::optional<int> MidheavenSignIndex(int lifeThemeSign) {
  if (lifeThemeSign < 0 || lifeThemeSign >= kSignCount) return std::nullopt;
  // For example, life-theme sign 5 gives (5 + 9) % 12 = 2.
  return (lifeThemeSign + 9) % kSignCount;
}

}  // namespace quillora
