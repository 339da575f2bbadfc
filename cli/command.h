#pragma once
// What every subcommand of quillora-cli shares: how it is added to the
// program's parser and run, and how it speaks on standard error.
#include <CLI/CLI.hpp>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

#include "cli/batch.h"
#include "cli/cli_app.h"

namespace quillora::cli {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// A subcommand: its flags are added to the parser when it is made; Run runs
// it once the command line is parsed and names it.
class Command {
 public:
  virtual ~Command() = default;
  virtual bool Chosen() const = 0;
  virtual int Run(Streams& io) = 0;
};

std::unique_ptr<Command> AddChartCommand(CLI::App& app);
std::unique_ptr<Command> AddReportCommand(CLI::App& app);
std::unique_ptr<Command> AddTextCommand(CLI::App& app);
std::unique_ptr<Command> AddTextsCommand(CLI::App& app);
std::unique_ptr<Command> AddZonesCommand(CLI::App& app);
std::unique_ptr<Command> AddPlacesCommand(CLI::App& app);

// "quillora-cli: MESSAGE" on standard error, the message shown as it may
// reach a terminal (whatever values it echoes). Returns kExitFailed.
int Complain(std::ostream& err, std::string_view message);
// The same for a usage error, with the hint to --help. Returns kExitUsage.
int UsageError(std::ostream& err, std::string_view message);
// A line for standard error as it stands but for what the terminal must not get.
void SayLine(std::ostream& err, std::string_view line);
// Sky positions without the data files come from the library's built-in
// theory: said once per run on standard error (and named in every JSON answer).
void SayWhenTheSkyHasNoDataFiles(PositionSource source, std::ostream& err);

// The status of a batch run; an output failure is reported once, by RunCli.
int BatchStatus(const BatchSummary& summary, std::ostream& err);

// The exit statuses, closing every command's help.
inline constexpr const char* kFooter =
    "Exit status: 0 success; 1 a record refused by the input checks, a place or zone that\n"
    "could not be settled, a JSON line answered with an error, input that could not be read\n"
    "or output that could not be written; 2 bad flags or arguments. Errors go to standard error.";

// The record format of --jsonl, in the help of chart and report.
extern const char* const kJsonlHelp;

}  // namespace quillora::cli
