#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <vector>

#include "cli/batch.h"
#include "cli/birth_place.h"
#include "cli/chart_table.h"
#include "cli/file_output.h"
#include "cli/record.h"
#include "core/common/version.h"
#include "core/texts/texts.h"
#include "core/entry/zones.h"
#include "core/reading/reading.h"

namespace quillora::cli {

namespace {

constexpr const char* kFooter =
    "Exit status: 0 success; 1 a record refused by the input checks, a place or zone that\n"
    "could not be settled, a JSON line answered with an error, input that could not be read\n"
    "or output that could not be written; 2 bad flags or arguments. Errors go to standard error.";

constexpr const char* kJsonlHelp =
    "With --jsonl, each line of standard input is one birth record, a JSON object with\n"
    "  \"name\", \"city\", \"state\", \"country\"   texts (no control characters)\n"
    "  \"month\" 1-12, \"day\" 1-31, \"year\" 1900-2050, \"hour\" 0-23, \"minute\" 0-59\n"
    "  \"zone\"                             list position 0-70 (see the zones command;\n"
    "                                     the list counts hours WEST of Greenwich positive)\n"
    "  \"lon_deg\", \"lon_min\", \"lat_deg\", \"lat_min\"\n"
    "                                     whole numbers, or texts as typed into the boxes\n"
    "  \"east\", \"south\", \"dst\"             true or false\n"
    "Every field above is required, except where one of these stands in for it:\n"
    "  \"id\"          any JSON scalar, echoed in the answer\n"
    "  \"place\"       \"CITY[, REGION][, COUNTRY]\" from the place table: city, state, country,\n"
    "                coordinates and, without a zone, the zone and daylight saving at the\n"
    "                local date and time (\"dst\" then only settles a skipped or repeated time)\n"
    "  \"lat\", \"lon\"  decimal degrees, north and east positive (or texts as --lat, --lon)\n"
    "  \"tz\"          a zone id such as \"Europe/Madrid\", instead of \"zone\"\n"
    "  \"utc_offset\"  \"+05:30\", EAST of Greenwich positive, instead of \"zone\"\n"
    "  \"frame\"       optional: \"j2000\" or \"date\"; without it, the --frame value\n"
    "Unknown fields are ignored. Every input line gives exactly one output line, in input\n"
    "order, opening with \"line\" (its input line number) and the record's \"id\": the\n"
    "reading (with \"place\": {\"name\", \"region\", \"country\", \"latitude\", \"longitude\",\n"
    "\"time_zone\"} when looked up), or \"error\" with the input window's exact message for a\n"
    "refused record, or naming the line and the problem for a line that is no record.\n"
    "Each of the reading's \"bodies\" has \"near_sign_edge\": true when it lies within its\n"
    "stated accuracy of a sign boundary; \"ascendant_sign_span_minutes\": {\"earlier\": N,\n"
    "\"later\": M} says how many whole minutes the birth could move before the ascendant\n"
    "changes sign (240: at least 240); \"frame\": \"date\" marks a reading in the date frame.\n"
    "Blank lines are answered with \"error\": \"empty line\". Every field in and out is\n"
    "described in docs/quillora-cli.schema.json.\n";

// A record given by flags: the window contents and the place looked up.
struct FlagRecord {
  InputForm form;
  const places::Place* place = nullptr;
};

// The flags of one birth record, shared by `chart` and `report`.
struct RecordFlags {
  std::string name, city, state, country, zone, lon, lat, place, tzId, utcOffset;
  std::string frame = "j2000";
  int month = 0, day = 0, year = 0, hour = 0, minute = 0;
  bool dst = false, noDst = false;
  std::vector<CLI::Option*> required;
  std::vector<CLI::Option*> all;
  CLI::Option* lonOption = nullptr;
  CLI::Option* latOption = nullptr;
  CLI::Option* zoneOption = nullptr;
  CLI::Option* placeOption = nullptr;
  CLI::Option* tzOption = nullptr;
  CLI::Option* utcOffsetOption = nullptr;
  CLI::Option* dstOption = nullptr;
  CLI::Option* noDstOption = nullptr;

