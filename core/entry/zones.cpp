#include "core/entry/zones.h"

#include <cstdio>
#include <cstdlib>

namespace quillora {

const std::array<ZoneRow, kZoneCount> ZoneTable = {{
    {"Alaska/Hawaii Daylight Time,AHDT,9.0", 9, 0},
    {"Alaska/Hawaii Standard Time,AHST,10.0", 10, 0},
    {"Alaska/Hawaii War Time,AHWT,9.0", 9, 0},
    {"Atlantic Standard Time,AST,4.0", 4, 0},
    {"Atlantic War Time,AWT,3.0", 3, 0},
    {"Australian Central Daylight Time,ACDT,-10.5", -10, -30},
    {"Australian Central Standard Time,ACST,-9.5", -9, -30},
    {"Australian Eastern Daylight Time,AEDT,-11.0", -11, 0},
    {"Australian Eastern Standard Time,AEST,-10.0", -10, 0},
    {"Australian Western Daylight Time,AWDT,-9.0", -9, 0},
    {"Australian Western Standard Time,AWST,-8.0", -8, 0},
    {"Azores Time, AT, 2#", 2, 0},
    {"Baghdad Time, BAT, -3#", -3, 0},
    {"Bering Standard Time,BET,11.0", 11, 0},
    {"Brazil Zone 2,BZT2,3.0", 3, 0},
    {"British Double Summer Time,BDST,-2.0", -2, 0},
    {"British Summer Time,BST,-1.0", -1, 0},
    {"British War Time,BWT,-2.0", -2, 0},
    {"Central Daylight Time,CDT,5.0", 5, 0},
    {"Central European Daylight,CED,-2.0", -2, 0},
    {"Central European Time,CET,-1.0", -1, 0},
    {"Central Standard Time,CST,6.0", 6, 0},
    {"Central War Time,CWT,5.0", 5, 0},
    {"China Coast Time,CCT,-8.0", -8, 0},
    {"Eastern Daylight Time,EDT,4.0", 4, 0},
    {"Eastern European Daylight Time,EED,-3.0", -3, 0},
    {"Eastern European Time,EET,-2.0", -2, 0},
    {"Eastern Standard Time,EST,5.0", 5, 0},
    {"Eastern War Time,EWT,4.0", 4, 0},
    {"Greenwich Mean Time,GMT,0.0", 0, 0},
    {"Guam Standard Time,GST,-10.0", -10, 0},
    {"Hawaiian Daylight Time,HDT,9.5", 9, 30},
    {"Hawaiian Standard Time,HST,10.5", 10, 30},
    {"Hawaiian War Time,HWT,9.5", 9, 30},
    {"Indian Time, IST, -5.5", -5, -30},
    {"Int'l Date Line East,IDLE,-12.0", -12, 0},
    {"Int'l Date Line West,IDLW,12.0", 12, 0},
    {"Iran Time, IT, -3.5", -3, -30},
    {"Japan Standard Time,JST,-9.0", -9, 0},
    {"Java Time, JT, -7.5", -7, -30},
    {"Middle European Daylight Time,MED,-2.0", -2, 0},
    {"Middle European Time,MET,-1.0", -1, 0},
    {"Moluccas Time, MT, -8.5", -8, -30},
    {"Mountain Daylight Time,MDT,6.0", 6, 0},
    {"Mountain Standard Time,MST,7.0", 7, 0},
    {"Mountain War Time,MWT,6.0", 6, 0},
    {"New Zealand Std Summer Time,NZST,-13.0", -13, 0},
    {"New Zealand Std Time,NZT,-12.0", -12, 0},
    {"New Zealand Summer Time,NZS,-12.5", -12, -30},
    {"New Zealand Time,NZ,-11.5", -11, -30},
    {"Newfoundland Standard Time,NST,3.5", 3, 30},
    {"Nome Time, NT, 11#", 11, 0},
    {"North Sumatra Time,NST,-6.5", -6, -30},
    {"Pacific Daylight Time,PDT,7.0", 7, 0},
    {"Pacific Standard Time,PST,8.0", 8, 0},
    {"Pacific War Time,PWT,7.0", 7, 0},
    {"South Australia Daylight Time,SAD,-10.5", -10, -30},
    {"South Australia Daylight Time,SDT,-10.5", -10, -30},
    {"South Australia Standard Time,SAST,-9.5", -9, -30},
    {"South Australia Standard Time,SAT,-9.5", -9, -30},
    {"South Sumatra Time,SST,-7.0", -7, 0},
    {"Universal Time, UT, 0#", 0, 0},
    {"USSR Zone 10,UZ10,-11.0", -11, 0},
    {"USSR Zone 3,USZ3,-4.0", -4, 0},
    {"USSR Zone 4,USZ4,-5.0", -5, 0},
    {"USSR Zone 5,USZ5,-6.0", -6, 0},
    {"USSR Zone 6,USZ6,-7.0", -7, 0},
    {"West Africa Time,WAT,1.0", 1, 0},
    {"Yukon Daylight Time,YDT,8.0", 8, 0},
    {"Yukon Standard Time,YST,9.0", 9, 0},
    {"Yukon War Time,YWT,8.0", 8, 0},
}};

ZoneOffset ListZoneOffset(int position, ZoneOffset previous) {
  if (position < 0 || position >= kZoneCount) return previous;
  const ZoneRow& row = ZoneTable[static_cast<std::size_t>(position)];
  return {row.SignedZoneHours, row.SignedZoneMinutes};
}

int ZonePositionByText(std::string_view text) {
  for (int i = 0; i < kZoneCount; ++i)
    if (ZoneTable[static_cast<std::size_t>(i)].text == text) return i;
  return -1;
}

ZoneOffset BirthZone::offset() const {
  if (exact) return ZoneOffsetFromEastSeconds(exact->eastSeconds);
  return ListZoneOffset(position, {});
}

ZoneOffset ZoneOffsetFromEastSeconds(int eastSeconds) {
  const int west = -eastSeconds;
  return {static_cast<std::int16_t>(west / 3600), static_cast<std::int16_t>(west / 60 % 60),
          static_cast<std::int16_t>(west % 60)};
}

int EastSeconds(ZoneOffset offset) {
  return -(offset.SignedZoneHours * 3600 + offset.SignedZoneMinutes * 60 + offset.SignedZoneSeconds);
}

std::string FormatUtcOffset(int eastSeconds) {
  const int s = eastSeconds < 0 ? -eastSeconds : eastSeconds;
  const char sign = eastSeconds < 0 ? '-' : '+';
  char text[24];
  if (s % 60)
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d:%02d", sign, s / 3600 % 100, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", sign, s / 3600 % 100, s / 60 % 60);
  return text;
}

