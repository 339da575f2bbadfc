/*
 * Turns the core resolver's reading of a zone at a local date and time into what Find Place shows
 * and writes. SuggestZone comes first and fills a ZoneSuggestion. Each entry of its zone.choices
 * can then be worded by ChoiceText. ApplySuggestion writes the one the user picks into the form,
 * and does nothing for an index outside those choices.
 */
#include "gui/places/zone_suggestion.h"

#include <QCoreApplication>

#include "gui/common/chart_words.h"

namespace quillora::places {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// "10:30 on 15 June 1980".
QString LocalTimeText(const tz::LocalTime& t) {
  // The "FindPlaceDialog" context lets this string share the dialog's translations. Hour and
  // minute are padded to two digits, so 9:05 reads "09:05".
  return QCoreApplication::translate("FindPlaceDialog", "%1:%2 on %3 %4 %5", "hour, minute, day, month, year")
      .arg(t.hour, 2, 10, QLatin1Char('0'))
      .arg(t.minute, 2, 10, QLatin1Char('0'))
      .arg(QString::number(t.day), ui::ChartWords::Month(t.month), QString::number(t.year));
}

}  // namespace

ZoneSuggestion SuggestZone(std::string_view zoneId, const tz::LocalTime& local) {
  using Status = tz::LocalZone::Status;
  ZoneSuggestion s;
  s.zone = tz::ZoneAtLocalTime(zoneId, local);
  // The length is passed explicitly because a string_view need not end in a null.
  const QString id = QString::fromUtf8(zoneId.data(), static_cast<qsizetype>(zoneId.size()));
  const QString when = LocalTimeText(local);
  // Settled leaves the message empty. Every other status sets one line, and the two clock-change
  // cases ask the user to pick from the choices.
  switch (s.zone.status) {
    case Status::Settled:
      break;
    case Status::NoSuchDate:
      // The date check's own message is used as the source text and looked up in the "Messages"
      // context, not this dialog's.
      s.message = QCoreApplication::translate("Messages",
                                              std::string(DateValidation(local.year, local.month, local.day).message).c_str());
      break;
    case Status::UnknownZone:
      s.message = QCoreApplication::translate(
                      "FindPlaceDialog", "This computer's time-zone data does not know %1; the zone was left as it was.")
                      .arg(id);
      break;
    case Status::NonExistent:
      s.message = QCoreApplication::translate("FindPlaceDialog",
                                              "%1 did not exist in %2: the clocks were put forward that night. Was "
                                              "the time read by the clocks before the change or after it? Choose below.")
                      .arg(when, id);
      break;
    case Status::Repeated:
      s.message = QCoreApplication::translate("FindPlaceDialog",
                                              "%1 happened twice in %2: the clocks were put back that night. Was the "
                                              "birth the first time or the second? Choose below.")
                      .arg(when, id);
      break;
  }
  return s;
}

QString ChoiceText(const tz::ZoneChoice& choice) {
  const QString zone = Text(tz::ChoiceZoneName(choice));
  const QString offset = Text(FormatUtcOffset(choice.utcOffsetSeconds));
  return choice.daylightSaving
             ? QCoreApplication::translate("FindPlaceDialog", "%1, daylight saving in force: %2").arg(zone, offset)
             : QCoreApplication::translate("FindPlaceDialog", "%1, no daylight saving: %2").arg(zone, offset);
}

void ApplySuggestion(InputForm& form, const ZoneSuggestion& suggestion, int choice) {
  // An index outside the choices leaves the form untouched. When there are no choices, that is
  // every index.
  if (choice < 0 || choice >= static_cast<int>(suggestion.zone.choices.size())) return;
  tz::ApplyChoice(form, suggestion.zone.choices[static_cast<std::size_t>(choice)]);
}

}  // namespace quillora::places
