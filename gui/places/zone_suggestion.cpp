#include "gui/places/zone_suggestion.h"

#include <QCoreApplication>

namespace quillora::places {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

QString Tr(const char* text) { return QCoreApplication::translate("FindPlaceDialog", text); }

}  // namespace

ZoneSuggestion SuggestZone(std::string_view zoneId, const tz::LocalTime& local) {
  using Status = tz::LocalZone::Status;
  ZoneSuggestion s;
  s.zone = tz::ZoneAtLocalTime(zoneId, local);
  const QString id = QString::fromUtf8(zoneId.data(), static_cast<qsizetype>(zoneId.size()));
  const QString when = Text(tz::DescribeLocalTime(local));
  const std::vector<tz::ZoneChoice>& c = s.zone.choices;
  switch (s.zone.status) {
    case Status::Settled:
      break;
    case Status::NoSuchDate:
      s.message = QString::fromUtf8(DateValidation(local.year, local.month, local.day).message);
      break;
    case Status::UnknownZone:
      s.message = Tr("This computer's time-zone data does not know %1; the zone was left as it was.").arg(id);
      break;
    case Status::NonExistent:
      s.message = Tr("%1 did not exist in %2: the clocks were put forward. Either %3, or %4.")
                      .arg(when, id, Text(tz::DescribeChoice(c[0])), Text(tz::DescribeChoice(c[1])));
      break;
    case Status::Repeated:
      s.message = Tr("%1 happened twice in %2: the clocks were put back. Either %3 (the first time), or %4 (the second).")
                      .arg(when, id, Text(tz::DescribeChoice(c[0])), Text(tz::DescribeChoice(c[1])));
      break;
  }
  return s;
}

void ApplySuggestion(InputForm& form, const ZoneSuggestion& suggestion, int choice) {
  if (choice < 0 || choice >= static_cast<int>(suggestion.zone.choices.size())) return;
  tz::ApplyChoice(form, suggestion.zone.choices[static_cast<std::size_t>(choice)]);
}

}  // namespace quillora::places
