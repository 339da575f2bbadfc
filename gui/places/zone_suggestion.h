#pragma once
// What Find Place says about a place's time zone at the birth's local date
// and time. The readings come from the core's resolver, the one the
// companion uses too; only the sentence shown is made here.
#include <QString>

#include <string_view>

#include "core/entry/input_validation.h"
#include "core/places/zone_choice.h"

namespace quillora::places {

struct ZoneSuggestion {
  tz::LocalZone zone;
  QString message;  // one plain line for the user; empty when one reading settles it
};

ZoneSuggestion SuggestZone(std::string_view zoneId, const tz::LocalTime& local);

// A reading of the zone as the user chooses it: "Central European Time,
// daylight saving in force: UTC+02:00".
QString ChoiceText(const tz::ZoneChoice& choice);

// Reading `choice` (0, or 1 for the second reading of a skipped or doubled
// time) into the form's zone, tick and exact offset; the form's zone stays
// as it was when the suggestion has no such reading.
void ApplySuggestion(InputForm& form, const ZoneSuggestion& suggestion, int choice);

}  // namespace quillora::places