  void AddTo(CLI::App& command) {
    auto add = [&](CLI::Option* o, bool isRequired) {
      all.push_back(o);
      if (isRequired) required.push_back(o);
      return o;
    };
    add(command.add_option("--name", name, "Name (required by the input checks)"), false);
    add(command.add_option("--month", month, "Month of birth, 1-12")->check(CLI::Range(1, 12).description("")), true);
    add(command.add_option("--day", day, "Day of birth, 1-31")->check(CLI::Range(1, 31).description("")), true);
    add(command.add_option("--year", year, "Year of birth, 1900-2050")->check(CLI::Range(1900, 2050).description("")), true);
    add(command.add_option("--hour", hour, "Hour of birth, local clock time, 0-23")->check(CLI::Range(0, 23).description("")),
        true);
    add(command.add_option("--minute", minute, "Minute of birth, 0-59")->check(CLI::Range(0, 59).description("")), true);
    placeOption = add(command.add_option("--place", place,
                                         "Place of birth from the offline place table, \"CITY[, REGION][, COUNTRY]\": "
                                         "fills city, state, country and the coordinates, and the zone and daylight "
                                         "saving unless a zone is given (see the places command)"),
                      false);
    zoneOption = add(command.add_option("--zone", zone,
                                        "Time zone: list position 0-70 or the exact list text, e.g. "
                                        "\"Eastern Standard Time,EST,5.0\" (see the zones command); the list counts "
                                        "hours WEST of Greenwich as positive"),
                     false);
    utcOffsetOption = add(command.add_option("--utc-offset", utcOffset,
                                             "Time zone by its offset, EAST of Greenwich positive as ISO 8601 writes "
                                             "it, e.g. +05:30 or -05:00; mapped to the list entry with that offset")
                              ->type_name("OFFSET"),
                          false);
    tzOption = add(command.add_option("--tz", tzId,
                                      "Time zone by its id, e.g. Europe/Madrid: the list entry and daylight saving "
                                      "in force there at the local date and time")
                       ->type_name("ZONE_ID"),
                   false);
    lonOption = add(command.add_option("--lon", lon,
                                       "Longitude: -74.006, 74.006W, 74:0W, 74°0'W or \"74 0 W\" (east positive; "
                                       "decimals are rounded to the nearest minute)"),
                    false);
    latOption = add(command.add_option("--lat", lat, "Latitude: 40.7128, 40.7128N, 40:43N, 40°43'N or \"40 43 N\" (north positive)"),
                    false);
    dstOption = add(command.add_flag("--dst", dst,
                                     "Daylight saving time was in force (with --zone or --utc-offset: one hour on "
                                     "top of the zone; with --place or --tz: chooses the reading of a local time "
                                     "the clocks skipped or repeated)"),
                    false);
    noDstOption = add(command.add_flag("--no-dst", noDst, "No daylight saving time was in force")->excludes(dstOption),
                      false);
    add(command.add_option("--city", city, "City of birth"), false);
    add(command.add_option("--state", state, "State of birth"), false);
    add(command.add_option("--country", country, "Country of birth"), false);
    // Not a record flag: with --jsonl it is the frame of records without one.
    command.add_option("--frame", frame,
                       "Planet positions: j2000 (classic, the default) or date (equinox of the date)")
        ->check(CLI::IsMember({"j2000", "date"}));
  }

  PositionFrame Frame() const { return FrameFromKey(frame).value_or(PositionFrame::J2000); }

  bool AnyGiven() const {
    for (const CLI::Option* o : all)
      if (o->count() > 0) return true;
    return false;
  }

