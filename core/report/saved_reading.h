#pragma once
// The saved-reading file: the birth data of one reading as 17 shifted text
// lines, so that opening it fills the input window and computes the reading
// anew. Program text is UTF-8; the file holds Windows-1252 bytes, converted
// here at the file's edge.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/saved_text_codec.h"
#include "core/entry/input_validation.h"
#include "core/reading/reading.h"

namespace quillora {

inline constexpr int kSavedLineCount = 17;
// Larger files are refused unread: a real saved reading is a few hundred bytes.
inline constexpr std::size_t kSavedFileMaxBytes = 64 * 1024;

// True when a saved file of this reading would lose characters of its texts
// (name and place names).
bool ReadingLosesCharacters(const Reading& reading);

// The 17 field texts before encoding: trimmed, numbers in plain decimal,
// flags as "True"/"False", line 7 the zone list position.
using SavedLines = std::array<std::string, kSavedLineCount>;
SavedLines SavedReadingFields(const BirthData& birth, int zonePosition);

// The whole file: each field encoded and followed by CR LF.
std::string SavedReadingBytes(const Reading& reading);

// The decoded texts of a file's bytes. A line ends at LF, with an optional CR
// before it; missing lines are empty and lines after the 17th are ignored.
SavedLines ParseSavedReading(std::string_view bytes);

enum class SavedFileStatus {
  Ok,
  CannotOpen,      // missing, no permission, or the read failed
  NotRegularFile,  // a folder, device or pipe
  TooLarge,        // over kSavedFileMaxBytes
  CannotWrite,     // the new content could not be written beside the target
  CannotReplace,   // the written content could not take the target's place
};

struct SavedFileContents {
  SavedFileStatus status = SavedFileStatus::CannotOpen;
  SavedLines lines;  // decoded; all empty unless status is Ok
};

// Reads a saved reading, never more than kSavedFileMaxBytes + 1 bytes.
SavedFileContents ReadSavedReadingFile(const std::filesystem::path& path);

// Writes the reading's file. The old file is replaced in one step (written
// beside it, flushed to disk, renamed over it), so a failed save leaves the
// previous file as it was.
SavedFileStatus WriteSavedReadingFile(const std::filesystem::path& path, const Reading& reading);

// The open command's extension check: the last three characters must be
// exactly "qlr", letter case included.
bool HasSavedReadingExtension(std::string_view path);

// Puts decoded lines into the input window's form. A field that does not fit
// its control (month or zone outside the list, a day, year, hour or minute
// that is not an entry of its list) leaves that control as it was.
void ApplySavedReading(const SavedLines& lines, InputForm& form);

// A flag line: "True"/"False" in any letter case, or a number (zero is
// false). Anything else counts as true.
bool SavedFlagValue(std::string_view text);

// The messages of the save and open commands, exactly as shown.
namespace messages {
inline constexpr std::string_view kCheckTheFile = "Please Check The File.";
inline constexpr std::string_view kCouldNotSave = "The reading could not be saved.";
inline constexpr std::string_view kCharactersLeftOut =
    "Some characters of the place names cannot be stored in a saved reading and will be left out. "
    "Save anyway?";
}  // namespace messages

}  // namespace quillora
