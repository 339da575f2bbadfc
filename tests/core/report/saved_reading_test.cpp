#include "core/report/saved_reading.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/entry/zones.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

std::string Bytes(std::initializer_list<int> codes) {
  std::string out;
  for (int c : codes) out += static_cast<char>(c);
  return out;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

fs::path Fixture(const char* name) { return fs::path(QUILLORA_FIXTURES_DIR) / "saved" / name; }

// The reading stored in tests/fixtures/saved/ann.qlr (written by an
// independent encoder: cp1252 bytes + 85).
Reading AnnReading() {
  Reading reading;
  BirthData& b = reading.birth;
  b.Name = "  Ann ";
  b.Month = 3;
  b.Day = 7;
  b.Year = 1985;
  b.Hour = 14;
  b.Minute = 5;
  b.LonDeg = 2;
  b.LonMin = 21;
  b.LatDeg = 48;
  b.LatMin = 51;
  b.East = true;
  b.South = false;
  b.DST = true;
  b.City = "Paris";
  b.State = "Ile-de-France";
  b.Country = "France";
  reading.zonePosition = 0;
  return reading;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "saved_reading_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(SavedTextCodec, EncodesCodePage1252ShiftedBy85) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string encoded;
  };
  const Case cases[] = {
      {"Ann", "Ann", Bytes({0x96, 0xC3, 0xC3})},
      {"True", "True", Bytes({0xA9, 0xC7, 0xCA, 0xBA})},
      {"False", "False", Bytes({0x9B, 0xB6, 0xC1, 0xC8, 0xBA})},
      {"zero", "0", Bytes({0x85})},
      {"space", " ", Bytes({0x75})},
      {"empty", "", ""},
      {"feminine ordinal 170 is the last code kept", "\u00AA", Bytes({0xFF})},
      {"code 171 and accented letters are left out", "Z\u00FCrich \u00AB", Bytes({0xAF, 0xC7, 0xBE, 0xB8, 0xBD, 0x75})},
      {"euro sign is cp1252 0x80", "\u20AC", Bytes({0xD5})},
      {"characters outside cp1252 are left out", "a\u03A9\u4E2Db", Bytes({0xB6, 0xB7})},
      {"malformed UTF-8 is left out", std::string("a\xFF\xC3") + "b", Bytes({0xB6, 0xB7})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeSavedText(c.utf8), c.encoded);
  }
}

TEST(SavedTextCodec, DecodesAndDropsCodesBelow85) {
  EXPECT_EQ(DecodeSavedText(Bytes({0x96, 0xC3, 0xC3})), "Ann");
  EXPECT_EQ(DecodeSavedText(Bytes({0x10, 0x85, 0x54, 0x86})), "01");
  EXPECT_EQ(DecodeSavedText(Bytes({0xD5, 0xFF})), "\u20AC\u00AA");
  // Every character the file can hold survives the round trip.
  for (int code = 1; code <= 170; ++code) {
    SCOPED_TRACE(code);
    const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
    EXPECT_FALSE(SavedTextLosesCharacters(utf8));
    EXPECT_EQ(DecodeSavedText(EncodeSavedText(utf8)), utf8);
  }
}

TEST(SavedTextCodec, TellsWhichTextsLoseCharacters) {
  EXPECT_FALSE(SavedTextLosesCharacters("NEW YORK, N.Y. (USA) 10001"));
  EXPECT_TRUE(SavedTextLosesCharacters("Z\u00FCrich"));
  EXPECT_TRUE(SavedTextLosesCharacters("\u00AB"));
  EXPECT_TRUE(SavedTextLosesCharacters("\u041C\u043E\u0441\u043A\u0432\u0430"));
  EXPECT_TRUE(SavedTextLosesCharacters("bad \xFF byte"));

  Reading reading = AnnReading();
  EXPECT_FALSE(ReadingLosesCharacters(reading));
  reading.birth.State = "Bavi\u00E8re";
  EXPECT_TRUE(ReadingLosesCharacters(reading));
}