  // The window contents these flags stand for. A flag that cannot be read is
  // a usage error; a place or zone that cannot be settled refuses the record.
  std::optional<FlagRecord> ToRecord(std::string& error, int& status) const {
    status = kExitUsage;
    for (const CLI::Option* o : required) {
      if (o->count() == 0) {
        error = o->get_name() + " is required";
        return std::nullopt;
      }
    }
    for (const auto& [flag, text] : {std::pair<const char*, const std::string*>{"--name", &name},
                                     {"--city", &city}, {"--state", &state}, {"--country", &country},
                                     {"--place", &place}}) {
      if (HasControlCharacter(*text)) {
        error = std::string(flag) + ": control characters are not accepted";
        return std::nullopt;
      }
    }
    const int zoneGivers = static_cast<int>(zoneOption->count() > 0) + static_cast<int>(tzOption->count() > 0) +
                           static_cast<int>(utcOffsetOption->count() > 0);
    if (zoneGivers > 1) {
      error = "give the zone once: --zone, --utc-offset or --tz";
      return std::nullopt;
    }
    if (zoneGivers == 0 && placeOption->count() == 0) {
      error = "--zone is required (or --utc-offset, --tz or --place)";
      return std::nullopt;
    }
    FlagRecord record;
    InputForm& form = record.form;
    form.name = name;
    form.month = month;
    form.day = day;
    form.year = year;
    form.hour = hour;
    form.minute = minute;
    form.city = city;
    form.state = state;
    form.country = country;
    form.dst = dst;
    if (zoneOption->count() > 0) {
      form.zonePosition = ParseZone(zone);
      if (form.zonePosition < 0) {
        error = "--zone: \"" + zone + "\" is neither a list position 0-70 nor a zone list text (see the zones command)";
        return std::nullopt;
      }
    }
    std::optional<int> offset;
    if (utcOffsetOption->count() > 0 && !(offset = ParseUtcOffset(utcOffset))) {
      error = "--utc-offset: expected +HH:MM or -HH:MM, east of Greenwich positive, not \"" + utcOffset + "\"";
      return std::nullopt;
    }
    if (!ReadCoordinate(lonOption, lon, 'E', 'W', "--lon", "74:0W", form.lonDeg, form.lonMin, form.east, true, error) ||
        !ReadCoordinate(latOption, lat, 'N', 'S', "--lat", "40:43N", form.latDeg, form.latMin, form.south, false, error))
      return std::nullopt;

    // From here on the flags are read; what fails refuses the record.
    status = kExitFailed;
    std::string_view zoneId = tzId;
    if (placeOption->count() > 0) {
      record.place = FindPlace(place, error);
      if (!record.place) return std::nullopt;
      const InputForm given = form;
      FillFromPlace(form, *record.place, true);
      // Coordinates given beside the place win over the table's.
      if (lonOption->count() > 0) form.lonDeg = given.lonDeg, form.lonMin = given.lonMin, form.east = given.east;
      if (latOption->count() > 0) form.latDeg = given.latDeg, form.latMin = given.latMin, form.south = given.south;
      if (zoneGivers == 0) zoneId = record.place->zoneId;
    }
    if (offset) error = ApplyUtcOffset(form, *offset);
    if (!zoneId.empty()) {
      std::optional<bool> settled;
      if (dstOption->count() > 0) settled = true;
      if (noDstOption->count() > 0) settled = false;
      error = ApplyZoneId(form, zoneId, settled, {"--dst", "--no-dst"});
    }
    if (!error.empty()) return std::nullopt;
    return record;
  }

