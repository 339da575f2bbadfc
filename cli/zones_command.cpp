// quillora-cli zones: the zone list with the positions records give.
#include "cli/command.h"
#include "core/entry/zones.h"

namespace quillora::cli {

namespace {

class ZonesCommand : public Command {
 public:
  explicit ZonesCommand(CLI::App& app)
      : command_(app.add_subcommand("zones", "List the time zones with their list positions")) {}

  // True only when this subcommand was named on the command line.
  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    // Prints index i and the zone's text, one line per zone from 0 to kZoneCount-1; i is the
    // position a record uses to name that zone.
    for (int i = 0; i < kZoneCount; ++i) io.out << i << '\t' << ZoneTable[static_cast<std::size_t>(i)].text << '\n';
    return kExitOk;
  }

 private:
  CLI::App* command_;
};

}  // namespace

std::unique_ptr<Command> AddZonesCommand(CLI::App& app) { return std::make_unique<ZonesCommand>(app); }

}  // namespace quillora::cli
