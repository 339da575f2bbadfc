// quillora-cli chart: the chart of one record given by flags, as a table or
// JSON, or of JSON-lines records as JSON lines.
#include "cli/answer_writer.h"
#include "cli/chart_table.h"
#include "cli/command.h"
#include "cli/record_flags.h"

namespace quillora::cli {

namespace {

class ChartCommand : public Command {
 public:
  explicit ChartCommand(CLI::App& app) {
    command_ = app.add_subcommand(
        "chart", "Print the chart of one birth record as a table, or of JSON-lines records as JSON lines");
    flags_.AddTo(*command_);
    command_->add_flag("--jsonl", jsonl_,
                       "Read records as JSON lines on standard input; print one JSON object per line");
    command_
        ->add_flag("--json", json_, "Print the record given by flags as one JSON object (the fields of a JSON line)")
        ->excludes("--jsonl");
    command_->add_option("--threads", threads_, "With --jsonl: worker threads, 0 for one per core (default)")
        ->check(CLI::Range(0, 256).description(""));
    command_->footer(std::string(kJsonlHelp) + "\n" + kFooter);
  }

  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    if (const std::string removed = flags_.Prepare(io.err); !removed.empty()) return UsageError(io.err, removed);
    if (jsonl_) {
      if (flags_.AnyGiven())
        return UsageError(io.err, "--jsonl reads the records from standard input; give no record flags");
      return BatchStatus(RunChartBatch(io.in, io.out, threads_, flags_.Source()), io.err);
    }
    int status = kExitOk;
    const places::Place* place = nullptr;
    const std::optional<Reading> reading = ReadingFromFlags(flags_, io.err, status, &place);
    if (!reading) return status;
    if (json_)
      io.out << ReadingJson(*reading, place) << '\n';
    else
      PrintChartTable(*reading, io.out);
    return kExitOk;
  }

 private:
  CLI::App* command_ = nullptr;
  RecordFlags flags_;
  bool jsonl_ = false;
  bool json_ = false;
  unsigned threads_ = 0;
};

}  // namespace

std::unique_ptr<Command> AddChartCommand(CLI::App& app) { return std::make_unique<ChartCommand>(app); }

}  // namespace quillora::cli
