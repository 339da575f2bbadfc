#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <vector>

#include "cli/batch.h"
#include "cli/chart_table.h"
#include "core/texts/texts.h"
#include "core/entry/zones.h"
#include "core/reading/reading.h"

namespace quillora::cli {

namespace {

constexpr const char* kFooter =
    "Exit status: 0 success; 1 a record refused by the input checks, a JSON line answered\n"
    "with an error, or output that could not be written; 2 bad flags or arguments.";

constexpr const char* kJsonlHelp =
    "With --jsonl, each line of standard input is one birth record, a JSON object with\n"
    "  \"name\", \"city\", \"state\", \"country\"   texts\n"
    "  \"month\" 1-12, \"day\" 1-31, \"year\" 1900-2050, \"hour\" 0-23, \"minute\" 0-59\n"
    "  \"zone\"                             list position 0-70 (see the zones command)\n"
    "  \"lon_deg\", \"lon_min\", \"lat_deg\", \"lat_min\"\n"
    "                                     whole numbers, or texts as typed into the boxes\n"
    "  \"east\", \"south\", \"dst\"             true or false\n"
    "  \"frame\"                            optional: \"j2000\" or \"date\", as --frame\n"
    "Every other field is required; unknown fields are ignored. Blank lines are skipped and\n"
    "give no output line; every other line gives exactly one output line, in input\n"
    "order: the reading, or {\"error\": ...} with the input window's exact message for\n"
    "a refused record, or naming the line and the problem for a line that is no record.\n";

// The flags of one birth record, shared by `chart` and `report`.
struct RecordFlags {
  std::string name, city, state, country, zone, lon, lat;
  std::string frame = "j2000";
  int month = 0, day = 0, year = 0, hour = 0, minute = 0;
  bool dst = false;
  std::vector<CLI::Option*> required;
  std::vector<CLI::Option*> all;
  CLI::Option* lonOption = nullptr;
  CLI::Option* latOption = nullptr;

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
    add(command.add_option("--zone", zone,
                           "Time zone: list position 0-70 or the exact list text, e.g. "
                           "\"Eastern Standard Time,EST,5.0\" (see the zones command)"),
        true);
    lonOption = add(command.add_option("--lon", lon, "Longitude DEG:MIN followed by E or W, e.g. 74:0W"), false);
    latOption = add(command.add_option("--lat", lat, "Latitude DEG:MIN followed by N or S, e.g. 40:43N"), false);
    add(command.add_flag("--dst", dst, "Daylight saving time was in force"), false);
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