  // An omitted coordinate leaves its boxes empty, which the input checks refuse.
  static bool ReadCoordinate(const CLI::Option* option, const std::string& text, char positive, char negative,
                             const char* flag, const char* example, std::string& degrees, std::string& minutes,
                             bool& hemisphere, bool hemisphereIsPositive, std::string& error) {
    if (option->count() == 0) return true;
    if (const std::optional<Angle> a = ParseAngle(text, positive, negative)) {
      degrees = a->degrees;
      minutes = a->minutes;
      hemisphere = hemisphereIsPositive ? !a->negative : a->negative;
      return true;
    }
    // DEG:MIN texts that are no numbers go to the boxes as typed, for the
    // input checks to answer with the window's message.
    if (const std::optional<Coordinate> c = ParseCoordinate(text, positive, negative)) {
      degrees = c->degrees;
      minutes = c->minutes;
      hemisphere = hemisphereIsPositive ? c->positive : !c->positive;
      return true;
    }
    error = std::string(flag) + ": expected decimal degrees or degrees and minutes with " + positive + " or " +
            negative + ", e.g. " + example + ", not \"" + text + "\"";
    return false;
  }
};

// An output failure is reported once, by RunCli.
int BatchStatus(const BatchSummary& summary, std::ostream& err) {
  if (!summary.failure.empty()) err << "quillora-cli: " << summary.failure << '\n';
  return summary.errors > 0 || summary.outputFailed || !summary.failure.empty() ? kExitFailed : kExitOk;
}

int UsageError(std::ostream& err, const std::string& message) {
  err << "quillora-cli: " << message << "\nRun with --help for more information.\n";
  return kExitUsage;
}

// Runs the reading of one flag record; prints the refusal message if any.
std::optional<Reading> ReadingFromFlags(const RecordFlags& flags, std::ostream& err, int& status,
                                        const places::Place** place = nullptr) {
  std::string error;
  const std::optional<FlagRecord> record = flags.ToRecord(error, status);
  if (!record) {
    if (status == kExitUsage) return UsageError(err, error), std::nullopt;
    err << "quillora-cli: " << error << '\n';
    return std::nullopt;
  }
  if (place) *place = record->place;
  ReadingOutcome outcome = Reading_Driver(record->form, {}, flags.Frame());
  if (!outcome.validation.ok) {
    err << outcome.validation.message << '\n';
    status = kExitFailed;
    return std::nullopt;
  }
  if (!outcome.reading) {
    err << "quillora-cli: the chart could not be computed\n";
    status = kExitFailed;
    return std::nullopt;
  }
  return std::move(outcome.reading);
}

}  // namespace

std::optional<Coordinate> ParseCoordinate(std::string_view text, char positive, char negative) {
  if (text.empty()) return std::nullopt;
  const char hemisphere = static_cast<char>(text.back() & ~0x20);  // upper case of a letter
  if (hemisphere != positive && hemisphere != negative) return std::nullopt;
  text.remove_suffix(1);
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return Coordinate{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1)), hemisphere == positive};
}

int ParseZone(std::string_view text) {
  if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    const int position = std::stoi(std::string(text));
    return position < kZoneCount ? position : -1;
  }
  return ZonePositionByText(text);
}

namespace {

// Each subcommand: its flags, added to the program's parser, and its run.
// The JSON object of a reading given by flags: the fields of a JSON line,
// without "line" and "id".
std::string FlagReadingJson(const Reading& reading, const places::Place* place) {
  std::string json;
  AppendReadingJson(json, reading);
  if (place) {
    std::string field = "\"place\":";
    AppendPlaceJson(field, *place);
    json.insert(1, field + ",");
  }
  return json + "\n";
}

struct ChartCommand {
  CLI::App* command = nullptr;
  RecordFlags flags;
  bool jsonl = false;
  bool json = false;
  unsigned threads = 0;

  void AddTo(CLI::App& app) {
    command = app.add_subcommand(
        "chart", "Print the chart of one birth record as a table, or of JSON-lines records as JSON lines");
    flags.AddTo(*command);
    command->add_flag("--jsonl", jsonl, "Read records as JSON lines on standard input; print one JSON object per line");
    command->add_flag("--json", json, "Print the record given by flags as one JSON object (the fields of a JSON line)")
        ->excludes("--jsonl");
    command->add_option("--threads", threads, "With --jsonl: worker threads, 0 for one per core (default)")
        ->check(CLI::Range(0, 256).description(""));
    command->footer(std::string(kJsonlHelp) + "\n" + kFooter);
  }

