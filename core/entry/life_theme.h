#pragma once
// Sun sign by calendar date, the two-hour birth slot, the life-theme sign and
// the midheaven sign: the reading's headline signs, without astronomy.
#include <optional>
#include <string_view>

namespace quillora {

// "midnight-2am" .. "10pm-midnight" for hour 0..23; empty for any other hour.
std::string_view BirthSlotForHour(int hour);

// The sun sign index 0..11 by the date table for month 1..12 and a day
// (nullopt for another month); the life-theme sign index for a sun sign
// index and an hour 0..23, the sun sign moved on by the hour's two-hour
// slot (nullopt outside those ranges).
std::optional<int> SunSignIndex(int month, int day);
std::optional<int> LifeThemeSignIndex(int sunSign, int hour);

// The midheaven sign index: nine signs after the life-theme sign.
std::optional<int> MidheavenSignIndex(int lifeThemeSign);

}  // namespace quillora
