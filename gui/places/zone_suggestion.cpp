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
  std::string_view zone;  // the list entry's text
};

// One entry per offset. Where the list has a standard-time name for an
// offset it wins over daylight and war-time rows; where several standard
// names share an offset, the one most people at that offset would know.
constexpr std::array<Preference, 38> kPreferred = {{
    {720, "Int'l Date Line West,IDLW,12.0"},
    {660, "Bering Standard Time,BET,11.0"},
    {630, "Hawaiian Standard Time,HST,10.5"},
    {600, "Alaska/Hawaii Standard Time,AHST,10.0"},
    {570, "Hawaiian Daylight Time,HDT,9.5"},  // the only entry at 9.5
    {540, "Yukon Standard Time,YST,9.0"},
    {480, "Pacific Standard Time,PST,8.0"},
    {420, "Mountain Standard Time,MST,7.0"},
    {360, "Central Standard Time,CST,6.0"},
    {300, "Eastern Standard Time,EST,5.0"},
    {240, "Atlantic Standard Time,AST,4.0"},
    {210, "Newfoundland Standard Time,NST,3.5"},
    {180, "Brazil Zone 2,BZT2,3.0"},
    {120, "Azores Time, AT, 2#"},
    {60, "West Africa Time,WAT,1.0"},
    {0, "Greenwich Mean Time,GMT,0.0"},
    {-60, "Central European Time,CET,-1.0"},
    {-120, "Eastern European Time,EET,-2.0"},
    {-180, "Baghdad Time, BAT, -3#"},
    {-210, "Iran Time, IT, -3.5"},
    {-240, "USSR Zone 3,USZ3,-4.0"},
    {-300, "USSR Zone 4,USZ4,-5.0"},
    {-330, "Indian Time, IST, -5.5"},
    {-360, "USSR Zone 5,USZ5,-6.0"},
    {-390, "North Sumatra Time,NST,-6.5"},
    {-420, "South Sumatra Time,SST,-7.0"},
    {-450, "Java Time, JT, -7.5"},
    {-480, "China Coast Time,CCT,-8.0"},
    {-510, "Moluccas Time, MT, -8.5"},
    {-540, "Japan Standard Time,JST,-9.0"},
    {-570, "Australian Central Standard Time,ACST,-9.5"},
    {-600, "Australian Eastern Standard Time,AEST,-10.0"},
    {-630, "Australian Central Daylight Time,ACDT,-10.5"},  // the only name at -10.5
    {-660, "USSR Zone 10,UZ10,-11.0"},
    {-690, "New Zealand Time,NZ,-11.5"},
    {-720, "New Zealand Std Time,NZT,-12.0"},
    {-750, "New Zealand Summer Time,NZS,-12.5"},  // the only entry at -12.5
    {-780, "New Zealand Std Summer Time,NZST,-13.0"},  // the only entry at -13
}};

struct RegionalPreference {
  std::string_view zonePrefix;  // a zone id, or a prefix ending in '/'
  int westMinutes;
  std::string_view zone;        // the list entry's text
};

// Names that fit a region better than the general choice above.
constexpr RegionalPreference kRegional[] = {
    {"Australia/", -480, "Australian Western Standard Time,AWST,-8.0"},
    {"Pacific/Guam", -600, "Guam Standard Time,GST,-10.0"},
    {"Pacific/Saipan", -600, "Guam Standard Time,GST,-10.0"},
    {"Europe/London", -60, "British Summer Time,BST,-1.0"},
    {"Europe/London", -120, "British Double Summer Time,BDST,-2.0"},
    {"Europe/Belfast", -60, "British Summer Time,BST,-1.0"},
    {"Europe/Belfast", -120, "British Double Summer Time,BDST,-2.0"},
    {"Europe/Guernsey", -60, "British Summer Time,BST,-1.0"},
    {"Europe/Jersey", -60, "British Summer Time,BST,-1.0"},
    {"Europe/Isle_of_Man", -60, "British Summer Time,BST,-1.0"},
    {"Asia/Novosibirsk", -420, "USSR Zone 6,USZ6,-7.0"},
    {"Asia/Krasnoyarsk", -420, "USSR Zone 6,USZ6,-7.0"},
    {"Asia/Barnaul", -420, "USSR Zone 6,USZ6,-7.0"},
    {"Asia/Tomsk", -420, "USSR Zone 6,USZ6,-7.0"},
    {"Asia/Novokuznetsk", -420, "USSR Zone 6,USZ6,-7.0"},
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
      if (r.westMinutes == westMinutes && ZoneMatches(ianaId, r.zonePrefix)) return ZonePositionByText(r.zone);
  }
  for (const auto& p : kPreferred)
    if (p.westMinutes == westMinutes) return ZonePositionByText(p.zone);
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
    zone = QString::fromUtf8(row.substr(0, row.find(','))).trimmed();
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
