#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "core/common/version.h"

namespace quillora::cli {

namespace {

// The parser's complaint in the companion's own voice: a command it does not
// know named as such, and the rest starting in lower case as every other
// message does.
std::string ParserMessage(const CLI::App& app, const CLI::ParseError& e, int argc, const char* const* argv) {
  if (dynamic_cast<const CLI::RequiredError*>(&e) && app.get_subcommands().empty()) {
    std::string known;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
      known += (known.empty() ? "" : ", ") + command->get_name();
    if (argc > 1 && argv[1][0] != '-')
      return "unknown command \"" + std::string(argv[1]) + "\" (the commands: " + known + ")";
    return "no command given (the commands: " + known + ")";
  }
  std::string message = e.what();
  if (message.size() > 1 && message[0] >= 'A' && message[0] <= 'Z' && !(message[1] >= 'A' && message[1] <= 'Z'))
    message[0] = static_cast<char>(message[0] - 'A' + 'a');
  return message;
}

int RunCommand(int argc, const char* const* argv, Streams& io) {
  CLI::App app{"Quillora's command-line companion: charts, readings and reports from birth records.",
               "quillora-cli"};
  app.footer(kFooter);
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("quillora-cli ") + kVersion, "Print the version and exit");
  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(AddChartCommand(app));
  commands.push_back(AddReportCommand(app));
  commands.push_back(AddTextCommand(app));
  commands.push_back(AddTextsCommand(app));
  commands.push_back(AddZonesCommand(app));
  commands.push_back(AddPlacesCommand(app));

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and the version are the parser's to print; its errors echo what
    // was typed, and go out as every other message does.
    if (e.get_exit_code() == 0) return app.exit(e, io.out, io.err), kExitOk;
    return UsageError(io.err, ParserMessage(app, e, argc, argv));
  }
  for (const std::unique_ptr<Command>& command : commands)
    if (command->Chosen()) return command->Run(io);
  return kExitUsage;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  Streams io{in, out, err};
  const int status = RunCommand(argc, argv, io);
  // A full disk or a closed pipe must not pass for success.
  out.flush();
  if (!out) {
    Complain(err, "cannot write to standard output");
    return status == kExitOk ? kExitFailed : status;
  }
  return status;
}

}  // namespace quillora::cli