  int Run(std::istream& in, std::ostream& out, std::ostream& err) const {
    if (jsonl) {
      if (flags.AnyGiven()) return UsageError(err, "--jsonl reads the records from standard input; give no record flags");
      return BatchStatus(RunChartBatch(in, out, threads, flags.Frame()), err);
    }
    int status = kExitOk;
    const places::Place* place = nullptr;
    const std::optional<Reading> reading = ReadingFromFlags(flags, err, status, &place);
    if (!reading) return status;
    if (json)
      out << FlagReadingJson(*reading, place);
    else
      PrintChartTable(*reading, out);
    return kExitOk;
  }
};

struct ReportCommand {
  CLI::App* command = nullptr;
  RecordFlags flags;
  bool jsonl = false;
  std::string format = "html";
  std::string output;
  std::string dir;
  CLI::Option* outputOption = nullptr;
  CLI::Option* dirOption = nullptr;

  void AddTo(CLI::App& app) {
    command = app.add_subcommand("report", "Write the long-form report of a birth record");
    flags.AddTo(*command);
    command->add_option("--format", format, "html, text or json (the reading as one JSON object; default html)")
        ->check(CLI::IsMember({"html", "text", "json"}));
    outputOption = command->add_option("--output", output, "Write to FILE instead of standard output (- for standard output)")
                       ->type_name("FILE");
    command->add_flag("--jsonl", jsonl,
                      "Read records as JSON lines on standard input; write one report file per record into --dir");
    dirOption = command->add_option("--dir", dir, "With --jsonl: the folder for the report files (created if missing)")
                    ->type_name("FOLDER");
    command->footer(std::string(kJsonlHelp) +
                    "Each report file is named by its line number and the record's name, and each line\n"
                    "is answered on standard output with {\"file\": PATH} or {\"error\": MESSAGE}.\n\n" +
                    kFooter);
  }

  int Run(std::istream& in, std::ostream& out, std::ostream& err) const {
    const ReportFormat reportFormat =
        format == "text" ? ReportFormat::Text : format == "json" ? ReportFormat::Json : ReportFormat::Html;
    if (jsonl) {
      if (flags.AnyGiven()) return UsageError(err, "--jsonl reads the records from standard input; give no record flags");
      if (outputOption->count() > 0) return UsageError(err, "--jsonl writes one file per record into --dir; --output does not apply");
      if (dir.empty()) return UsageError(err, "--jsonl needs --dir FOLDER for the report files");
      return BatchStatus(RunReportBatch(in, out, dir, reportFormat, flags.Frame()), err);
    }
    if (dirOption->count() > 0) return UsageError(err, "--dir applies only with --jsonl; use --output FILE");
    int status = kExitOk;
    const places::Place* place = nullptr;
    const std::optional<Reading> reading = ReadingFromFlags(flags, err, status, &place);
    if (!reading) return status;
    return WriteOutput(reportFormat == ReportFormat::Json ? FlagReadingJson(*reading, place)
                                                          : RenderReport(*reading, reportFormat),
                       out, err);
  }

  // Standard output, or the --output file written whole or not at all.
  int WriteOutput(const std::string& text, std::ostream& out, std::ostream& err) const {
    if (output.empty() || output == "-") {
      out << text;
      return kExitOk;
    }
    if (const std::string reason = WriteFileAtomically(output, text); !reason.empty()) {
      err << "quillora-cli: cannot write " << output << ": " << reason << '\n';
      return kExitFailed;
    }
    return kExitOk;
  }
};

struct TextCommand {
  CLI::App* command = nullptr;
  std::string table;
  std::vector<std::string> keyWords;

  void AddTo(CLI::App& app) {
    command = app.add_subcommand("text", "Print one interpretation paragraph by its table and key");
    command->add_option("table", table, "midheaven, houses, planets, planet_in_sign, keywords or aspects")->required();
    command->add_option("key", keyWords, "e.g. Capricorn, 7, Sun, \"Sun Leo\" (several words are joined by spaces)")
        ->required();
    command->footer(
        "Example: quillora-cli text planet_in_sign Sun Leo\n\n"
        "Exit status: 0 the paragraph was printed; 1 no paragraph has that key, or output that\n"
        "could not be written; 2 bad flags or arguments.");
  }

