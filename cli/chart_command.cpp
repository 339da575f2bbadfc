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

// Shown both when this build cannot draw (DrawsPictures is false) and when WheelPictureBytes
// returns no bytes.
constexpr const char* kNoPictures = "this quillora-cli was built without the windows and draws no pictures";

// Built by AddChartCommand. The constructor binds each flag to a member. Run then takes one of
// four paths: the plain JSON-lines batch, the batch that also draws into folders, pictures of the
// record given by flags, or that record printed as a table or as JSON.
class ChartCommand : public Command {
 public:
  explicit ChartCommand(CLI::App& app) {
    command_ = app.add_subcommand(
        "chart", "Print the chart of one birth record as a table, or of JSON-lines records as JSON lines");
    flags_.AddTo(*command_);
    command_->add_flag("--jsonl", jsonl_,
                       "Read records as JSON lines on standard input; print one JSON object per line");
    // The parser itself rejects --json given together with --jsonl; Run separately rejects --json
    // given with a picture.
    command_
        ->add_flag("--json", json_, "Print the record given by flags as one JSON object (the fields of a JSON line)")
        ->excludes("--jsonl");
    // With 0, which is the default, RunChartBatch uses one thread per hardware core, or 1 when the
    // core count is unknown.
    command_->add_option("--threads", threads_, "With --jsonl: worker threads, 0 for one per core (default)")
        ->check(CLI::Range(0, 256).description(""));
    svgOption_ = command_->add_option("--svg", svg_, "Draw the record's wheel as an SVG picture into FILE (- for standard output)")
                     ->type_name("FILE");
    pngOption_ = command_->add_option("--png", png_, "Draw the record's wheel as a PNG picture into FILE")->type_name("FILE");
    svgDirOption_ = command_
                        ->add_option("--svg-dir", folders_.svg,
                                     "With --jsonl: also draw each record's wheel as an SVG picture into FOLDER "
                                     "(created if missing), named by the record's \"id\" or line number")
                        ->type_name("FOLDER");
    pngDirOption_ = command_->add_option("--png-dir", folders_.png, "With --jsonl: the same as PNG pictures")
                        ->type_name("FOLDER");
    // side_ stays 1024 unless this option is given. Run rejects --size when no picture is being
    // drawn, so the value is never ignored without a message.
    sizeOption_ = command_->add_option("--size", side_, "With --svg, --png, --svg-dir or --png-dir: the picture's width and height in pixels (default 1024)")
                      ->type_name("PIXELS")
                      ->check(CLI::Range(256, 8192).description(""));
    command_->footer(std::string(kJsonlHelp) +
                     "With --svg-dir or --png-dir, the records are answered one at a time, each answer\n"
                     "once its pictures are written and naming them in \"svg\" and \"png\". A picture is\n"
                     "named by the record's \"id\" where that is a plain file name (letters, digits, '.',\n"
                     "'-', '_'), else by its line number (000042.svg); a file of that name from an\n"
                     "earlier run is replaced, and two records of one run naming the same picture make\n"
                     "the second an error.\n\n" +
                     kFooter);
  }

  bool Chosen() const override { return command_->parsed(); }

  int Run(Streams& io) override {
    // Prepare runs before anything else. A non-empty result is the usage error to report.
    if (const std::string removed = flags_.Prepare(io.err); !removed.empty()) return UsageError(io.err, removed);
    if (jsonl_) {
      if (flags_.AnyGiven())
        return UsageError(io.err, "--jsonl reads the records from standard input; give no record flags");
      // The option counts are checked, not the strings, so a flag given an empty FILE still counts
      // as given.
      if (svgOption_->count() + pngOption_->count() > 0)
        return UsageError(io.err,
                          "--svg and --png draw the record given by flags; for --jsonl records use --svg-dir or --png-dir");
      if (svgDirOption_->count() + pngDirOption_->count() == 0) {
        if (sizeOption_->count() > 0) return UsageError(io.err, "--size applies only with --svg-dir or --png-dir");
        return BatchStatus(RunChartBatch(io.in, io.out, threads_, flags_.Source()), io.err);
      }
      // The build is checked before folders_.side is set. Unlike RunChartBatch, the folder batch
      // is not given threads_.
      if (!DrawsPictures()) return Complain(io.err, kNoPictures);
      folders_.side = side_;
      return BatchStatus(RunChartPictureBatch(io.in, io.out, folders_, flags_.Source()), io.err);
    }
    if (svgDirOption_->count() + pngDirOption_->count() > 0)
      return UsageError(io.err, "--svg-dir and --png-dir draw --jsonl records; use --svg FILE or --png FILE");
    const bool picture = svgOption_->count() + pngOption_->count() > 0;
    if (sizeOption_->count() > 0 && !picture) return UsageError(io.err, "--size applies only with --svg or --png");
    if (picture && json_) return UsageError(io.err, "--svg and --png print no JSON; leave out --json");
    // PNG bytes go only to a named file; only SVG may go to standard output.
    if (pngOption_->count() > 0 && files::NamesStandardOutput(png_))
      return UsageError(io.err, "--png needs a file name: only --svg writes to standard output");
    int status = kExitOk;
    const places::Place* place = nullptr;
    // ReadingFromFlags reports its exit code through `status` and fills in `place`. When it
    // returns nothing, that status is returned unchanged.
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
  // Writes each picture that was asked for. Each result is folded in with max, so a failure with
  // the SVG still lets the PNG be tried, and the larger of the two statuses is returned.
  int WritePictures(const Reading& reading, Streams& io) const {
    const auto write = [&](const std::string& path, PictureKind kind) {
      const std::string bytes = WheelPictureBytes(reading, kind, side_);
      if (bytes.empty()) return Complain(io.err, kNoPictures);
      if (files::NamesStandardOutput(path)) {
        io.out << bytes;
        return kExitOk;
      }
      // ReplaceFile returns an empty reason on success.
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
  CLI::Option* svgDirOption_ = nullptr;
  CLI::Option* pngDirOption_ = nullptr;
  std::string svg_, png_;
  PictureFolders folders_;
  // Only the folder path copies side_ into folders_.side; WritePictures reads side_ directly.
  int side_ = 1024;
  RecordFlags flags_;
  bool jsonl_ = false;
  bool json_ = false;
  unsigned threads_ = 0;
};

}  // namespace

std::unique_ptr<Command> AddChartCommand(CLI::App& app) { return std::make_unique<ChartCommand>(app); }

}  // namespace quillora::cli
