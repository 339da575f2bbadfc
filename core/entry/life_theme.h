#pragma once
// Sun sign by calendar date, the two-hour birth slot, the life-theme sign and
// the midheaven sign: the reading's headline signs, without astronomy.
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// The sun sign's full name for a month name ("January".."December", exact)
// and a day text. An unknown month name leaves `current` as it was.
std::string SunSignByDate(std::string_view monthName, std::string_view dayText,
                          std::string current = {});

// "midnight-2am" .. "10pm-midnight" for hour 0..23; empty for any other hour.
std::string_view BirthSlotForHour(int hour);

// The life-theme sign for a key "<SunSign>-<BirthSlot>" (exact, case-sensitive).
// A key outside the 144-entry table leaves `current` as it was.
std::string LifeThemeLookup(std::string_view lifeThemeKey, std::string current = {});

// The same three steps on indexes, for the reading: sun sign index 0..11 for
// month 1..12 and day (nullopt for another month); life-theme sign index for
// a sun sign index and an hour 0..23 (nullopt outside those ranges). They
// agree with SunSignByDate and LifeThemeLookup on every input those accept.
std::optional<int> SunSignIndex(int month, int day);
std::optional<int> LifeThemeSignIndex(int sunSign, int hour);

// The midheaven sign index: nine signs after the life-theme sign.
std::optional<int> MidheavenSignIndex(std::string_view lifeThemeSign);
std::optional<int> MidheavenSignIndex(int lifeThemeSign);

}  // namespace quillora