  // The window contents these flags stand for, or a usage error.
  std::optional<InputForm> ToForm(std::string& error) const {
    for (const CLI::Option* o : required) {
      if (o->count() == 0) {
        error = o->get_name() + " is required";
        return std::nullopt;
      }
    }
    InputForm form;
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
    form.zonePosition = ParseZone(zone);
    if (form.zonePosition < 0) {
      error = "--zone: \"" + zone + "\" is neither a list position 0-70 nor a zone list text (see the zones command)";
      return std::nullopt;
    }
    // An omitted coordinate leaves its boxes empty, which the input checks refuse.
    if (lonOption->count() > 0) {
      const auto c = ParseCoordinate(lon, 'E', 'W');
      if (!c) {
        error = "--lon: expected DEG:MIN followed by E or W, e.g. 74:0W, not \"" + lon + "\"";
        return std::nullopt;
      }
      form.lonDeg = c->degrees;
      form.lonMin = c->minutes;
      form.east = c->positive;
    }
    if (latOption->count() > 0) {
      const auto c = ParseCoordinate(lat, 'S', 'N');
      if (!c) {
        error = "--lat: expected DEG:MIN followed by N or S, e.g. 40:43N, not \"" + lat + "\"";
        return std::nullopt;
      }
      form.latDeg = c->degrees;
      form.latMin = c->minutes;
      form.south = c->positive;
    }
    return form;
  }
};

// An output failure is reported once, by RunCli.
int BatchStatus(const BatchSummary& summary) {
  return summary.errors > 0 || summary.outputFailed ? kExitFailed : kExitOk;
}

int UsageError(std::ostream& err, const std::string& message) {
  err << "quillora-cli: " << message << "\nRun with --help for more information.\n";
  return kExitUsage;
}

// Runs the reading of one flag record; prints the refusal message if any.
std::optional<Reading> ReadingFromFlags(const RecordFlags& flags, std::ostream& err, int& status) {
  std::string error;
  const std::optional<InputForm> form = flags.ToForm(error);
  if (!form) {
    status = UsageError(err, error);
    return std::nullopt;
  }
  ReadingOutcome outcome = Reading_Driver(*form, {}, flags.Frame());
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

int RunCommand(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  CLI::App app{"Quillora's command-line companion: charts, readings and reports from birth records.",
               "quillora-cli"};
  app.footer(kFooter);
  app.require_subcommand(1);

  RecordFlags chartFlags;
  bool chartJsonl = false;
  CLI::App* chart = app.add_subcommand(
      "chart", "Print the chart of one birth record as a table, or of JSON-lines records as JSON lines");
  chartFlags.AddTo(*chart);
  chart->add_flag("--jsonl", chartJsonl, "Read records as JSON lines on standard input; print one JSON object per line");
  unsigned threads = 0;
  chart->add_option("--threads", threads, "With --jsonl: worker threads, 0 for one per core (default)")
      ->check(CLI::Range(0, 256).description(""));
  chart->footer(std::string(kJsonlHelp) + "\n" + kFooter);

  RecordFlags reportFlags;
  bool reportJsonl = false;
  std::string format = "html";
  std::string output;
  std::string dir;
  CLI::App* report = app.add_subcommand("report", "Write the long-form report of a birth record");
  reportFlags.AddTo(*report);
  report->add_option("--format", format, "html or text (default html)")->check(CLI::IsMember({"html", "text"}));
  CLI::Option* outputOption =
      report->add_option("--output", output, "Write to FILE instead of standard output")->type_name("FILE");
  report->add_flag("--jsonl", reportJsonl,
                   "Read records as JSON lines on standard input; write one report file per record into --dir");
  CLI::Option* dirOption =
      report->add_option("--dir", dir, "With --jsonl: the folder for the report files (created if missing)")
          ->type_name("FOLDER");
  report->footer(std::string(kJsonlHelp) +
                 "Each report file is named by its line number and the record's name, and each line\n"
                 "is answered on standard output with {\"file\": PATH} or {\"error\": MESSAGE}.\n\n" +
                 kFooter);

  std::string table;
  std::vector<std::string> keyWords;
  CLI::App* text = app.add_subcommand("text", "Print one interpretation paragraph by its table and key");
  text->add_option("table", table, "midheaven, houses, planets, planet_in_sign or keywords")->required();
  text->add_option("key", keyWords, "e.g. Capricorn, 7, Sun, \"Sun Leo\" (several words are joined by spaces)")
      ->required();
  text->footer(
      "Example: quillora-cli text planet_in_sign Sun Leo\n\n"
      "Exit status: 0 the paragraph was printed; 1 no paragraph has that key, or output that\n"
      "could not be written; 2 bad flags or arguments.");

  CLI::App* textsCommand = app.add_subcommand("texts", "List every paragraph's table, key and length in characters");
  CLI::App* zones = app.add_subcommand("zones", "List the time zones with their list positions");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, out, err);
    return code == 0 ? kExitOk : kExitUsage;
  }

  if (chart->parsed()) {
    if (chartJsonl) {
      if (chartFlags.AnyGiven()) return UsageError(err, "--jsonl reads the records from standard input; give no record flags");
      return BatchStatus(RunChartBatch(in, out, threads, chartFlags.Frame()));
    }
    int status = kExitOk;
    const std::optional<Reading> reading = ReadingFromFlags(chartFlags, err, status);
    if (!reading) return status;
    PrintChartTable(*reading, out);
    return kExitOk;
  }

  if (report->parsed()) {
    const ReportFormat reportFormat = format == "text" ? ReportFormat::Text : ReportFormat::Html;
    if (reportJsonl) {
      if (reportFlags.AnyGiven()) return UsageError(err, "--jsonl reads the records from standard input; give no record flags");
      if (outputOption->count() > 0) return UsageError(err, "--jsonl writes one file per record into --dir; --output does not apply");
      if (dir.empty()) return UsageError(err, "--jsonl needs --dir FOLDER for the report files");
      return BatchStatus(RunReportBatch(in, out, dir, reportFormat, reportFlags.Frame()));
    }
    if (dirOption->count() > 0) return UsageError(err, "--dir applies only with --jsonl; use --output FILE");
    int status = kExitOk;
    const std::optional<Reading> reading = ReadingFromFlags(reportFlags, err, status);
    if (!reading) return status;
    const std::string rendered = RenderReport(*reading, reportFormat);
    if (output.empty()) {
      out << rendered;
      return kExitOk;
    }
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << rendered;
    file.close();
    if (!file) {
      err << "quillora-cli: cannot write " << output << '\n';
      return kExitFailed;
    }
    return kExitOk;
  }

  if (text->parsed()) {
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

  if (textsCommand->parsed()) {
    for (const texts::Entry& e : texts::AllEntries())
      out << e.table << '\t' << e.key << '\t' << texts::CodePointCount(e.text) << '\n';
    return kExitOk;
  }

  if (zones->parsed()) {
    for (int i = 0; i < kZoneCount; ++i) out << i << '\t' << ZoneTable[static_cast<std::size_t>(i)].text << '\n';
    return kExitOk;
  }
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
