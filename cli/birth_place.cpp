/*
 * Turns the texts people write for a birth place and zone into input-form fields. Angles become
 * whole degrees and minutes through Decimal and AngleFromDegrees, and UTC offsets become seconds
 * east. Place names are looked up in the built-in place index, and zone ids are resolved against
 * the form's local date and time. FillFromPlace, ApplyZoneId and ApplyUtcOffset write into the
 * form, so the form's date and time must be set before ApplyZoneId reads them.
 */
#include "cli/birth_place.h"

#include <cmath>
#include <cstdlib>

#include "core/places/zone_choice.h"
#include "core/reading/reading.h"
#include "platform/place_table.h"

namespace quillora::cli {

namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A plain decimal number: digits with at most one point, no sign.
std::optional<double> Decimal(std::string_view text) {
  // Refuses signs, more than 20 characters, a second point and a lone "." (the sign is handled by
  // the caller), while "5." gives 5 and ".5" gives 0.5.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789.") != std::string_view::npos ||
      text.find('.') != text.rfind('.') || text == ".")
    return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

}  // namespace

Angle AngleFromDegrees(double degrees) {
  // Rounding to whole minutes before splitting carries into the degrees: 40.9999 gives 2460
  // minutes, so "41" and "0"; the texts hold no sign, and negative records it.
  const long minutes = std::lround(std::fabs(degrees) * 60.0);
  return {std::to_string(minutes / 60), std::to_string(minutes % 60), degrees < 0};
}

std::optional<Coordinate> ParseCoordinate(std::string_view text, char positive, char negative) {
  if (text.empty()) return std::nullopt;
  // Clearing bit 0x20 upper-cases an ASCII letter, so 'n' and 'N' both match.
  const char hemisphere = static_cast<char>(text.back() & ~0x20);  // upper case of a letter
  if (hemisphere != positive && hemisphere != negative) return std::nullopt;
  text.remove_suffix(1);
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // The two texts are not checked here; "abc:xyz" passes as typed, for the input checks to refuse
  // later.
  return Coordinate{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1)), hemisphere == positive};
}

std::optional<Angle> ParseAngle(std::string_view text, char positive, char negative) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // Empty when no hemisphere letter ends the text; otherwise true for the negative letter.
  std::optional<bool> south;  // or west
  const char last = static_cast<char>(text.back() & ~0x20);
  if (last == positive || last == negative) {
    south = last == negative;
    text = Trim(text.substr(0, text.size() - 1));
  }
  bool minus = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    if (south) return std::nullopt;  // a sign and a letter
    minus = text.front() == '-';
    text.remove_prefix(1);
  }
  // An empty number around a colon, as in "40::43N" or ":43N", is refused before splitting.
  if (text.starts_with(':') || text.ends_with(':') || text.find("::") != std::string_view::npos) return std::nullopt;
  // Split into numbers at ':', blanks and the degree, minute and second marks.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  std::size_t i = 0;
  // Closes the number read so far, if any, and skips the mark; the i > start test keeps runs of
  // marks and blanks from adding empty parts.
  auto cut = [&](std::size_t markLength) {
    if (i > start) parts.push_back(text.substr(start, i - start));
    i += markLength;
    start = i;
  };
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    if (rest[0] == ':' || rest[0] == ' ' || rest[0] == '\'' || rest[0] == '"')
      cut(1);
    else if (rest.starts_with("\xc2\xb0") || rest.starts_with("\xc2\xba"))  // ° º
      cut(2);
    else if (rest.starts_with("\xe2\x80\xb2") || rest.starts_with("\xe2\x80\xb3"))  // ′ ″
      cut(3);
    else
      ++i;
  }
  // Flushes the last number, which no mark follows.
  cut(0);
  if (parts.empty() || parts.size() > 3) return std::nullopt;
  if (parts.size() > 1 && !south) return std::nullopt;  // degrees and minutes need their letter
  double degrees = 0;
  double scale = 1;
  // The scale runs 1, 60, 3600: "40°42'46\"N" gives 40 + 42/60 + 46/3600 = 40.71278, which rounds
  // to 2443 minutes, so "40" and "43".
  for (std::size_t k = 0; k < parts.size(); ++k, scale *= 60) {
    const std::optional<double> value = Decimal(parts[k]);
    if (!value) return std::nullopt;
    if (k > 0 && *value >= 60) return std::nullopt;
    // Only the last part may carry a decimal point, so "40.5 30 N" is refused.
    if (k + 1 < parts.size() && parts[k].find('.') != std::string_view::npos) return std::nullopt;
    degrees += *value / scale;
  }
  Angle angle = AngleFromDegrees(degrees);
  // The letter decides when present; otherwise the sign does, so "-74.006" comes out negative.
  angle.negative = south ? *south : minus;
  return angle;
}

std::optional<int> ParseUtcOffset(std::string_view text) {
  text = Trim(text);
  if (text == "Z" || text == "z") return 0;
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const int sign = text[0] == '-' ? -1 : 1;
  std::string digits;
  for (const char c : text.substr(1)) {
    if (c >= '0' && c <= '9')
      digits.push_back(c);
    else if (c != ':' || (digits.size() != 2 && digits.size() != 4))
      return std::nullopt;
  }
  if (digits.size() != 2 && digits.size() != 4 && digits.size() != 6) return std::nullopt;
  const int hours = std::stoi(digits.substr(0, 2));
  const int minutes = digits.size() >= 4 ? std::stoi(digits.substr(2, 2)) : 0;
  const int seconds = digits.size() == 6 ? std::stoi(digits.substr(4)) : 0;
  if (hours > 14 || minutes > 59 || seconds > 59) return std::nullopt;
  // "+05:30" gives 5 * 3600 + 30 * 60 = 19800; "-0345" gives -13500.
  return sign * (hours * 3600 + minutes * 60 + seconds);
}

