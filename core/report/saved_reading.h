#pragma once
// The saved-reading file: the birth data of one reading as 17 shifted text
// lines, so that opening it fills the input window and computes the reading
// anew. A zone the list lacks adds an 18th line with its exact offset, line
// 7 then holding the nearest list entry for readers that know only 17. Program text is UTF-8; the file holds Windows-1252 bytes, converted
// here at the file's edge.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// The text boxes whose texts lose characters in a saved reading, in box order.
enum class TextField { Name, City, State, Country };
std::vector<TextField> FieldsLosingCharacters(const BirthData& birth);
// The question asked before saving a reading whose texts lose characters,
// naming the boxes that lose them; empty when none does.
std::string CharactersLeftOutQuestion(const BirthData& birth);

// The field texts before encoding: trimmed, numbers in plain decimal, flags
// as "True"/"False", line 7 the zone list position; the 18th is the exact
// zone's label ("UTC+05:45 (Asia/Kathmandu)"), empty for a list entry.
inline constexpr int kExactZoneLine = 17;  // index of the 18th line
using SavedLines = std::array<std::string, kSavedLineCount + 1>;
SavedLines SavedReadingFields(const BirthData& birth, const BirthZone& zone);

// The whole file: each field encoded and followed by CR LF; the 18th line
// only for an exact zone, so a reading in a list zone is the 17 lines alone.
std::string SavedReadingBytes(const Reading& reading);

// The decoded texts of a file's bytes. A line ends at LF, with an optional CR
// before it; missing lines are empty and lines after the 18th are ignored.
SavedLines ParseSavedReading(std::string_view bytes);

// True when every byte is one the writer puts into a file: an encoded code
// (85 and above), CR or LF. A partly written file passes too.
bool HoldsOnlySavedReadingBytes(std::string_view bytes);
// True when the bytes hold 17 whole lines as the writer makes them: encoded
// codes only, each line ended by LF or CR LF (the 17th may lack its ending).
// What follows the 17th line is ignored.
bool IsWellFormedSavedReading(std::string_view bytes);

enum class SavedFileStatus {
  Ok,
  CannotOpen,      // missing, no permission, or the read failed
  NotRegularFile,  // a folder, device or pipe
  TooLarge,        // over kSavedFileMaxBytes
};

struct SavedFileContents {
  SavedFileStatus status = SavedFileStatus::CannotOpen;
  SavedLines lines;         // decoded; all empty unless status is Ok
  bool wellFormed = false;  // IsWellFormedSavedReading of the bytes read
};

// Reads a saved reading, never more than kSavedFileMaxBytes + 1 bytes.
// Writing is the windows' business: they save SavedReadingBytes.
SavedFileContents ReadSavedReadingFile(const std::filesystem::path& path);

// The open command's extension check: the last three characters must be
// exactly "qlr", letter case included.
bool HasSavedReadingExtension(std::string_view path);

// The longest text a box of the input window takes (its characters).
inline constexpr std::size_t kSavedTextMaxLength = 32767;

// Puts decoded lines into the input window's form, all or nothing: false,
// with `form` untouched, when any line does not read as what it holds (a
// damaged file). Month, zone and the four coordinates are whole numbers
// (digits only, leading zeros allowed) within their ranges: month 1-12, zone
// a list position, longitude 0-179 and 0-59, latitude 0-89 and 0-59; the
// boxes get the number in plain decimal. Day, year, hour and minute are the
// exact text of an entry of their list. Flags read by SavedFlagValue. Texts
// hold no control characters and at most kSavedTextMaxLength characters. An
// 18th line naming an offset ("UTC+05:45 ...") makes it the form's exact
// zone; one that names none is ignored, as 17-line readers ignore it.
bool ApplySavedReading(const SavedLines& lines, InputForm& form);

// A flag line: "True"/"False" in any letter case, or a number (zero is
// false). Anything else is no flag.
std::optional<bool> SavedFlagValue(std::string_view text);

// The messages of the save and open commands, exactly as shown.
namespace messages {
inline constexpr std::string_view kCheckTheFile = "Please Check The File.";
inline constexpr std::string_view kCouldNotSave = "The reading could not be saved.";
}  // namespace messages

}  // namespace quillora
