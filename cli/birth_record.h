#pragma once
// One birth record, whether it came as flags or as a JSON line: the values
// as given, and the one set of rules that turns them into the contents of
// the input window (which zone giver, what a place fills in, what the
// daylight-saving tick means beside each).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/astro/position_source.h"
#include "core/entry/input_validation.h"
#include "core/places/place_search.h"

namespace quillora::cli {

// The fields of a record, in the order they are checked, so that the first
// problem found is the one named. Adding a field: a name in kFieldNames at
// the same place, and its use in BuildRecord.
enum class Field : std::uint8_t {
  Name, Month, Day, Year, Hour, Minute, Zone, LonDeg, LonMin, East, LatDeg, LatMin, South, Dst,
  City, State, Country, Id, Place, Lat, Lon, Tz, UtcOffset, PositionSource, Frame,
};
inline constexpr std::size_t kFieldCount = 25;
// The JSON keys.
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "name", "month", "day", "year", "hour", "minute", "zone", "lon_deg", "lon_min",
    "east", "lat_deg", "lat_min", "south", "dst", "city", "state", "country",
    "id", "place", "lat", "lon", "tz", "utc_offset", "position_source", "frame"};

// The field a JSON key names.
std::optional<Field> FieldByKey(std::string_view key);

enum class Kind : std::uint8_t { Missing, Text, Signed, Unsigned, Fractional, Boolean, Null, Array, Object };

// One value as given. Texts are views: into the JSON line, into the
// reader's own copies or into the flags' strings, all of which outlive the
// record's building.
struct Value {
  Kind kind = Kind::Missing;
  bool plain = false;         // a Text of printable ASCII only: no control character to look for
  bool flag = false;          // Boolean
  std::int64_t whole = 0;     // Signed (a JSON integer written with a minus, -0 included)
  std::uint64_t unsignedWhole = 0;  // Unsigned
  double fraction = 0;        // Fractional
  std::string_view text;      // Text
  std::string_view raw;       // the JSON text of the value, kept for "id" only

  bool given() const { return kind != Kind::Missing; }
};

struct RecordValues {
  std::array<Value, kFieldCount> values;
  Value& operator[](Field f) { return values[static_cast<std::size_t>(f)]; }
  const Value& operator[](Field f) const { return values[static_cast<std::size_t>(f)]; }
};

// Where a record came from, which decides how its messages name the fields
// and what it may leave out.
struct RecordSource {
  enum class Kind { JsonLine, Flags } kind = Kind::JsonLine;
  long long lineNumber = 0;  // JsonLine: every message opens with "line N: "

  static RecordSource Line(long long number) { return {Kind::JsonLine, number}; }
  static RecordSource Flags() { return {Kind::Flags, 0}; }
};

// Either the window contents for a record, or why there are none.
struct ParsedRecord {
  std::optional<InputForm> form;
  std::string error;
  // The error came from reading the values (a usage error for flags), not
  // from settling the place or the zone.
  bool malformed = false;
  std::string id;                         // the record's "id" as JSON text, "" when it has none
  const places::Place* place = nullptr;   // the place looked up for "place"
  std::optional<quillora::PositionSource> positionSource;  // the record's "position_source", when given
};

// The rules, the same for both sources:
// - month, day, year, hour and minute are required whole numbers;
// - one zone giver: "zone" (a list position), "tz" (a zone id), "utc_offset"
//   ("+05:30", east positive) or, with none of them, "place" (its zone);
// - a place fills city, state, country and the coordinates; coordinates and
//   texts given beside it win;
// - "lon"/"lat" (decimal degrees or texts such as "74:0W") or the box fields;
// - the daylight-saving tick belongs to a zone entry or an offset (one hour
//   on top); beside a zone id or a place it only chooses between the two
//   readings of a local time the clocks skipped or repeated.
// JSON lines must give every field the rules ask for; flags may leave out the
// texts and coordinates, whose boxes the input checks then judge empty.
ParsedRecord BuildRecord(const RecordValues& values, const RecordSource& source);

// True when `text` holds a control character (C0, DEL or C1), which the
// window's text boxes never take.
bool HasControlCharacter(std::string_view text);

}  // namespace quillora::cli