std::vector<places::PlaceMatch> SearchPlaces(std::string_view text, std::size_t limit) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Splits at each comma, trimming every part; a text without commas yields one part.
  for (std::size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
    parts.emplace_back(Trim(text.substr(start, comma - start)));
  parts.emplace_back(Trim(text.substr(start)));
  // An empty city or more than three parts matches nothing.
  if (parts.size() > 3 || parts[0].empty()) return {};
  const places::PlaceIndex& index = places::PlaceIndex::Builtin();
  if (parts.size() == 1) return index.SearchMatches({parts[0], "", ""}, limit);
  if (parts.size() == 3) return index.SearchMatches({parts[0], parts[1], parts[2]}, limit);
  // With two parts the second is tried first as a country, and as a region only if that finds
  // nothing.
  std::vector<places::PlaceMatch> found = index.SearchMatches({parts[0], "", parts[1]}, limit);
  if (found.empty()) found = index.SearchMatches({parts[0], parts[1], ""}, limit);
  return found;
}

const places::Place* FindPlace(std::string_view text, std::string& error) {
  const std::vector<places::PlaceMatch> found = SearchPlaces(text, 1);
  if (found.empty()) {
    // When nothing matches, a place-table problem is reported instead of the plain miss.
    if (const std::string& problem = platform::PlaceTableProblem(); !problem.empty()) {
      error = problem;
      return nullptr;
    }
    error = "no place \"" + std::string(text) + "\" in the place table (the places command lists the matches)";
    return nullptr;
  }
  return found.front().place;
}

void FillFromPlace(InputForm& form, const places::Place& place, bool keepTexts) {
  // With keepTexts each box the user already filled is kept; otherwise all three are overwritten.
  if (!keepTexts || form.city.empty()) form.city = std::string(place.name);
  if (!keepTexts || form.state.empty()) form.state = std::string(place.region);
  if (!keepTexts || form.country.empty()) form.country = std::string(places::Countries().Name(place.countryCode));
  const Angle lat = AngleFromDegrees(place.latitude);
  const Angle lon = AngleFromDegrees(place.longitude);
  form.latDeg = lat.degrees;
  form.latMin = lat.minutes;
  form.south = lat.negative;
  form.lonDeg = lon.degrees;
  form.lonMin = lon.minutes;
  // The form ticks east, while the angle marks west as negative.
  form.east = !lon.negative;
}

std::string ApplyZoneId(InputForm& form, std::string_view zoneId, std::optional<bool> dst, const DstWords& words) {
  using Status = tz::LocalZone::Status;
  const tz::LocalTime local{form.year, form.month, form.day, form.hour, form.minute};
  const tz::LocalZone zone = tz::ZoneAtLocalTime(zoneId, local);
  const std::string id(zoneId);
  const std::string when = tz::DescribeLocalTime(local);
  auto option = [&](const tz::ZoneChoice& c) {
    return tz::DescribeChoice(c) + " (" + (c.daylightSaving ? words.yes : words.no) + ")";
  };
  // Each zone status the switch lists returns inside it; the last line is reached only by a status
  // outside these cases.
  switch (zone.status) {
    case Status::NoSuchDate:
      return std::string(DateValidation(form.year, form.month, form.day).message);
    case Status::UnknownZone:
      return "this computer's time-zone data does not know \"" + id + "\"";
    case Status::Settled: {
      const tz::ZoneChoice& c = zone.choices.front();
      // When the time is not ambiguous, a given dst must agree with the zone's only reading, or
      // the record is refused.
      if (dst && *dst != c.daylightSaving)
        return std::string(c.daylightSaving ? "daylight saving was" : "no daylight saving was") + " in force in " + id +
               " at " + when + " (" + FormatUtcOffset(c.utcOffsetSeconds) + "); leave out " +
               (*dst ? words.yes : words.no);
      tz::ApplyChoice(form, c);
      return {};
    }
    case Status::NonExistent:
    case Status::Repeated: {
      // A skipped or repeated time carries two readings, read here as the first and second
      // choices.
      const tz::ZoneChoice& first = zone.choices[0];
      const tz::ZoneChoice& second = zone.choices[1];
      // dst can choose between the readings only when they differ in daylight saving; otherwise
      // the user is asked to give the zone another way.
      const bool settles = first.daylightSaving != second.daylightSaving;
      if (dst && settles) {
        tz::ApplyChoice(form, first.daylightSaving == *dst ? first : second);
        return {};
      }
      std::string message = when;
      if (zone.status == Status::NonExistent)
        message += " did not exist in " + id + ": the clocks were put forward. Either " + option(first) + ", or " +
                   option(second) + ".";
      else
        message += " happened twice in " + id + ": the clocks were put back. Either " + option(first) +
                   " the first time, or " + option(second) + " the second.";
      if (!settles) message += " Give the zone with --zone or --utc-offset.";
      return message;
    }
  }
  return "unknown zone state";
}

void ApplyUtcOffset(InputForm& form, int eastSeconds) {
  const int position = PreferredZonePosition(eastSeconds);
  // A negative position means the zone list has no entry for this offset; the form takes the
  // nearest entry, and an exact zone carries the real offset.
  form.zonePosition = position >= 0 ? position : NearestZonePosition(eastSeconds);
  // Cleared first so an exact zone from an earlier call does not outlive a list entry.
  form.exactZone.reset();
  if (position < 0) form.exactZone = ExactZone{eastSeconds, FormatUtcOffset(eastSeconds)};
}

}  // namespace quillora::cli
