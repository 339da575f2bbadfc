// quillora-cli report: the long-form report of one record given by flags, to
// standard output or a file, or of JSON-lines records, one file each.
#include "atomic_file/atomic_file.h"
#include "cli/answer_writer.h"
#include "cli/command.h"
#include "cli/record_flags.h"

namespace quillora::cli {

namespace {

class ReportCommand : public Command {
 public:
  // Registers the `report` subcommand and its options; Run then chooses batch mode (--jsonl) or
  // one record given by flags.
  explicit ReportCommand(CLI::App& app) {
    command_ = app.add_subcommand("report", "Write the long-form report of a birth record");
    flags_.AddTo(*command_);
    // IsMember limits the value to these three, so Run's mapping needs no other case.
    command_->add_option("--format", format_, "html, text or json (the reading as one JSON object; default html)")
        ->check(CLI::IsMember({"html", "text", "json"}));
    // The option pointers let Run ask count(), telling an option given at all from one left empty.
    outputOption_ =
        command_->add_option("--output", output_, "Write to FILE instead of standard output (- or /dev/stdout for standard output); through a link, the file it points at")
            ->type_name("FILE");
    command_->add_flag("--jsonl", jsonl_,
                       "Read records as JSON lines on standard input; write one report file per record into --dir");
    dirOption_ = command_
                     ->add_option("--dir", dir_,
                                  "With --jsonl: the folder for the report files (created if missing); a name "
                                  "already taken there is never replaced: the report gets the next free one, "
                                  "NAME-2.html")
                     ->type_name("FOLDER");
    command_->footer(std::string(kJsonlHelp) +
                     "Each report file is named by its line number and the record's name, and each line\n"
                     "is answered on standard output with {\"file\": PATH} or {\"error\": MESSAGE}.\n\n" +
                     kFooter);
  }

  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    // Runs before either mode, so a removed flag is refused even with --jsonl.
    if (const std::string removed = flags_.Prepare(io.err); !removed.empty()) return UsageError(io.err, removed);
    const ReportFormat reportFormat =
        format_ == "text" ? ReportFormat::Text : format_ == "json" ? ReportFormat::Json : ReportFormat::Html;
    // Conflicting options are refused before any standard input is read; an explicitly empty --dir
    // counts as missing.
    if (jsonl_) {
      if (flags_.AnyGiven())
        return UsageError(io.err, "--jsonl reads the records from standard input; give no record flags");
      if (outputOption_->count() > 0)
        return UsageError(io.err, "--jsonl writes one file per record into --dir; --output does not apply");
      if (dir_.empty()) return UsageError(io.err, "--jsonl needs --dir FOLDER for the report files");
      // The position source from the flags applies to every line of the batch.
      return BatchStatus(RunReportBatch(io.in, io.out, dir_, reportFormat, flags_.Source()), io.err);
    }
    // --dir alone, without --jsonl, is refused rather than ignored.
    if (dirOption_->count() > 0) return UsageError(io.err, "--dir applies only with --jsonl; use --output FILE");
    int status = kExitOk;
    const places::Place* place = nullptr;
    // On failure ReadingFromFlags has already printed the reason and set `status`, which is
    // returned as is.
    const std::optional<Reading> reading = ReadingFromFlags(flags_, io.err, status, &place);
    if (!reading) return status;
    // Unlike RenderReport's JSON branch, this one passes the place looked up, so the single-record
    // JSON includes it.
    return WriteOutput(reportFormat == ReportFormat::Json ? ReadingJson(*reading, place) + "\n"
                                                          : RenderReport(*reading, reportFormat),
                       io);
  }

 private:
  // Standard output, or the --output file written whole or not at all.
  int WriteOutput(const std::string& text, Streams& io) const {
    // No --output, or one naming standard output, writes to io.out.
    if (output_.empty() || files::NamesStandardOutput(output_)) {
      io.out << text;
      return kExitOk;
    }
    // ReplaceFile reports failure as a non-empty reason, turned into an error status by Complain.
    if (const std::string reason = files::ReplaceFile(output_, text); !reason.empty())
      return Complain(io.err, "cannot write " + output_ + ": " + reason);
    return kExitOk;
  }

  CLI::App* command_ = nullptr;
  RecordFlags flags_;
  bool jsonl_ = false;
  std::string format_ = "html";
  std::string output_;
  std::string dir_;
  CLI::Option* outputOption_ = nullptr;
  CLI::Option* dirOption_ = nullptr;
};

}  // namespace

std::unique_ptr<Command> AddReportCommand(CLI::App& app) { return std::make_unique<ReportCommand>(app); }

}  // namespace quillora::cli
