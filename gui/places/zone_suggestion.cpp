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
