#include "gui/places/zone_suggestion.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <optional>

#include "core/entry/zones.h"

namespace quillora::places {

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

// `winterStandard`: the zone's winter offset, where tzdata counts winter as
// "negative" saving (Ireland's legal standard time is its summer time).
ZoneChoice MakeChoice(const QTimeZone::OffsetData& data, std::string_view ianaId, std::optional<int> winterStandard) {
  ZoneChoice c;
  c.utcOffsetSeconds = data.offsetFromUtc;
  c.standardOffsetSeconds = winterStandard ? *winterStandard : data.standardTimeOffset;
  c.abbreviation = data.abbreviation;
  const int daylight = data.offsetFromUtc - c.standardOffsetSeconds;
  // The window's tick stands for one hour ahead of the zone's standard time.
  // Any other kind of saving (double summer time, half an hour) is expressed
  // by the entry of the whole offset.
  const int expressed = daylight == 3600 ? c.standardOffsetSeconds : data.offsetFromUtc;
  c.daylightSaving = daylight == 3600;
  if (expressed % 60 == 0) c.zonePosition = PreferredZonePosition(-expressed / 60, ianaId);
  return c;
}

// Where tzdata marks the winter part of `year` as saving below standard
// time, the winter offset: people there call it their standard time and
// the summer one daylight saving.
std::optional<int> NegativeSavingStandard(const QTimeZone& tz, int year) {
  const QTimeZone::OffsetData jan = tz.offsetData(QDateTime(QDate(year, 1, 15), QTime(12, 0), Qt::UTC));
  const QTimeZone::OffsetData jul = tz.offsetData(QDateTime(QDate(year, 7, 15), QTime(12, 0), Qt::UTC));
  if (jan.offsetFromUtc >= jan.standardTimeOffset && jul.offsetFromUtc >= jul.standardTimeOffset) return std::nullopt;
  return std::min(jan.offsetFromUtc, jul.offsetFromUtc);
}

QString DescribeLocal(const LocalDateTime& t) {
  const QDate date(t.year, t.month, t.day);
  return QStringLiteral("%1:%2 on %3")
      .arg(t.hour, 2, 10, QLatin1Char('0'))
      .arg(t.minute, 2, 10, QLatin1Char('0'))
      .arg(QLocale::c().toString(date, QStringLiteral("d MMMM yyyy")));
}

}  // namespace

int PreferredZonePosition(int westMinutes, std::string_view ianaId) {
  if (!ianaId.empty()) {
    for (const auto& r : kRegional)
      if (r.westMinutes == westMinutes && ZoneMatches(ianaId, r.zonePrefix)) return r.position;
  }
  for (const auto& p : kPreferred)
    if (p.westMinutes == westMinutes) return p.position;
  return -1;
}

QString FormatUtcOffset(int eastSeconds) {
  const QChar sign = eastSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
  const int s = eastSeconds < 0 ? -eastSeconds : eastSeconds;
  QString text = QStringLiteral("UTC%1%2:%3")
                     .arg(sign)
                     .arg(s / 3600, 2, 10, QLatin1Char('0'))
                     .arg(s / 60 % 60, 2, 10, QLatin1Char('0'));
  if (s % 60) text += QStringLiteral(":%1").arg(s % 60, 2, 10, QLatin1Char('0'));
  return text;
}

QString ZoneChoice::describe() const {
  QString zone;
  if (zonePosition >= 0 && zonePosition < kZoneCount) {
    const std::string_view row = ZoneTable[zonePosition].text;
    zone = QString::fromUtf8(row.data(), static_cast<qsizetype>(row.find(','))).trimmed();
  } else {
    zone = FormatUtcOffset(daylightSaving ? standardOffsetSeconds : utcOffsetSeconds);
  }
  return zone + (daylightSaving ? QStringLiteral(", daylight saving in force")
                                : QStringLiteral(", no daylight saving"));
}

ZoneSuggestion SuggestZone(const QByteArray& ianaId, const LocalDateTime& local) {
  ZoneSuggestion s;
  const QString idText = QString::fromLatin1(ianaId);
  const QTimeZone tz(ianaId);
  const QDate date(local.year, local.month, local.day);
  const QTime time(local.hour, local.minute);
  if (!tz.isValid() || !date.isValid() || !time.isValid()) {
    s.status = ZoneSuggestion::Status::UnknownZone;
    s.message = tz.isValid() ? QStringLiteral("The date %1-%2-%3 does not exist, so no zone could be suggested.")
                                   .arg(local.year).arg(local.month).arg(local.day)
                             : QStringLiteral("This computer's time-zone data does not know %1; "
                                              "the zone was left as it was.").arg(idText);
    return s;
  }
  const std::string_view idView(ianaId.constData(), static_cast<std::size_t>(ianaId.size()));
  const std::optional<int> winterStandard = NegativeSavingStandard(tz, local.year);

  // The local clock reading taken as if it were universal time; each offset
  // in force within a day of it is tried, and kept if it gives back itself.
  const qint64 naive = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
  constexpr qint64 kDay = 86400000;
  auto dataAt = [&](qint64 utcMs) { return tz.offsetData(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC)); };
  const QTimeZone::OffsetData before = dataAt(naive - kDay);
  const QTimeZone::OffsetData after = dataAt(naive + kDay);
  std::vector<QTimeZone::OffsetData> readings;
  for (int offset : {before.offsetFromUtc, dataAt(naive).offsetFromUtc, after.offsetFromUtc}) {
    const QTimeZone::OffsetData d = dataAt(naive - qint64(offset) * 1000);
    if (d.offsetFromUtc != offset) continue;
    if (std::none_of(readings.begin(), readings.end(),
                     [&](const QTimeZone::OffsetData& r) { return r.offsetFromUtc == offset; }))
      readings.push_back(d);
  }
  // The earlier moment first: the larger offset east gives the earlier one.
  std::sort(readings.begin(), readings.end(),
            [](const QTimeZone::OffsetData& a, const QTimeZone::OffsetData& b) {
              return a.offsetFromUtc > b.offsetFromUtc;
            });

  const QString when = DescribeLocal(local);
  if (readings.size() == 1) {
    s.choices.push_back(MakeChoice(readings.front(), idView, winterStandard));
    const ZoneChoice& c = s.choices.front();
    if (c.zonePosition >= 0) {
      s.status = ZoneSuggestion::Status::Settled;
      s.message = c.describe();
    } else {
      s.status = ZoneSuggestion::Status::NoListEntry;
      s.message = QStringLiteral("No zone in the list has %1, the offset of %2 at %3; the zone was left as it was.")
                      .arg(FormatUtcOffset(c.utcOffsetSeconds), idText, when);
    }
    return s;
  }

  if (readings.empty()) {
    // The clocks jumped over this time: read it with the offset from before
    // the change or with the one from after.
    s.status = ZoneSuggestion::Status::NonExistent;
    s.choices = {MakeChoice(before, idView, winterStandard), MakeChoice(after, idView, winterStandard)};
    s.message = QStringLiteral("%1 did not exist in %2: the clocks were put forward. Either %3, or %4.")
                    .arg(when, idText, s.choices[0].describe(), s.choices[1].describe());
  } else {
    s.status = ZoneSuggestion::Status::Repeated;
    s.choices = {MakeChoice(readings[0], idView, winterStandard), MakeChoice(readings[1], idView, winterStandard)};
    s.message = QStringLiteral("%1 happened twice in %2: the clocks were put back. Either %3 (the first time), or %4 (the second).")
                    .arg(when, idText, s.choices[0].describe(), s.choices[1].describe());
  }
  return s;
}

}  // namespace quillora::places