  int Run(std::ostream& out, std::ostream& err) const {
    std::string key;
    for (const std::string& word : keyWords) key += (key.empty() ? "" : " ") + word;
    const std::string_view paragraph = texts::Lookup(table, key);
    if (paragraph.empty()) {
      err << "quillora-cli: no paragraph \"" << key << "\" in table \"" << table
          << "\" (the texts command lists every key)\n";
      return kExitFailed;
    }
    out << paragraph << '\n';
    return kExitOk;
  }
};

struct PlacesCommand {
  CLI::App* command = nullptr;
  std::vector<std::string> words;

  void AddTo(CLI::App& app) {
    command = app.add_subcommand("places", "List the places of the offline place table that match a query, best first");
    command->add_option("query", words, "\"CITY[, REGION][, COUNTRY]\", as --place takes it")->required();
    command->footer(
        "Each match is one line: name, region, country, latitude and longitude (decimal degrees,\n"
        "north and east positive) and the time-zone id, separated by tabs.\n\n"
        "Exit status: 0 at least one match; 1 no match, or output that could not be written;\n"
        "2 bad flags or arguments.");
  }

  int Run(std::ostream& out, std::ostream& err) const {
    std::string query;
    for (const std::string& word : words) query += (query.empty() ? "" : " ") + word;
    const std::vector<const places::Place*> found = SearchPlaces(query);
    if (found.empty()) {
      err << "quillora-cli: no place \"" << query << "\" in the place table\n";
      return kExitFailed;
    }
    for (const places::Place* p : found) {
      char coordinates[64];
      std::snprintf(coordinates, sizeof coordinates, "%.10g\t%.10g", p->latitude, p->longitude);
      out << p->name << '\t' << p->region << '\t' << Countries().Name(p->countryCode) << '\t' << coordinates << '\t'
          << p->zoneId << '\n';
    }
    return kExitOk;
  }
};

int RunTexts(std::ostream& out) {
  for (const texts::Entry& e : texts::AllEntries())
    out << e.table << '\t' << e.key << '\t' << texts::CodePointCount(e.text) << '\n';
  return kExitOk;
}

int RunZones(std::ostream& out) {
  for (int i = 0; i < kZoneCount; ++i) out << i << '\t' << ZoneTable[static_cast<std::size_t>(i)].text << '\n';
  return kExitOk;
}

int RunCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  CLI::App app{"Quillora's command-line companion: charts, readings and reports from birth records.",
               "quillora-cli"};
  app.footer(kFooter);
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("quillora-cli ") + kVersion, "Print the version and exit");
  ChartCommand chart;
  chart.AddTo(app);
  ReportCommand report;
  report.AddTo(app);
  TextCommand text;
  text.AddTo(app);
  CLI::App* texts = app.add_subcommand("texts", "List every paragraph's table, key and length in characters");
  CLI::App* zones = app.add_subcommand("zones", "List the time zones with their list positions");
  PlacesCommand placesCommand;
  placesCommand.AddTo(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, out, err);
    return code == 0 ? kExitOk : kExitUsage;
  }
  if (chart.command->parsed()) return chart.Run(in, out, err);
  if (report.command->parsed()) return report.Run(in, out, err);
  if (text.command->parsed()) return text.Run(out, err);
  if (texts->parsed()) return RunTexts(out);
  if (zones->parsed()) return RunZones(out);
  if (placesCommand.command->parsed()) return placesCommand.Run(out, err);
  return kExitUsage;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  const int status = RunCommand(argc, argv, in, out, err);
  // A full disk or a closed pipe must not pass for success.
  out.flush();
  if (!out) {
    err << "quillora-cli: cannot write to standard output\n";
    return status == kExitOk ? kExitFailed : status;
  }
  return status;
}

}  // namespace quillora::cli
