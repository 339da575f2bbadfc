#include "core/entry/life_theme.h"

#include <array>
#include <charconv>

#include "core/entry/signs.h"

namespace quillora {
namespace {

struct MonthBoundary {
  std::string_view month;
  int firstDayOfLater;
  int laterSign;    // sign index
  int earlierSign;  // sign index
};

constexpr std::array<MonthBoundary, 12> kMonths = {{
    {"January", 20, 10, 9},
    {"February", 19, 11, 10},
    {"March", 21, 0, 11},
    {"April", 21, 1, 0},
    {"May", 21, 2, 1},
    {"June", 21, 3, 2},
    {"July", 21, 4, 3},
    {"August", 21, 5, 4},
    {"September", 21, 6, 5},
    {"October", 21, 7, 6},
    {"November", 21, 8, 7},
    {"December", 21, 9, 8},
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

// Reads a whole number the way the window's lists hold them; anything else is 0.
int ParseWhole(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || ptr != text.data() + text.size()) return 0;
  return value;
}

}  // namespace

std::string SunSignByDate(std::string_view monthName, std::string_view dayText,
                          std::string current) {
  for (const MonthBoundary& m : kMonths) {
    if (m.month != monthName) continue;
    const int day = ParseWhole(dayText);
    const int sign = day >= m.firstDayOfLater ? m.laterSign : m.earlierSign;
    return std::string(Signs[static_cast<std::size_t>(sign)].name);
  }
  return current;
}

std::optional<int> SunSignIndex(int month, int day) {
  if (month < 1 || month > 12) return std::nullopt;
  const MonthBoundary& m = kMonths[static_cast<std::size_t>(month - 1)];
  return day >= m.firstDayOfLater ? m.laterSign : m.earlierSign;
}

std::optional<int> LifeThemeSignIndex(int sunSign, int hour) {
  if (sunSign < 0 || sunSign >= kSignCount || hour < 0 || hour > 23) return std::nullopt;
  return (sunSign + kSlots[static_cast<std::size_t>(hour / 2)].shift) % kSignCount;
}

std::string_view BirthSlotForHour(int hour) {
  if (hour < 0 || hour > 23) return {};
  return kSlots[static_cast<std::size_t>(hour / 2)].name;
}

std::string LifeThemeLookup(std::string_view lifeThemeKey, std::string current) {
  for (const SignInfo& sun : Signs) {
    if (lifeThemeKey.size() <= sun.name.size() + 1) continue;
    if (lifeThemeKey.substr(0, sun.name.size()) != sun.name) continue;
    if (lifeThemeKey[sun.name.size()] != '-') continue;
    const std::string_view slot = lifeThemeKey.substr(sun.name.size() + 1);
    for (const Slot& s : kSlots) {
      if (s.name != slot) continue;
      const int sunIndex = *SignIndexByName(sun.name);
      return std::string(Signs[static_cast<std::size_t>((sunIndex + s.shift) % kSignCount)].name);
    }
  }
  return current;
}

std::optional<int> MidheavenSignIndex(std::string_view lifeThemeSign) {
  const std::optional<int> index = SignIndexByName(lifeThemeSign);
  if (!index) return std::nullopt;
  return MidheavenSignIndex(*index);
}

std::optional<int> MidheavenSignIndex(int lifeThemeSign) {
  if (lifeThemeSign < 0 || lifeThemeSign >= kSignCount) return std::nullopt;
  return (lifeThemeSign + 9) % kSignCount;
}

}  // namespace quillora