TEST(SavedReadingFile, WritesTheSeventeenLinesByteForByte) {
  const std::string bytes = SavedReadingBytes(AnnReading());
  EXPECT_EQ(bytes, ReadAll(Fixture("ann.qlr")));
  // The first line is the trimmed name; line 7 is zone position 0 as "0".
  EXPECT_EQ(bytes.substr(0, 5), Bytes({0x96, 0xC3, 0xC3, 0x0D, 0x0A}));
  const SavedLines fields = SavedReadingFields(AnnReading().birth, 0);
  EXPECT_EQ(fields[6], "0");
  EXPECT_EQ(fields[11], "True");
  EXPECT_EQ(fields[12], "False");
}

TEST(SavedReadingFile, ParsesLinesLeniently) {
  const SavedLines ann = ParseSavedReading(ReadAll(Fixture("ann.qlr")));
  EXPECT_EQ(ann[0], "Ann");
  EXPECT_EQ(ann[6], "0");
  EXPECT_EQ(ann[16], "France");
  EXPECT_EQ(ParseSavedReading(ReadAll(Fixture("ann_lf.qlr"))), ann);

  const SavedLines shortFile = ParseSavedReading(ReadAll(Fixture("short.qlr")));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(shortFile[k], ann[k]) << "line " << k + 1;
  for (int k = 5; k < kSavedLineCount; ++k) EXPECT_EQ(shortFile[k], "") << "line " << k + 1;

  // Lines past the 17th are ignored; a last line without an ending counts.
  std::string longer = ReadAll(Fixture("ann.qlr")) + EncodeSavedText("extra") + "\r\n";
  EXPECT_EQ(ParseSavedReading(longer), ann);
  std::string unended = ReadAll(Fixture("ann.qlr"));
  unended.resize(unended.size() - 2);
  EXPECT_EQ(ParseSavedReading(unended), ann);
}

