#include "core/report/saved_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>

#include "core/common/text.h"
#include "core/entry/zones.h"

namespace quillora {
namespace {

// A decimal number as the open command reads a month or zone line: optional
// sign, digits, optional fraction. Anything else is not a number.
std::optional<double> ParseDecimal(std::string_view text) {
  text = TrimSpaces(text);
  if (text.empty() || text.size() > 32) return std::nullopt;
  std::string_view body = text;
  if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
  bool digit = false;
  bool point = false;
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
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
  return text.front() == '-' ? -value : value;
}

// A list position from a number line: `offset` added, then rounded half to
// even like the program's other whole-number conversions.
std::optional<long long> RoundedPosition(std::string_view text, double offset) {
  const auto value = ParseDecimal(text);
  if (!value || std::fabs(*value) > 1e9) return std::nullopt;
  return static_cast<long long>(std::nearbyint(*value + offset));
}

// The list entry whose text equals `text` exactly ("1".."31" and so on:
// plain decimal, no leading zeros, no spaces).
bool SelectListEntry(std::string_view text, int first, int last, int& value) {
  for (int v = first; v <= last; ++v) {
    if (std::to_string(v) == text) {
      value = v;
      return true;
    }
  }
  return false;
}


bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

SavedFileStatus ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dest = target;
  // Saving through a link updates the file it points at, not the link.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) dest = resolved;
  }
  if (dest.filename().empty()) return SavedFileStatus::CannotWrite;
  const fs::path folder = dest.has_parent_path() ? dest.parent_path() : fs::path(".");

  int fd = -1;
  fs::path temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / ("." + dest.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                     std::to_string(attempt));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return SavedFileStatus::CannotWrite;
  }
  if (fd < 0) return SavedFileStatus::CannotWrite;

  struct stat old {};
  if (::stat(dest.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) {
    ::unlink(temp.c_str());
    return SavedFileStatus::CannotWrite;
  }
  if (::rename(temp.c_str(), dest.c_str()) != 0) {
    ::unlink(temp.c_str());
    return SavedFileStatus::CannotReplace;
  }
  // The rename itself reaches the disk only with the folder's entry.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return SavedFileStatus::Ok;
}

}  // namespace

bool ReadingLosesCharacters(const Reading& reading) {
  const SavedLines fields = SavedReadingFields(reading.birth, reading.zonePosition);
  for (const std::string& field : fields)
    if (SavedTextLosesCharacters(field)) return true;
  return false;
}

SavedLines SavedReadingFields(const BirthData& birth, int zonePosition) {
  const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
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
  };
}

std::string SavedReadingBytes(const Reading& reading) {
  std::string out;
  for (const std::string& field : SavedReadingFields(reading.birth, reading.zonePosition)) {
    out += EncodeSavedText(field);
    out += "\r\n";
  }
  return out;
}

SavedLines ParseSavedReading(std::string_view bytes) {
  SavedLines lines;
  for (int k = 0; k < kSavedLineCount && !bytes.empty(); ++k) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines[k] = DecodeSavedText(line);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return lines;
}

SavedFileContents ReadSavedReadingFile(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  SavedFileContents result;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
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
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kSavedFileMaxBytes) {
    result.status = SavedFileStatus::TooLarge;
    return result;
  }
  result.status = SavedFileStatus::Ok;
  result.lines = ParseSavedReading(bytes);
  return result;
}

SavedFileStatus WriteSavedReadingFile(const std::filesystem::path& path, const Reading& reading) {
  return ReplaceFileContents(path, SavedReadingBytes(reading));
}

bool HasSavedReadingExtension(std::string_view path) {
  return path.size() >= 3 && path.substr(path.size() - 3) == "qlr";
}

bool SavedFlagValue(std::string_view text) {
  if (EqualsNoCase(text, "True")) return true;
  if (EqualsNoCase(text, "False")) return false;
  if (const auto number = ParseDecimal(text)) return *number != 0;
  return true;
}

void ApplySavedReading(const SavedLines& lines, InputForm& form) {
  form.name = lines[0];
  if (const auto position = RoundedPosition(lines[1], -1); position && *position >= 0 && *position < 12)
    form.month = static_cast<int>(*position) + 1;
  SelectListEntry(lines[2], 1, 31, form.day);
  SelectListEntry(lines[3], 1900, 2050, form.year);
  SelectListEntry(lines[4], 0, 23, form.hour);
  SelectListEntry(lines[5], 0, 59, form.minute);
  if (const auto position = RoundedPosition(lines[6], 0); position && *position >= 0 && *position < kZoneCount)
    form.zonePosition = static_cast<int>(*position);
  form.lonDeg = lines[7];
  form.lonMin = lines[8];
  form.latDeg = lines[9];
  form.latMin = lines[10];
  form.east = SavedFlagValue(lines[11]);
  form.south = SavedFlagValue(lines[12]);
  form.dst = SavedFlagValue(lines[13]);
  form.city = lines[14];
  form.state = lines[15];
  form.country = lines[16];
}

}  // namespace quillora
