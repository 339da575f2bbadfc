#include "cli/birth_record.h"

#include <algorithm>

#include "cli/birth_place.h"
#include "core/entry/zones.h"

namespace quillora::cli {

namespace {

// Fields grouped by the length of their key, so a key is matched by one or
// two compares: every line names some seventeen of them.
struct KeyTable {
  static constexpr std::size_t kLongest = 16;
  std::array<std::array<std::int8_t, kFieldCount>, kLongest + 1> byLength{};
  std::array<std::uint8_t, kLongest + 1> count{};
};

constexpr KeyTable MakeKeyTable() {
  KeyTable table;
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    const std::size_t length = kFieldNames[f].size();
    table.byLength[length][table.count[length]++] = static_cast<std::int8_t>(f);
  }
  return table;
}

constexpr KeyTable kKeys = MakeKeyTable();
static_assert([] {
  for (const std::string_view name : kFieldNames)
    if (name.size() > KeyTable::kLongest) return false;
  return true;
}(), "a field name longer than the key table takes");

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads the values in field order for one source; the first problem found
// is the one kept.
class Builder {
 public:
  Builder(const RecordValues& values, const RecordSource& source) : values_(values), source_(source) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool fromFlags() const { return source_.kind == RecordSource::Kind::Flags; }
  bool Given(Field f) const { return values_[f].given(); }

  // How messages name a field: "field \"utc_offset\"" or "--utc-offset".
  std::string Name(Field f) const {
    const std::string_view key = kFieldNames[static_cast<std::size_t>(f)];
    if (!fromFlags()) return "field \"" + std::string(key) + "\"";
    std::string flag = "--" + std::string(key);
    std::replace(flag.begin(), flag.end(), '_', '-');
    return flag;
  }

  void Refuse(const std::string& what) {
    if (!failed()) error_ = Prefix() + what;
  }
  std::string Prefix() const {
    return fromFlags() ? std::string() : "line " + std::to_string(source_.lineNumber) + ": ";
  }

  // A required text; flags may leave the box empty.
  std::string Text(Field f) {
    const Value* v = Find(f, fromFlags());
    return v ? TextOf(f, *v) : std::string();
  }
  std::string OptionalText(Field f) { return Given(f) ? Text(f) : std::string(); }
  // A text that must say something when given: a zone id, a place, an offset.
  std::string NonEmptyText(Field f) {
    std::string text = Text(f);
    if (!failed() && Trim(text).empty()) Fail(f, "is empty");
    return text;
  }

  int Whole(Field f, int low, int high) {
    const Value* v = Find(f, false);
    if (!v) return low;
    std::string shown;
    if (v->kind == Kind::Signed) {
      if (v->whole >= low && v->whole <= high) return static_cast<int>(v->whole);
      shown = std::to_string(v->whole);
    } else if (v->kind == Kind::Unsigned) {
      if (v->unsignedWhole >= static_cast<std::uint64_t>(low) && v->unsignedWhole <= static_cast<std::uint64_t>(high))
        return static_cast<int>(v->unsignedWhole);
      shown = std::to_string(v->unsignedWhole);
    } else {
      return Fail(f, "must be a whole number"), low;
    }
    Fail(f, "is " + shown + ", outside " + std::to_string(low) + " to " + std::to_string(high));
    return low;
  }

  // A required tick; flags leave it off.
  bool Flag(Field f) {
    const Value* v = Find(f, fromFlags());
    if (!v) return false;
    if (v->kind != Kind::Boolean) return Fail(f, "must be true or false"), false;
    return v->flag;
  }
  std::optional<bool> OptionalFlag(Field f) {
    if (!Given(f)) return std::nullopt;
    return Flag(f);
  }

  // "lat" or "lon": decimal degrees, or a text such as "74:0W". A text of
  // degrees and minutes that are no numbers goes to the boxes as typed, for
  // the input checks to answer with the window's message.
  std::optional<Angle> Degrees(Field f, char positive, char negative) {
    const Value* v = Find(f, false);
    if (!v) return std::nullopt;
    std::optional<Angle> angle;
    if (v->kind == Kind::Fractional) angle = AngleFromDegrees(v->fraction);
    if (v->kind == Kind::Signed) angle = AngleFromDegrees(static_cast<double>(v->whole));
    if (v->kind == Kind::Unsigned) angle = AngleFromDegrees(static_cast<double>(v->unsignedWhole));
    if (v->kind == Kind::Text) {
      angle = ParseAngle(v->text, positive, negative);
      if (!angle)
        if (const std::optional<Coordinate> c = ParseCoordinate(v->text, positive, negative))
          angle = Angle{c->degrees, c->minutes, !c->positive};
    }
    if (!angle)
      Fail(f, std::string("must be decimal degrees (north and east positive) or degrees and minutes with ") + positive +
                  " or " + negative + ", e.g. " + (positive == 'E' ? "74:0W" : "40:43N"));
    return angle;
  }