TEST(SavedReadingFile, AppliesOnlyFieldsThatFitTheirControls) {
  struct Case {
    const char* name;
    int line;  // 1-based
    std::string text;
    int InputForm::*field;
    int expected;  // the form starts at 77 in every list
  };
  const int unchanged = 77;
  const Case cases[] = {
      {"month 3", 2, "3", &InputForm::month, 3},
      {"month 12", 2, "12", &InputForm::month, 12},
      {"month 0 is outside the list", 2, "0", &InputForm::month, unchanged},
      {"month 13 is outside the list", 2, "13", &InputForm::month, unchanged},
      {"month not a number", 2, "March", &InputForm::month, unchanged},
      {"month 2.5 minus one rounds half to even", 2, "2.5", &InputForm::month, 3},
      {"empty month", 2, "", &InputForm::month, unchanged},
      {"day 31", 3, "31", &InputForm::day, 31},
      {"day 32 is no entry", 3, "32", &InputForm::day, unchanged},
      {"day 07 is no entry", 3, "07", &InputForm::day, unchanged},
      {"year 2050", 4, "2050", &InputForm::year, 2050},
      {"year 1899 is no entry", 4, "1899", &InputForm::year, unchanged},
      {"hour 0", 5, "0", &InputForm::hour, 0},
      {"hour 24 is no entry", 5, "24", &InputForm::hour, unchanged},
      {"minute 59", 6, "59", &InputForm::minute, 59},
      {"minute 60 is no entry", 6, "60", &InputForm::minute, unchanged},
      {"zone 0", 7, "0", &InputForm::zonePosition, 0},
      {"last zone", 7, std::to_string(kZoneCount - 1), &InputForm::zonePosition, kZoneCount - 1},
      {"zone past the list", 7, std::to_string(kZoneCount), &InputForm::zonePosition, unchanged},
      {"negative zone", 7, "-1", &InputForm::zonePosition, unchanged},
      {"empty zone", 7, "", &InputForm::zonePosition, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedLines lines;
    lines[c.line - 1] = c.text;
    InputForm form;
    form.month = form.day = form.year = form.hour = form.minute = form.zonePosition = unchanged;
    ApplySavedReading(lines, form);
    EXPECT_EQ(form.*c.field, c.expected);
  }
}

TEST(SavedReadingFile, ReadsFlags) {
  const std::pair<const char*, bool> cases[] = {
      {"True", true}, {"TRUE", true},  {"tRuE", true}, {"False", false}, {"FALSE", false}, {"false", false},
      {"1", true},    {"-1", true},    {"0", false},   {"0.0", false},   {"yes", true},    {"", true},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(SavedFlagValue(text), value);
  }
}

TEST(SavedReadingFile, FillsTheWholeFormFromAFile) {
  const SavedFileContents contents = ReadSavedReadingFile(Fixture("ann.qlr"));
  ASSERT_EQ(contents.status, SavedFileStatus::Ok);
  InputForm form;
  form.east = false;
  form.dst = false;
  form.south = true;
  ApplySavedReading(contents.lines, form);
  EXPECT_EQ(form.name, "Ann");
  EXPECT_EQ(form.month, 3);
  EXPECT_EQ(form.day, 7);
  EXPECT_EQ(form.year, 1985);
  EXPECT_EQ(form.hour, 14);
  EXPECT_EQ(form.minute, 5);
  EXPECT_EQ(form.zonePosition, 0);
  EXPECT_EQ(form.lonDeg, "2");
  EXPECT_EQ(form.lonMin, "21");
  EXPECT_EQ(form.latDeg, "48");
  EXPECT_EQ(form.latMin, "51");
  EXPECT_TRUE(form.east);
  EXPECT_FALSE(form.south);
  EXPECT_TRUE(form.dst);
  EXPECT_EQ(form.city, "Paris");
  EXPECT_EQ(form.state, "Ile-de-France");
  EXPECT_EQ(form.country, "France");
}

TEST(SavedReadingFile, ReadingFromAFormAndSavingAgainGivesTheSameFile) {
  const std::string original = ReadAll(Fixture("ann.qlr"));
  InputForm form;
  ApplySavedReading(ParseSavedReading(original), form);
  Reading reading;
  reading.birth = CopyBirthData(form);
  reading.zonePosition = form.zonePosition;
  EXPECT_EQ(SavedReadingBytes(reading), original);
}

TEST(SavedReadingFile, RefusesFilesThatAreNotSmallRegularFiles) {
  TempDir dir;
  const fs::path folder = dir.path() / "x.qlr";
  fs::create_directory(folder);
  const fs::path fifo = dir.path() / "pipe.qlr";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path limit = dir.path() / "limit.qlr";
  WriteAll(limit, std::string(kSavedFileMaxBytes, '\x85'));
  const fs::path over = dir.path() / "over.qlr";
  WriteAll(over, std::string(kSavedFileMaxBytes + 1, '\x85'));
  const fs::path dangling = dir.path() / "link.qlr";
  fs::create_symlink(dir.path() / "gone.qlr", dangling);

  const std::pair<fs::path, SavedFileStatus> cases[] = {
      {dir.path() / "missing.qlr", SavedFileStatus::CannotOpen},
      {dangling, SavedFileStatus::CannotOpen},
      {folder, SavedFileStatus::NotRegularFile},
      {fifo, SavedFileStatus::NotRegularFile},
      {over, SavedFileStatus::TooLarge},
      {limit, SavedFileStatus::Ok},
  };
  for (const auto& [path, status] : cases) {
    SCOPED_TRACE(path.filename().string());
    const SavedFileContents contents = ReadSavedReadingFile(path);
    EXPECT_EQ(contents.status, status);
    if (status != SavedFileStatus::Ok) {
      for (const std::string& line : contents.lines) EXPECT_EQ(line, "");
    }
  }
}

TEST(SavedReadingFile, UnreadableFileIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  TempDir dir;
  const fs::path path = dir.path() / "locked.qlr";
  fs::copy_file(Fixture("ann.qlr"), path);
  fs::permissions(path, fs::perms::none);
  EXPECT_EQ(ReadSavedReadingFile(path).status, SavedFileStatus::CannotOpen);
}

TEST(SavedReadingFile, SavesAndReadsBack) {
  TempDir dir;
  const fs::path path = dir.path() / "ann.qlr";
  WriteAll(path, "an older, longer file that must be replaced entirely .......................");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(WriteSavedReadingFile(path, AnnReading()), SavedFileStatus::Ok);
  EXPECT_EQ(ReadAll(path), ReadAll(Fixture("ann.qlr")));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "no temporary file is left beside the saved one";
}

TEST(SavedReadingFile, SavingThroughALinkUpdatesItsTarget) {
  TempDir dir;
  const fs::path target = dir.path() / "real.qlr";
  WriteAll(target, "old");
  const fs::path link = dir.path() / "link.qlr";
  fs::create_symlink(target, link);
  ASSERT_EQ(WriteSavedReadingFile(link, AnnReading()), SavedFileStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(target), ReadAll(Fixture("ann.qlr")));
}

// A full disk, simulated by a file size limit, which holds for root as well.
TEST(SavedReadingFile, FailedSaveKeepsTheOldFile) {
  TempDir dir;
  const fs::path path = dir.path() / "ann.qlr";
  const std::string old = "old bytes\r\n";
  WriteAll(path, old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const SavedFileStatus status = WriteSavedReadingFile(path, AnnReading());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(status, SavedFileStatus::CannotWrite);
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SavedReadingFile, ReportsSavesThatCannotHappen) {
  TempDir dir;
  const fs::path plainFile = dir.path() / "plain";
  WriteAll(plainFile, "x");
  const fs::path folder = dir.path() / "folder.qlr";
  fs::create_directory(folder);
  EXPECT_EQ(WriteSavedReadingFile(plainFile / "x.qlr", AnnReading()), SavedFileStatus::CannotWrite);
  EXPECT_EQ(WriteSavedReadingFile(dir.path() / "no" / "such" / "x.qlr", AnnReading()),
            SavedFileStatus::CannotWrite);
  EXPECT_EQ(WriteSavedReadingFile(folder, AnnReading()), SavedFileStatus::CannotReplace);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
      << "no temporary file is left behind";
}

TEST(SavedReadingFile, ExtensionCheckIsCaseSensitive) {
  const std::pair<const char*, bool> cases[] = {
      {"/home/ann/ann.qlr", true}, {"x.QLR", false}, {"x.txt", false}, {"x.Qlr", false},
      {"qlr", true},               {"ql", false},    {"", false},      {"/tmp/xqlr", true},
  };
  for (const auto& [path, ok] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(HasSavedReadingExtension(path), ok);
  }
}

// Random and truncated input must never crash the reader or produce more
// than it was given.
TEST(SavedReadingFile, SurvivesRandomAndTruncatedBytes) {
  TempDir dir;
  const fs::path path = dir.path() / "fuzz.qlr";
  const std::string good = ReadAll(Fixture("ann.qlr"));
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    std::string bytes;
    if (seed % 3 == 0) {
      bytes = good.substr(0, random() % (good.size() + 1));
    } else {
      bytes.resize(random() % 400);
      for (char& b : bytes) {
        const unsigned pick = random() % 8;
        b = static_cast<char>(pick == 0 ? '\n' : pick == 1 ? '\r' : random() % 256);
      }
    }
    const SavedLines lines = ParseSavedReading(bytes);
    std::size_t decodedBytes = 0;
    for (const std::string& line : lines) {
      decodedBytes += line.size();
      ASSERT_EQ(Cp1252ToUtf8(Utf8ToCp1252(line)), line) << "seed " << seed << ": decoded text is clean UTF-8";
    }
    // A decoded byte turns into at most three UTF-8 bytes.
    ASSERT_LE(decodedBytes, bytes.size() * 3) << "seed " << seed;
    if (seed % 10 == 0) {
      WriteAll(path, bytes);
      const SavedFileContents contents = ReadSavedReadingFile(path);
      ASSERT_EQ(contents.status, SavedFileStatus::Ok) << "seed " << seed;
      ASSERT_EQ(contents.lines, lines) << "seed " << seed;
      InputForm form;
      ApplySavedReading(contents.lines, form);
      ASSERT_GE(form.month, 1);
      ASSERT_LE(form.month, 12);
      ASSERT_GE(form.zonePosition, 0);
      ASSERT_LT(form.zonePosition, kZoneCount);
    }
  }
}

}  // namespace
}  // namespace quillora
