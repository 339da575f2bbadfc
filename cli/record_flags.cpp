/*
 * Turns the command-line flags into one birth record and then into a computed reading. AddTo
 * registers the options with CLI11 and keeps each record option in `all`. Prepare refuses the
 * removed --frame and points the ephemeris at the chosen folder. Record copies only the flags
 * actually given into field values, as a JSON line would carry them, and hands them to
 * BuildRecord. ReadingFromFlags runs the reading on the resulting form and turns each kind of
 * failure into an exit status.
 */
#include "cli/record_flags.h"

#include "cli/command.h"
#include "core/entry/zones.h"

namespace quillora::cli {

void RecordFlags::AddTo(CLI::App& command) {
  // Only options passed through here land in `all`. --positions, --ephemeris-folder and --frame
  // bypass it, so giving only those does not make AnyGiven report a record.
  const auto add = [this](CLI::Option* option) {
    all.push_back(option);
    return option;
  };
  // The empty description keeps the range validator's own text out of the help, since each
  // option's text already states its range.
  const auto range = [](int low, int high) { return CLI::Range(low, high).description(""); };
  nameOption = add(command.add_option("--name", name, "Name (required by the input checks)"));
  monthOption = add(command.add_option("--month", month, "Month of birth, 1-12")->check(range(1, 12)));
  dayOption = add(command.add_option("--day", day, "Day of birth, 1-31")->check(range(1, 31)));
  yearOption = add(command.add_option("--year", year, "Year of birth, 1900-2050")->check(range(1900, 2050)));
  hourOption = add(command.add_option("--hour", hour, "Hour of birth, local clock time, 0-23")->check(range(0, 23)));
  minuteOption = add(command.add_option("--minute", minute, "Minute of birth, 0-59")->check(range(0, 59)));
  placeOption = add(command.add_option("--place", place,
                                       "Place of birth from the offline place table, \"CITY[, REGION][, COUNTRY]\": "
                                       "fills city, state, country and the coordinates, and the zone and daylight "
                                       "saving unless a zone is given (see the places command)"));
  zoneOption = add(command.add_option("--zone", zone,
                                      "Time zone: list position 0-70 or the exact list text, e.g. "
                                      "\"Eastern Standard Time,EST,5.0\" (see the zones command); the list counts "
                                      "hours WEST of Greenwich as positive"));
  utcOffsetOption = add(command
                            .add_option("--utc-offset", utcOffset,
                                        "Time zone by its offset, EAST of Greenwich positive as ISO 8601 writes "
                                        "it, e.g. +05:30, -05:00 or +00:19:32; the list entry with that offset, "
                                        "or the offset itself where the list has none")
                            ->type_name("OFFSET"));
  tzOption = add(command
                     .add_option("--tz", tzId,
                                 "Time zone by its id, e.g. Europe/Madrid: the list entry and daylight saving "
                                 "in force there at the local date and time")
                     ->type_name("ZONE_ID"));
  lonOption = add(command.add_option("--lon", lon,
                                     "Longitude: -74.006, 74.006W, 74:0W, 74°0'W or \"74 0 W\" (east positive; "
                                     "decimals are rounded to the nearest minute)"));
  latOption = add(command.add_option(
      "--lat", lat, "Latitude: 40.7128, 40.7128N, 40:43N, 40°43'N or \"40 43 N\" (north positive)"));
  dstOption = add(command.add_flag("--dst", dst,
                                   "Daylight saving time was in force (with --zone or --utc-offset: one hour on "
                                   "top of the zone; with --place or --tz: chooses the reading of a local time "
                                   "the clocks skipped or repeated)"));
  // Excluding --dst means at most one of the pair is counted, so Record can read the choice from
  // --dst's count alone.
  noDstOption =
      add(command.add_flag("--no-dst", noDst, "No daylight saving time was in force")->excludes(dstOption));
  cityOption = add(command.add_option("--city", city, "City of birth"));
  stateOption = add(command.add_option("--state", state, "State of birth"));
  countryOption = add(command.add_option("--country", country, "Country of birth"));
  // Not record flags: with --jsonl --positions is the choice for records
  // without one.
  command
      .add_option("--positions", positions,
                  "Where the positions come from: sky (the Swiss Ephemeris, the default) or classic (the formulas of "
                  "earlier versions, Sun and planets for the year 2000)")
      ->check(CLI::IsMember({"sky", "classic"}));
  command.add_option("--ephemeris-folder", ephemerisFolder,
                     "Folder of the Swiss Ephemeris data files (default " + std::string(kDefaultEphemerisFolder) +
                         "); without them the sky comes from the library's built-in theory");
  // Gone, but named when given, so a script learns what to say instead.
  frameOption = command.add_option("--frame", removedFrame)->group("");
}

std::string RecordFlags::Prepare(std::ostream& err) const {
  // Problems come back as a message rather than being printed; an empty result means the run may
  // go on.
  if (frameOption->count() > 0) return "--frame is no longer read: choose --positions sky or --positions classic";
  // The folder is set only when it differs from the one already in use.
  if (ephemerisFolder != EphemerisFolder()) SetEphemerisFolder(ephemerisFolder);
  SayWhenTheSkyHasNoDataFiles(Source(), err);
  return {};
}

bool RecordFlags::AnyGiven() const {
  for (const CLI::Option* o : all)
    if (o->count() > 0) return true;
  return false;
}

ParsedRecord RecordFlags::Record() const {
  RecordValues values;
  const auto text = [&values](Field f, const CLI::Option* option, const std::string& given) {
    // An option that was not given leaves its field Missing, just as an absent key in a JSON line
    // would, so the same missing-field and optional-field rules apply to both.
    if (option->count() == 0) return;
    values[f].kind = Kind::Text;
    values[f].text = given;
  };
  // The parser has checked their ranges.
  const auto whole = [&values](Field f, const CLI::Option* option, int given) {
    if (option->count() == 0) return;
    // Stored as Unsigned because every range checked by AddTo starts at zero or above, so a valid
    // value is never negative.
    values[f].kind = Kind::Unsigned;
    values[f].unsignedWhole = static_cast<std::uint64_t>(given);
  };
  text(Field::Name, nameOption, name);
  whole(Field::Month, monthOption, month);
  whole(Field::Day, dayOption, day);
  whole(Field::Year, yearOption, year);
  whole(Field::Hour, hourOption, hour);
  whole(Field::Minute, minuteOption, minute);
  text(Field::City, cityOption, city);
  text(Field::State, stateOption, state);
  text(Field::Country, countryOption, country);
  text(Field::Place, placeOption, place);
  text(Field::Lon, lonOption, lon);
  text(Field::Lat, latOption, lat);
  text(Field::Tz, tzOption, tzId);
  text(Field::UtcOffset, utcOffsetOption, utcOffset);
  // --zone takes a list position or the exact list text. A value that is neither is marked
  // malformed, so it is reported as a usage error rather than as a bad record.
  if (zoneOption->count() > 0) {
    const int position = ParseZone(zone);
    if (position < 0) {
      ParsedRecord refused;
      refused.error = "--zone: \"" + zone + "\" is neither a list position 0-70 nor a zone list text (see the zones command)";
      refused.malformed = true;
      return refused;
    }
    values[Field::Zone].kind = Kind::Unsigned;
    values[Field::Zone].unsignedWhole = static_cast<std::uint64_t>(position);
  }
  // --dst gives true and --no-dst gives false. With neither, the field stays Missing, as in a
  // record without "dst".
  if (dstOption->count() > 0 || noDstOption->count() > 0) {
    values[Field::Dst].kind = Kind::Boolean;
    values[Field::Dst].flag = dstOption->count() > 0;
  }
  return BuildRecord(values, RecordSource::Flags());
}

int ParseZone(std::string_view text) {
  // Only one or two plain digits are read as a position, so stoi never sees more than 99. For
  // example, "7" gives 7, while "99" gives -1 when it is not below kZoneCount. "5.0", "123" and
  // any other text go to the list-text lookup instead.
  if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    const int position = std::stoi(std::string(text));
    return position < kZoneCount ? position : -1;
  }
  return ZonePositionByText(text);
}

std::optional<Reading> ReadingFromFlags(const RecordFlags& flags, std::ostream& err, int& status,
                                        const places::Place** place) {
  const ParsedRecord record = flags.Record();
  if (!record.form) {
    // A malformed flag value becomes a usage error; any other refusal of the record is a plain
    // complaint.
    status = record.malformed ? UsageError(err, record.error) : Complain(err, record.error);
    return std::nullopt;
  }
  if (place) *place = record.place;
  // The empty braces stand for the second argument of RunReading, which this path leaves at its
  // default.
  ReadingOutcome outcome = RunReading(*record.form, {}, flags.Source());
  if (!outcome.validation.ok) {
    status = Complain(err, outcome.validation.message);
    return std::nullopt;
  }
  // The record passed the input checks, but no reading came back.
  if (!outcome.reading) {
    status = Complain(err, "the chart could not be computed");
    return std::nullopt;
  }
  return std::move(outcome.reading);
}

}  // namespace quillora::cli