  // A coordinate box: a whole number stands for its decimal text.
  std::string Box(Field f) {
    const Value* v = Find(f, false);
    if (!v) return {};
    if (v->kind == Kind::Text) return std::string(v->text);
    if (v->kind == Kind::Unsigned) return std::to_string(v->unsignedWhole);
    if (v->kind == Kind::Signed) return std::to_string(v->whole);
    Fail(f, "must be a whole number or a text");
    return {};
  }

  // The "id" as JSON text: any scalar.
  std::string Id() {
    if (!Given(Field::Id)) return {};
    const Value& v = values_[Field::Id];
    if (v.kind == Kind::Array || v.kind == Kind::Object)
      return Fail(Field::Id, "must be a text, a number, true, false or null"), std::string{};
    return std::string(v.raw);
  }

  std::optional<quillora::PositionSource> Source() {
    if (failed()) return std::nullopt;
    // The frame choice it replaced is refused by name, so a script that
    // still sends it learns what to send instead of getting another sky.
    if (Given(Field::Frame)) {
      Fail(Field::Frame, "is no longer read: use \"position_source\": \"sky\" or \"classic\"");
      return std::nullopt;
    }
    if (!Given(Field::PositionSource)) return std::nullopt;
    const Value& v = values_[Field::PositionSource];
    if (v.kind == Kind::Text)
      if (const auto source = PositionSourceFromKey(v.text)) return source;
    Fail(Field::PositionSource, "must be \"sky\" or \"classic\"");
    return std::nullopt;
  }

  void Missing(Field f) {
    if (failed()) return;
    if (!fromFlags())
      error_ = Prefix() + "missing field \"" + std::string(kFieldNames[static_cast<std::size_t>(f)]) + "\"";
    else if (f == Field::Zone)
      error_ = "--zone is required (or --utc-offset, --tz or --place)";
    else
      error_ = Name(f) + " is required";
  }

 private:
  // The value of `f`, or nullptr: missing (an error unless `mayBeLeftOut`) or
  // an earlier failure.
  const Value* Find(Field f, bool mayBeLeftOut) {
    if (failed()) return nullptr;
    const Value& v = values_[f];
    if (!v.given()) {
      if (!mayBeLeftOut) Missing(f);
      return nullptr;
    }
    return &v;
  }

  std::string TextOf(Field f, const Value& v) {
    if (v.kind != Kind::Text) return Fail(f, "must be a text"), std::string{};
    if (!v.plain && HasControlCharacter(v.text)) return Fail(f, "holds a control character"), std::string{};
    return std::string(v.text);
  }

  void Fail(Field f, const std::string& what) {
    if (!failed()) error_ = Prefix() + Name(f) + " " + what;
  }

  const RecordValues& values_;
  const RecordSource& source_;
  std::string error_;
};

}  // namespace

std::optional<Field> FieldByKey(std::string_view key) {
  if (key.size() > KeyTable::kLongest) return std::nullopt;
  const auto& candidates = kKeys.byLength[key.size()];
  for (std::size_t k = 0; k < kKeys.count[key.size()]; ++k) {
    const std::string_view name = kFieldNames[static_cast<std::size_t>(candidates[k])];
    // A byte loop: the library compare is a call, longer than these names.
    bool same = true;
    for (std::size_t i = 0; same && i < key.size(); ++i) same = name[i] == key[i];
    if (same) return static_cast<Field>(candidates[k]);
  }
  return std::nullopt;
}

bool HasControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // U+0080..U+009F in UTF-8
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80)
      return true;
  }
  return false;
}