std::optional<int> FindUtcOffset(std::string_view text) {
  const std::size_t at = text.find("UTC");
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(at + 3);
  if (rest.empty() || (rest[0] != '+' && rest[0] != '-')) return std::nullopt;
  const int sign = rest[0] == '-' ? -1 : 1;
  rest.remove_prefix(1);
  int parts[3] = {0, 0, 0};
  int count = 0;
  while (count < 3) {
    if (rest.size() < 2 || rest[0] < '0' || rest[0] > '9' || rest[1] < '0' || rest[1] > '9') return std::nullopt;
    parts[count++] = (rest[0] - '0') * 10 + (rest[1] - '0');
    rest.remove_prefix(2);
    if (rest.empty() || rest[0] != ':' || count == 3) break;
    rest.remove_prefix(1);
  }
  if (count < 2 || parts[0] > 15 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') return std::nullopt;
  return sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
}

namespace {

struct Preference {
  int westMinutes;
  int position;
};

// One entry per offset. Where the list has a standard-time name for an
// offset it wins over daylight and war-time rows; where several standard
// names share an offset, the one most people at that offset would know.
constexpr std::array<Preference, 38> kPreferred = {{
    {720, 36},   // Int'l Date Line West
    {660, 13},   // Bering Standard Time
    {630, 32},   // Hawaiian Standard Time
    {600, 1},    // Alaska/Hawaii Standard Time
    {570, 31},   // Hawaiian Daylight Time: the only entry at 9.5
    {540, 69},   // Yukon Standard Time
    {480, 54},   // Pacific Standard Time
    {420, 44},   // Mountain Standard Time
    {360, 21},   // Central Standard Time
    {300, 27},   // Eastern Standard Time
    {240, 3},    // Atlantic Standard Time
    {210, 50},   // Newfoundland Standard Time
    {180, 14},   // Brazil Zone 2
    {120, 11},   // Azores Time
    {60, 67},    // West Africa Time
    {0, 29},     // Greenwich Mean Time
    {-60, 20},   // Central European Time
    {-120, 26},  // Eastern European Time
    {-180, 12},  // Baghdad Time
    {-210, 37},  // Iran Time
    {-240, 63},  // USSR Zone 3
    {-300, 64},  // USSR Zone 4
    {-330, 34},  // Indian Time
    {-360, 65},  // USSR Zone 5
    {-390, 52},  // North Sumatra Time
    {-420, 60},  // South Sumatra Time
    {-450, 39},  // Java Time
    {-480, 23},  // China Coast Time
    {-510, 42},  // Moluccas Time
    {-540, 38},  // Japan Standard Time
    {-570, 6},   // Australian Central Standard Time
    {-600, 8},   // Australian Eastern Standard Time
    {-630, 5},   // Australian Central Daylight Time: the only name at -10.5
    {-660, 62},  // USSR Zone 10
    {-690, 49},  // New Zealand Time
    {-720, 47},  // New Zealand Std Time
    {-750, 48},  // New Zealand Summer Time: the only entry at -12.5
    {-780, 46},  // New Zealand Std Summer Time: the only entry at -13
}};

struct RegionalPreference {
  std::string_view zonePrefix;  // a zone id, or a prefix ending in '/'
  int westMinutes;
  int position;
};

// Names that fit a region better than the general choice above.
constexpr RegionalPreference kRegional[] = {
    {"Australia/", -480, 10},          // Australian Western Standard Time
    {"Pacific/Guam", -600, 30},        // Guam Standard Time
    {"Pacific/Saipan", -600, 30},
    {"Europe/London", -60, 16},        // British (Standard/Summer) Time
    {"Europe/London", -120, 15},       // British Double Summer Time
    {"Europe/Belfast", -60, 16},
    {"Europe/Belfast", -120, 15},
    {"Europe/Guernsey", -60, 16},
    {"Europe/Jersey", -60, 16},
    {"Europe/Isle_of_Man", -60, 16},
    {"Asia/Novosibirsk", -420, 66},    // USSR Zone 6
    {"Asia/Krasnoyarsk", -420, 66},
    {"Asia/Barnaul", -420, 66},
    {"Asia/Tomsk", -420, 66},
    {"Asia/Novokuznetsk", -420, 66},
};

bool ZoneMatches(std::string_view id, std::string_view prefix) {
  return prefix.back() == '/' ? id.substr(0, prefix.size()) == prefix : id == prefix;
}

}  // namespace

int PreferredZonePosition(int eastSeconds, std::string_view zoneId) {
  if (eastSeconds % 60 != 0) return -1;
  const int westMinutes = -eastSeconds / 60;
  if (!zoneId.empty()) {
    for (const auto& r : kRegional)
      if (r.westMinutes == westMinutes && ZoneMatches(zoneId, r.zonePrefix)) return r.position;
  }
  for (const auto& p : kPreferred)
    if (p.westMinutes == westMinutes) return p.position;
  return -1;
}

int NearestZonePosition(int eastSeconds, std::string_view zoneId) {
  if (const int exact = PreferredZonePosition(eastSeconds, zoneId); exact >= 0) return exact;
  // Halfway between two entries (+05:45): the one with the smaller offset east.
  const Preference* best = &kPreferred.front();
  int bestDistance = -1;
  for (const auto& p : kPreferred) {
    const int distance = std::abs(-p.westMinutes * 60 - eastSeconds);
    if (bestDistance < 0 || distance < bestDistance ||
        (distance == bestDistance && -p.westMinutes * 60 < eastSeconds)) {
      best = &p;
      bestDistance = distance;
    }
  }
  return PreferredZonePosition(-best->westMinutes * 60, zoneId);
}

}  // namespace quillora
