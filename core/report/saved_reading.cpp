/*
 * Turns a reading into encoded text lines, reads such files back and loads them into the input
 * form. SavedReadingFields fixes the order of the lines, SavedReadingBytes encodes each one with a
 * CRLF ending, and the fields also drive the checks for characters a save would drop.
 * ReadSavedReadingFile checks the file's kind and size before reading it. ParseSavedReading then
 * decodes the lines, while IsWellFormedSavedReading checks their shape on its own.
 * ApplySavedReading validates every field before it writes any of them into the form.
 */
#include "core/report/saved_reading.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "core/common/saved_text_codec.h"
#include "core/common/text.h"
#include "core/common/utf8.h"
#include "core/entry/zones.h"

namespace quillora {
namespace {

// A decimal number as the open command reads a month or zone line: optional
// sign, digits, optional fraction. Anything else is not a number.
std::optional<double> ParseDecimal(std::string_view text) {
  // Spaces around the number are allowed; the 32-character limit bounds the copy made below.
  text = TrimSpaces(text);
  if (text.empty() || text.size() > 32) return std::nullopt;
  std::string_view body = text;
  // The sign is stripped here and put back from text.front() at the end, because from_chars takes
  // no leading '+'.
  if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
  bool digit = false;
  bool point = false;
  // Allows one point at most, anywhere in the text; a lone point fails the digit check below.
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  std::string plain(body);
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                                      std::chars_format::fixed);
  // The whole body must be consumed, so a partial parse is not a number.
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
  // "-0" gives negative zero, which still compares equal to zero in SavedFlagValue.
  return text.front() == '-' ? -value : value;
}

// A whole number as the program writes one, though leading zeros are let
// pass: digits only, no sign, no spaces. Nullopt for anything else or a
// value past `max`.
std::optional<int> WholeNumber(std::string_view text, int min, int max) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // The check inside the loop stops at the first digit that passes max, so a long run of digits
  // cannot overflow; "007" with max 12 gives 7.
  long long value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    if (value > max) return std::nullopt;
  }
  if (value < min) return std::nullopt;
  return static_cast<int>(value);
}

// The list entry whose text equals `text` exactly ("1".."31" and so on:
// plain decimal, no leading zeros, no spaces).
std::optional<int> ListEntry(std::string_view text, int first, int last) {
  // Comparing against to_string rejects "07" and " 7", which WholeNumber would accept for the
  // month or zone.
  for (int v = first; v <= last; ++v)
    if (std::to_string(v) == text) return v;
  return std::nullopt;
}

// A text a box can take: no control characters, not longer than a box holds.
// Decoded lines are clean UTF-8 of code page 1252 characters.
bool IsBoxText(std::string_view text) {
  std::size_t characters = 0;
  // Counts decoded characters rather than bytes, so a multibyte character counts once against
  // kSavedTextMaxLength; a sequence that does not decode rejects the text.
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> c = utf8::Next(text, i);
    ++characters;
    // Rejects C0 controls, DEL and the range 0x80..0x9F.
    if (!c || *c < 0x20 || (*c >= 0x7F && *c <= 0x9F)) return false;
  }
  return characters <= kSavedTextMaxLength;
}


}  // namespace

bool ReadingLosesCharacters(const Reading& reading) {
  // Checks every line a save would write, the exact-zone label included.
  const SavedLines fields = SavedReadingFields(reading.birth, reading.zone);
  for (const std::string& field : fields)
    if (SavedTextLosesCharacters(field)) return true;
  return false;
}

std::vector<TextField> FieldsLosingCharacters(const BirthData& birth) {
  const std::pair<TextField, const std::string*> texts[] = {{TextField::Name, &birth.Name},
                                                            {TextField::City, &birth.City},
                                                            {TextField::State, &birth.State},
                                                            {TextField::Country, &birth.Country}};
  std::vector<TextField> losing;
  for (const auto& [field, text] : texts)
    if (SavedTextLosesCharacters(TrimSpaces(*text))) losing.push_back(field);
  return losing;
}

