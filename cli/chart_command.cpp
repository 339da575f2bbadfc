// quillora-cli chart: the chart of one record given by flags, as a table or
// JSON, or of JSON-lines records as JSON lines.
#include "atomic_file/atomic_file.h"
#include "cli/answer_writer.h"
#include "cli/chart_picture_file.h"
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
    svgOption_ = command_->add_option("--svg", svg_, "Draw the record's wheel as an SVG picture into FILE (- for standard output)")
                     ->type_name("FILE");
    pngOption_ = command_->add_option("--png", png_, "Draw the record's wheel as a PNG picture into FILE")->type_name("FILE");
    sizeOption_ = command_->add_option("--size", side_, "With --svg or --png: the picture's width and height in pixels (default 1024)")
                      ->type_name("PIXELS")
                      ->check(CLI::Range(256, 8192).description(""));
    command_->footer(std::string(kJsonlHelp) + "\n" + kFooter);
  }

  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    if (const std::string removed = flags_.Prepare(io.err); !removed.empty()) return UsageError(io.err, removed);
    if (jsonl_) {
      if (flags_.AnyGiven())
        return UsageError(io.err, "--jsonl reads the records from standard input; give no record flags");
      if (svgOption_->count() + pngOption_->count() > 0)
        return UsageError(io.err, "--svg and --png draw the record given by flags, not --jsonl records");
      return BatchStatus(RunChartBatch(io.in, io.out, threads_, flags_.Source()), io.err);
    }
    const bool picture = svgOption_->count() + pngOption_->count() > 0;
    if (sizeOption_->count() > 0 && !picture) return UsageError(io.err, "--size applies only with --svg or --png");
    if (picture && json_) return UsageError(io.err, "--svg and --png print no JSON; leave out --json");
    if (pngOption_->count() > 0 && files::NamesStandardOutput(png_))
      return UsageError(io.err, "--png needs a file name: only --svg writes to standard output");
    int status = kExitOk;
    const places::Place* place = nullptr;
    const std::optional<Reading> reading = ReadingFromFlags(flags_, io.err, status, &place);
    if (!reading) return status;
    if (picture) return WritePictures(*reading, io);
    if (json_)
      io.out << ReadingJson(*reading, place) << '\n';
    else
      PrintChartTable(*reading, io.out);
    return kExitOk;
  }

 private:
  int WritePictures(const Reading& reading, Streams& io) const {
    const auto write = [&](const std::string& path, PictureKind kind) {
      const std::string bytes = WheelPictureBytes(reading, kind, side_);
      if (bytes.empty()) return Complain(io.err, "this quillora-cli was built without the windows and draws no pictures");
      if (files::NamesStandardOutput(path)) {
        io.out << bytes;
        return kExitOk;
      }
      if (const std::string reason = files::ReplaceFile(path, bytes); !reason.empty())
        return Complain(io.err, "cannot write " + path + ": " + reason);
      return kExitOk;
    };
    int status = kExitOk;
    if (svgOption_->count() > 0) status = std::max(status, write(svg_, PictureKind::Svg));
    if (pngOption_->count() > 0) status = std::max(status, write(png_, PictureKind::Png));
    return status;
  }

  CLI::App* command_ = nullptr;
  CLI::Option* svgOption_ = nullptr;
  CLI::Option* pngOption_ = nullptr;
  CLI::Option* sizeOption_ = nullptr;
  std::string svg_, png_;
  int side_ = 1024;
  RecordFlags flags_;
  bool jsonl_ = false;
  bool json_ = false;
  unsigned threads_ = 0;
};

}  // namespace

std::unique_ptr<Command> AddChartCommand(CLI::App& app) { return std::make_unique<ChartCommand>(app); }

}  // namespace quillora::cli
