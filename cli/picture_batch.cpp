/*
 * Draws each input record's chart as SVG, PNG or both into the folders given, and answers each
 * line with a JSON object naming the files it wrote. RunChartPictureBatch checks every folder
 * before reading any input, then hands AnswerLineByLine a callback that gets the reading through
 * WithReading, derives the file name with PictureFileStem, writes the pictures and only then the
 * answer. The stem map, the parsed record and the two paths live for the whole run and are shared
 * by every line.
 */
#include <cstdio>
#include <unordered_map>

#include "atomic_file/atomic_file.h"
#include "cli/answer_writer.h"
#include "cli/batch.h"
#include "cli/chart_picture_file.h"
#include "cli/line_answer.h"
#include "cli/line_reader.h"

namespace quillora::cli {

namespace {

// Only ASCII letters, digits, '-', '_' and '.'; any byte of another script makes the id unusable
// as a name.
bool PlainNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

}  // namespace

std::string PictureFileStem(long long lineNumber, std::string_view idJson) {
  constexpr std::size_t kMostIdChars = 100;
  std::string_view id;
  // The quotes are stripped without unescaping, so a backslash escape stays in and fails
  // PlainNameChar below.
  if (idJson.size() >= 2 && idJson.front() == '"' && idJson.back() == '"') {
    id = idJson.substr(1, idJson.size() - 2);
  } else if (!idJson.empty() && idJson.find_first_not_of("0123456789") == std::string_view::npos) {
    id = idJson;  // a whole number
  }
  // Anything that would not be the same plain file name on every system (a
  // slash, an escape, a hidden or option-like name) falls back to the line.
  bool plain = !id.empty() && id.size() <= kMostIdChars && id.front() != '.' && id.front() != '-';
  for (const char c : id) plain = plain && PlainNameChar(c);
  if (plain) return std::string(id);
  char number[32];
  std::snprintf(number, sizeof number, "%06lld", lineNumber);
  return number;
}

BatchSummary RunChartPictureBatch(std::istream& in, std::ostream& out, const PictureFolders& folders,
                                  PositionSource source) {
  BatchSummary summary;
  struct Kind {
    const std::string& folder;
    PictureKind kind;
    const char* key;
    const char* extension;
    const char* flag;
  };
  const Kind kinds[] = {{folders.svg, PictureKind::Svg, "\"svg\":", ".svg", "--svg-dir"},
                        {folders.png, PictureKind::Png, "\"png\":", ".png", "--png-dir"}};
  for (const Kind& k : kinds) {
    // A kind without a folder is neither prepared nor drawn.
    if (k.folder.empty()) continue;
    // A folder that cannot be used stops the run before any line is read; BatchStatus prints the
    // failure.
    if (const std::string reason = files::PrepareFolder(k.folder); !reason.empty()) {
      summary.failure = std::string("cannot use ") + k.flag + " " + k.folder + ": " + reason;
      return summary;
    }
  }
  // Two records of one run must not draw over each other's picture; a file
  // left by an earlier run is replaced, so a script can draw its set again.
  std::unordered_map<std::string, long long> stems;
  // Reused for every line; its id and place are reset below so a line that fails to parse does not
  // answer with the previous record's id.
  ParsedRecord record;
  std::string paths[2];
  return AnswerLineByLine(in, out, [&](std::string_view line, bool truncated, long long lineNumber,
                                       std::size_t maxBytes, JsonWriter& w) {
    record.id.clear();
    record.place = nullptr;
    const std::string error =
        WithReading(line, truncated, lineNumber, maxBytes, source, record, [&](const Reading& reading) {
          const std::string stem = PictureFileStem(lineNumber, record.id);
          if (const auto [at, fresh] = stems.emplace(stem, lineNumber); !fresh)
            return LinePrefix(lineNumber) + "its picture " + stem + " was drawn for line " +
                   std::to_string(at->second) + "; give each record its own \"id\"";
          for (int i = 0; i < 2; ++i) {
            const Kind& k = kinds[i];
            paths[i].clear();
            if (k.folder.empty()) continue;
            paths[i] = (k.folder.back() == '/' ? k.folder : k.folder + "/") + stem + k.extension;
            // When the SVG is written and the PNG fails, the SVG stays and the line is answered
            // with an error.
            if (const std::string reason = files::ReplaceFile(paths[i], WheelPictureBytes(reading, k.kind, folders.side));
                !reason.empty())
              return LinePrefix(lineNumber) + "cannot write " + paths[i] + ": " + reason;
          }
          WriteAnswerOpening(w, lineNumber, record);
          for (int i = 0; i < 2; ++i) {
            if (paths[i].empty()) continue;
            // Each path pair ends with a comma because the reading's fields follow in the same
            // object.
            w.Key(kinds[i].key);
            w.String(paths[i]);
            w.Put(',');
          }
          WriteReadingFields(w, reading);
          return std::string();
        });
    // False tells AnswerLineByLine the line was no error.
    if (error.empty()) return false;
    record.place = nullptr;  // an error answer names the line and the record only
    WriteAnswerOpening(w, lineNumber, record);
    WriteErrorField(w, error);
    return true;
  });
}

}  // namespace quillora::cli
