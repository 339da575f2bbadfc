/*
 * Holds what every subcommand shares for speaking on standard error and settling its exit status.
 * Complain and UsageError both go through SayLine, so each message gets the "quillora-cli: "
 * prefix and passes through TerminalText before it reaches a terminal. UsageError adds the --help
 * hint and returns kExitUsage where Complain returns kExitFailed. SayWhenTheSkyHasNoDataFiles and
 * BatchStatus build on Complain, and kJsonlHelp is the record format text that chart and report
 * put in their help.
 */
#include "cli/command.h"

#include "core/astro/sky.h"

#include "cli/text_escape.h"

namespace quillora::cli {

// Defined once here and declared extern in command.h, so chart and report show one shared text;
// its two-space indents line the field names up in a fixed-width terminal, so edits should keep
// that alignment.
const char* const kJsonlHelp =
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
    "  \"position_source\"  optional: \"sky\" or \"classic\"; without it, the --positions value\n"
    "Unknown fields are ignored. Every input line gives exactly one output line, in input\n"
    "order, opening with \"line\" (its input line number) and the record's \"id\": the\n"
    "reading (with \"place\": {\"name\", \"region\", \"country\", \"latitude\", \"longitude\",\n"
    "\"time_zone\"} when looked up), or \"error\" with the input window's exact message for a\n"
    "refused record, or naming the line and the problem for a line that is no record.\n"
    "Each of the reading's \"bodies\" has \"near_sign_edge\": true when it lies within its\n"
    "stated accuracy of a sign boundary; \"ascendant_sign_span_minutes\": {\"earlier\": N,\n"
    "\"later\": M} says how many whole minutes the birth could move before the ascendant\n"
    "changes sign (240: at least 240); \"position_source\" says where the positions come\n"
    "from (\"ephemeris\": \"moshier\" when the Swiss Ephemeris' data files were not found).\n"
    "The ten bodies also have \"speed\" (degrees a day), \"retrograde\" (the longitude\n"
    "decreasing) and \"stationary\" (speed within 0.01 of zero); \"points\" holds the \"MC\"\n"
    "(the ascendant's fields) and the \"North Node\" (a body's); \"aspects\" lists the major\n"
    "aspects among the bodies, the ascendant and the MC, smallest orb first, as\n"
    "{\"a\": \"Sun\", \"b\": \"Moon\", \"aspect\": \"trine\", \"angle\": 120, \"orb\": 2.1333,\n"
    "\"applying\": true}, the orb in degrees.\n"
    "Blank lines are answered with \"error\": \"empty line\". Every field in and out is\n"
    "described in docs/quillora-cli.schema.json.\n";

// The line is filtered by TerminalText before it is written, because messages echo values the user
// typed or the input carried; one newline is added, so callers pass the line without its own.
void SayLine(std::ostream& err, std::string_view line) { err << TerminalText(line) << '\n'; }

// Returns kExitFailed, so a command can end with `return Complain(...)`, as the places command
// does for a missing match.
int Complain(std::ostream& err, std::string_view message) {
  SayLine(err, "quillora-cli: " + std::string(message));
  return kExitFailed;
}

// Reuses Complain for the prefix and filtering and drops its status, returning kExitUsage (2)
// instead of 1.
int UsageError(std::ostream& err, std::string_view message) {
  Complain(err, message);
  err << "Run with --help for more information.\n";
  return kExitUsage;
}

// Silent for classic positions and when the data files are found; only sky positions computed
// without them get the warning.
void SayWhenTheSkyHasNoDataFiles(PositionSource source, std::ostream& err) {
  if (source != PositionSource::Sky || SkyDataFilesFound()) return;
  Complain(err, "the Swiss Ephemeris data files were not found in " + EphemerisFolder() +
                    "; the sky positions come from the library's built-in Moshier theory, a little less exact");
}

// The failure text, if any, is printed here, but an output failure is not: a run of 10 records
// with 1 error line exits 1, as does a run that could not read its input or write its output; only
// a clean run exits 0.
int BatchStatus(const BatchSummary& summary, std::ostream& err) {
  if (!summary.failure.empty()) Complain(err, summary.failure);
  return summary.errors > 0 || summary.outputFailed || !summary.failure.empty() ? kExitFailed : kExitOk;
}

}  // namespace quillora::cli
