// quillora-cli places: the matches of the offline place table, best first.
#include <cstdio>

#include "cli/birth_place.h"
#include "cli/command.h"
#include "cli/text_escape.h"
#include "platform/place_table.h"

namespace quillora::cli {

namespace {

// Its option is registered when made; the parser fills words_, and Run uses them only after Chosen
// says the command was named.
class PlacesCommand : public Command {
 public:
  explicit PlacesCommand(CLI::App& app) {
    command_ = app.add_subcommand("places", "List the places of the offline place table that match a query, best first");
    // Takes every remaining word, so an unquoted New York arrives as two words, joined again by
    // single spaces in Run.
    command_->add_option("query", words_, "\"CITY[, REGION][, COUNTRY]\", as --place takes it")->required();
    command_->footer(
        "Each match is one line: name, region, country, latitude and longitude (decimal degrees,\n"
        "north and east positive), the time-zone id, the population (0 when not known) and the\n"
        "name that matched the query (the place's own, or another such as \"München\"), separated\n"
        "by tabs.\n\n"
        "Exit status: 0 at least one match; 1 no match, or output that could not be written;\n"
        "2 bad flags or arguments.");
  }

  // True only when this subcommand was named on the command line.
  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    std::string query;
    for (const std::string& word : words_) query += (query.empty() ? "" : " ") + word;
    const std::vector<places::PlaceMatch> found = SearchPlaces(query);
    // A problem with the place table outranks an empty result: it is reported and the run exits 1,
    // even though the search already ran.
    if (const std::string& problem = platform::PlaceTableProblem(); !problem.empty()) return Complain(io.err, problem);
    // No match is exit status 1, as the footer states.
    if (found.empty()) return Complain(io.err, "no place \"" + query + "\" in the place table");
    for (const places::PlaceMatch& m : found) {
      const places::Place* p = m.place;
      char coordinates[64];
      // Up to ten significant digits without trailing zeros, so 40.4168 prints as 40.4168.
      std::snprintf(coordinates, sizeof coordinates, "%.10g\t%.10g", p->latitude, p->longitude);
      // Every text field passes through TerminalText; the numbers are written as they are.
      io.out << TerminalText(p->name) << '\t' << TerminalText(p->region) << '\t'
             << TerminalText(places::Countries().Name(p->countryCode)) << '\t' << coordinates << '\t'
             << TerminalText(p->zoneId) << '\t' << p->population << '\t'
             << TerminalText(m.otherName.empty() ? p->name : m.otherName) << '\n';
    }
    // A write failure here still surfaces: RunCli flushes the output and turns a failed stream
    // into exit status 1.
    return kExitOk;
  }

 private:
  CLI::App* command_ = nullptr;
  std::vector<std::string> words_;
};

}  // namespace

std::unique_ptr<Command> AddPlacesCommand(CLI::App& app) { return std::make_unique<PlacesCommand>(app); }

}  // namespace quillora::cli