std::string CharactersLeftOutQuestion(const BirthData& birth) {
  // Indexed by the TextField value, so this order must match the enum's values.
  static constexpr std::string_view kLabels[] = {"the name", "the city", "the state", "the country"};
  const std::vector<TextField> losing = FieldsLosingCharacters(birth);
  if (losing.empty()) return {};
  std::string fields;
  for (std::size_t i = 0; i < losing.size(); ++i) {
    // Gives "the name", "the name and the city", or "the name, the city and the country".
    if (i > 0) fields += i + 1 == losing.size() ? " and " : ", ";
    fields += kLabels[static_cast<std::size_t>(losing[i])];
  }
  return "Some characters of " + fields +
         " cannot be stored in a saved reading and will be left out. Save anyway?";
}

SavedLines SavedReadingFields(const BirthData& birth, const BirthZone& zone) {
  const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
  // A reading that kept no zone at all is saved as the Greenwich it was
  // computed with, not as a position no reader takes.
  const int zonePosition = zone.position >= 0 && zone.position < kZoneCount
                               ? zone.position
                               : NearestZonePosition(EastSeconds(zone.offset()));
  // This order is the file format: 0 name, 1..5 month, day, year, hour and minute, 6 zone, 7..10
  // coordinates, 11..13 east, south and DST, 14..16 city, state and country, then the exact-zone
  // label; ApplySavedReading reads the same indices.
  return SavedLines{
      std::string(TrimSpaces(birth.Name)),
      std::to_string(birth.Month),
      std::to_string(birth.Day),
      std::to_string(birth.Year),
      std::to_string(birth.Hour),
      std::to_string(birth.Minute),
      std::to_string(zonePosition),
      std::to_string(birth.LonDeg),
      std::to_string(birth.LonMin),
      std::to_string(birth.LatDeg),
      std::to_string(birth.LatMin),
      flag(birth.East),
      flag(birth.South),
      flag(birth.DST),
      std::string(TrimSpaces(birth.City)),
      std::string(TrimSpaces(birth.State)),
      std::string(TrimSpaces(birth.Country)),
      zone.exact ? zone.exact->label : std::string(),
  };
}

std::string SavedReadingBytes(const Reading& reading) {
  std::string out;
  const SavedLines fields = SavedReadingFields(reading.birth, reading.zone);
  // One line past kSavedLineCount is written only when the exact-zone label is non-empty, so a
  // reading without one has no trailing empty line.
  for (int k = 0; k < kSavedLineCount + (fields[kExactZoneLine].empty() ? 0 : 1); ++k) {
    out += EncodeSavedText(fields[static_cast<std::size_t>(k)]);
    out += "\r\n";
  }
  return out;
}

SavedLines ParseSavedReading(std::string_view bytes) {
  SavedLines lines;
  // Stops when the bytes run out, so lines the file lacks stay empty; lines beyond lines.size()
  // are ignored.
  for (int k = 0; k < static_cast<int>(lines.size()) && !bytes.empty(); ++k) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Accepts both CRLF and bare LF endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines[k] = DecodeSavedText(line);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return lines;
}

bool HoldsOnlySavedReadingBytes(std::string_view bytes) {
  for (char b : bytes) {
    const auto code = static_cast<unsigned char>(b);
    // Apart from the two line-break bytes, any byte below kSavedTextShift rejects the whole text.
    if (code < kSavedTextShift && b != '\r' && b != '\n') return false;
  }
  return true;
}

bool IsWellFormedSavedReading(std::string_view bytes) {
  for (int k = 0; k < kSavedLineCount; ++k) {
    if (bytes.empty()) return false;
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (char b : line)
      if (static_cast<unsigned char>(b) < kSavedTextShift) return false;
    // A final line without a newline is well formed only if it is the last required line; bytes
    // after the required lines are not checked.
    if (end == std::string_view::npos) return k + 1 == kSavedLineCount;
    bytes.remove_prefix(end + 1);
  }
  return true;
}