ParsedRecord BuildRecord(const RecordValues& values, const RecordSource& source) {
  // Every way out returns `parsed` itself, so it is built in the caller's
  // place rather than moved there, window contents and all.
  ParsedRecord parsed;
  Builder b(values, source);
  parsed.id = b.Id();
  InputForm& form = parsed.form.emplace();
  form.name = b.Text(Field::Name);
  form.month = b.Whole(Field::Month, 1, 12);
  form.day = b.Whole(Field::Day, 1, 31);
  form.year = b.Whole(Field::Year, 1900, 2050);
  form.hour = b.Whole(Field::Hour, 0, 23);
  form.minute = b.Whole(Field::Minute, 0, 59);
  const bool byPlace = b.Given(Field::Place);
  const std::string place = byPlace ? b.NonEmptyText(Field::Place) : std::string();
  const int zoneGivers = b.Given(Field::Zone) + b.Given(Field::Tz) + b.Given(Field::UtcOffset);
  if (zoneGivers > 1)
    b.Refuse("give one of " + b.Name(Field::Zone) + ", " + b.Name(Field::Tz) + " and " + b.Name(Field::UtcOffset));
  std::string zoneId;
  std::optional<int> offset;
  if (zoneGivers == 0 && !byPlace) {
    b.Missing(Field::Zone);
  } else if (b.Given(Field::Zone)) {
    form.zonePosition = b.Whole(Field::Zone, 0, kZoneCount - 1);
  } else if (b.Given(Field::Tz)) {
    zoneId = std::string(Trim(b.NonEmptyText(Field::Tz)));
  } else if (b.Given(Field::UtcOffset)) {
    const std::string text = b.NonEmptyText(Field::UtcOffset);
    offset = ParseUtcOffset(text);
    if (!b.failed() && !offset)
      b.Refuse(b.Name(Field::UtcOffset) + " must be +HH:MM or -HH:MM (+HH:MM:SS), east of Greenwich positive, not \"" + text +
               "\"");
  }
  // Decimal "lon"/"lat", the three box fields, or (with a place, or left
  // out of flags) neither.
  const auto coordinate = [&](Field decimal, Field degrees, Field minutes, Field hemisphere, bool tickMeansNegative,
                              char positive, char negative) -> std::optional<Angle> {
    if (b.Given(decimal)) return b.Degrees(decimal, positive, negative);
    if (b.fromFlags() || (byPlace && !b.Given(degrees))) return std::nullopt;
    Angle boxes;
    boxes.degrees = b.Box(degrees);
    boxes.minutes = b.Box(minutes);
    boxes.negative = b.Flag(hemisphere) == tickMeansNegative;
    return boxes;
  };
  const std::optional<Angle> lon = coordinate(Field::Lon, Field::LonDeg, Field::LonMin, Field::East, false, 'E', 'W');
  const std::optional<Angle> lat = coordinate(Field::Lat, Field::LatDeg, Field::LatMin, Field::South, true, 'N', 'S');
  if (lon) form.lonDeg = lon->degrees, form.lonMin = lon->minutes, form.east = !lon->negative;
  if (lat) form.latDeg = lat->degrees, form.latMin = lat->minutes, form.south = lat->negative;
  // With a zone entry the tick is part of the record; with a zone id or a
  // place it only settles a skipped or repeated local time.
  std::optional<bool> dst;
  if (b.Given(Field::Zone) || (zoneGivers == 0 && !byPlace))
    form.dst = b.Flag(Field::Dst);
  else
    dst = b.OptionalFlag(Field::Dst);
  if (offset) form.dst = dst.value_or(false);
  if (byPlace || b.fromFlags()) {
    form.city = b.OptionalText(Field::City);
    form.state = b.OptionalText(Field::State);
    form.country = b.OptionalText(Field::Country);
  } else {
    form.city = b.Text(Field::City);
    form.state = b.Text(Field::State);
    form.country = b.Text(Field::Country);
  }
  parsed.positionSource = b.Source();
  const auto refuse = [&parsed](std::string error, bool malformed) {
    parsed.form.reset();
    parsed.error = std::move(error);
    parsed.malformed = malformed;
  };
  if (b.failed()) {
    refuse(b.error(), true);
    return parsed;
  }

  // From here on the values are read; what fails is the place or the zone.
  std::string error;
  if (byPlace) {
    parsed.place = FindPlace(place, error);
    if (!parsed.place) {
      refuse(b.Prefix() + error, false);
      return parsed;
    }
    const InputForm given = form;
    FillFromPlace(form, *parsed.place, true);
    // Coordinates given beside the place win over the table's.
    if (lon) form.lonDeg = given.lonDeg, form.lonMin = given.lonMin, form.east = given.east;
    if (lat) form.latDeg = given.latDeg, form.latMin = given.latMin, form.south = given.south;
    if (zoneGivers == 0) zoneId = std::string(parsed.place->zoneId);
  }
  const DstWords words = b.fromFlags() ? DstWords{"--dst", "--no-dst"} : DstWords{"\"dst\": true", "\"dst\": false"};
  if (offset) ApplyUtcOffset(form, *offset);
  if (!zoneId.empty()) error = ApplyZoneId(form, zoneId, dst, words);
  if (!error.empty()) refuse(b.Prefix() + error, false);
  return parsed;
}

}  // namespace quillora::cli
