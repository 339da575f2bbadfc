// quillora-cli places: the matches of the offline place table, best first.
#include <cstdio>

#include "core/places/countries.h"
#include "cli/birth_place.h"
#include "cli/command.h"
#include "cli/text_escape.h"

namespace quillora::cli {

namespace {

class PlacesCommand : public Command {
 public:
  explicit PlacesCommand(CLI::App& app) {
    command_ = app.add_subcommand("places", "List the places of the offline place table that match a query, best first");
    command_->add_option("query", words_, "\"CITY[, REGION][, COUNTRY]\", as --place takes it")->required();
    command_->footer(
        "Each match is one line: name, region, country, latitude and longitude (decimal degrees,\n"
        "north and east positive) and the time-zone id, separated by tabs.\n\n"
        "Exit status: 0 at least one match; 1 no match, or output that could not be written;\n"
        "2 bad flags or arguments.");
  }

  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    std::string query;
    for (const std::string& word : words_) query += (query.empty() ? "" : " ") + word;
    const std::vector<const places::Place*> found = SearchPlaces(query);
    if (found.empty()) return Complain(io.err, "no place \"" + query + "\" in the place table");
    for (const places::Place* p : found) {
      char coordinates[64];
      std::snprintf(coordinates, sizeof coordinates, "%.10g\t%.10g", p->latitude, p->longitude);
      io.out << TerminalText(p->name) << '\t' << TerminalText(p->region) << '\t'
             << TerminalText(places::Countries().Name(p->countryCode)) << '\t' << coordinates << '\t'
             << TerminalText(p->zoneId) << '\n';
    }
    return kExitOk;
  }

 private:
  CLI::App* command_ = nullptr;
  std::vector<std::string> words_;
};

}  // namespace

std::unique_ptr<Command> AddPlacesCommand(CLI::App& app) { return std::make_unique<PlacesCommand>(app); }

}  // namespace quillora::cli