SavedFileContents ReadSavedReadingFile(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  SavedFileContents result;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing path, or a failed status query, returns the default result without setting a status.
  if (ec || !fs::exists(status)) return result;
  if (!fs::is_regular_file(status)) {
    result.status = SavedFileStatus::NotRegularFile;
    return result;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return result;
  if (size > kSavedFileMaxBytes) {
    result.status = SavedFileStatus::TooLarge;
    return result;
  }

  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  // One byte past the limit shows a file that grew after it was measured.
  std::string bytes(kSavedFileMaxBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return result;
  // gcount is the number of bytes actually read, at most kSavedFileMaxBytes + 1.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kSavedFileMaxBytes) {
    result.status = SavedFileStatus::TooLarge;
    return result;
  }
  result.status = SavedFileStatus::Ok;
  result.lines = ParseSavedReading(bytes);
  // Lines are decoded even when the shape check fails; the caller gets both results.
  result.wellFormed = IsWellFormedSavedReading(bytes);
  return result;
}

bool HasSavedReadingExtension(std::string_view path) {
  // Checks only the last three characters, case-sensitively and with no dot required: "aqlr"
  // passes and "a.QLR" does not.
  return path.size() >= 3 && path.substr(path.size() - 3) == "qlr";
}

std::optional<bool> SavedFlagValue(std::string_view text) {
  if (EqualsNoCase(text, "True")) return true;
  if (EqualsNoCase(text, "False")) return false;
  // A numeric flag is true when non-zero: "1" and "-1" give true, "0" and "0.0" give false.
  if (const auto number = ParseDecimal(text)) return *number != 0;
  return std::nullopt;
}

bool ApplySavedReading(const SavedLines& lines, InputForm& form) {
  // Month and zone go through WholeNumber, which lets leading zeros pass, while day, year, hour
  // and minute must match a list entry exactly.
  const auto month = WholeNumber(lines[1], 1, 12);
  const auto day = ListEntry(lines[2], 1, 31);
  const auto year = ListEntry(lines[3], 1900, 2050);
  const auto hour = ListEntry(lines[4], 0, 23);
  const auto minute = ListEntry(lines[5], 0, 59);
  const auto zone = WholeNumber(lines[6], 0, kZoneCount - 1);
  // Longitude degrees run 0..179 and latitude degrees 0..89, with the hemisphere taken from the
  // east and south flags.
  const auto lonDeg = WholeNumber(lines[7], 0, 179);
  const auto lonMin = WholeNumber(lines[8], 0, 59);
  const auto latDeg = WholeNumber(lines[9], 0, 89);
  const auto latMin = WholeNumber(lines[10], 0, 59);
  const auto east = SavedFlagValue(lines[11]);
  const auto south = SavedFlagValue(lines[12]);
  const auto dst = SavedFlagValue(lines[13]);
  const bool textsFit = IsBoxText(lines[0]) && IsBoxText(lines[14]) && IsBoxText(lines[15]) && IsBoxText(lines[16]);
  // Returning here, before any assignment, leaves the form exactly as it was for a file that fails
  // any check.
  if (!month || !day || !year || !hour || !minute || !zone || !lonDeg || !lonMin || !latDeg || !latMin || !east ||
      !south || !dst || !textsFit)
    return false;

  form.name = lines[0];
  form.month = *month;
  form.day = *day;
  form.year = *year;
  form.hour = *hour;
  form.minute = *minute;
  form.zonePosition = *zone;
  form.lonDeg = std::to_string(*lonDeg);
  form.lonMin = std::to_string(*lonMin);
  form.latDeg = std::to_string(*latDeg);
  form.latMin = std::to_string(*latMin);
  form.east = *east;
  form.south = *south;
  form.dst = *dst;
  form.city = lines[14];
  form.state = lines[15];
  form.country = lines[16];
  // Reset first, so a missing or unreadable label clears an earlier exact zone while the load
  // still succeeds.
  form.exactZone.reset();
  const std::string& exact = lines[kExactZoneLine];
  if (const std::optional<int> seconds = FindUtcOffset(exact); seconds && IsBoxText(exact))
    form.exactZone = ExactZone{*seconds, exact};
  return true;
}

}  // namespace quillora
