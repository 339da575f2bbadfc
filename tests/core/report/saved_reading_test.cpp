/*
 * Tests the saved-reading file format, in which text goes to code page 1252 with each byte shifted
 * up by 85 and a reading is stored as 17 CRLF-ended lines, plus an 18th line for an exact zone.
 * SavedReadingBytes writes a file. ReadSavedReadingFile checks the path on disk and returns a
 * status, a well-formedness flag and the lines. ParseSavedReading splits and decodes the bytes,
 * and ApplySavedReading checks every line before it fills an InputForm. Fixtures from an
 * independent encoder are the byte-exact reference, and TempDir gives scratch directories for
 * filesystem edge cases.
 */
#include "core/report/saved_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/entry/zones.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// Each int is narrowed to one char, so expected encodings can be written as raw byte values.
std::string Bytes(std::initializer_list<int> codes) {
  std::string out;
  for (int c : codes) out += static_cast<char>(c);
  return out;
}

std::string ReadAll(const fs::path& path) {
  // Binary mode keeps CR bytes, which the tests compare exactly.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the next line runs.
  std::ofstream(path, std::ios::binary) << bytes;
}

fs::path Fixture(const char* name) { return fs::path(QUILLORA_FIXTURES_DIR) / "saved" / name; }

// The reading stored in tests/fixtures/saved/ann.qlr (written by an
// independent encoder: cp1252 bytes + 85).
Reading AnnReading() {
  // The name has spaces around it so that the writer's trimming shows in the first line. Zone
  // position 0 with no exact zone keeps the file to 17 lines.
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
  reading.zone = {0, std::nullopt};
  return reading;
}

// Gives each test its own directory, removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "saved_reading_XXXXXX").string();
    // mkdtemp replaces the Xs of the pattern in place, which is why it gets the string's writable
    // buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // Gives the owner full permissions on the directory again before removal. The error_code
    // overloads keep the destructor from throwing.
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
  // The shift must fit in one byte: 170 + 85 is 255 (0xFF), so code 170 is the last one kept and
  // higher codes are dropped rather than replaced. The euro sign goes through cp1252 0x80, and
  // 0x80 + 85 is 0xD5. Characters outside cp1252 and malformed UTF-8 bytes are dropped while their
  // neighbours stay.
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
  // Bytes below 85 (0x10 and 0x54 here) are dropped on decode instead of wrapping around.
  EXPECT_EQ(DecodeSavedText(Bytes({0x10, 0x85, 0x54, 0x86})), "01");
  EXPECT_EQ(DecodeSavedText(Bytes({0xD5, 0xFF})), "\u20AC\u00AA");
  // Every character the file can hold survives the round trip.
  for (int code = 1; code <= 170; ++code) {
    SCOPED_TRACE(code);
    // Each single code 1 to 170 is turned into UTF-8, must count as lossless, and must come back
    // unchanged from an encode then decode.
    const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
    EXPECT_FALSE(SavedTextLosesCharacters(utf8));
    EXPECT_EQ(DecodeSavedText(EncodeSavedText(utf8)), utf8);
  }
}

TEST(SavedTextCodec, TellsWhichTextsLoseCharacters) {
  EXPECT_FALSE(SavedTextLosesCharacters("NEW YORK, N.Y. (USA) 10001"));
  // Accented letters past code 170, Cyrillic text and malformed bytes all count as lost.
  EXPECT_TRUE(SavedTextLosesCharacters("Z\u00FCrich"));
  EXPECT_TRUE(SavedTextLosesCharacters("\u00AB"));
  EXPECT_TRUE(SavedTextLosesCharacters("\u041C\u043E\u0441\u043A\u0432\u0430"));
  EXPECT_TRUE(SavedTextLosesCharacters("bad \xFF byte"));

  Reading reading = AnnReading();
  EXPECT_FALSE(ReadingLosesCharacters(reading));
  // Changing the State field alone is enough to make the reading lossy.
  reading.birth.State = "Bavi\u00E8re";
  EXPECT_TRUE(ReadingLosesCharacters(reading));
}

TEST(SavedReadingFile, WritesTheSeventeenLinesByteForByte) {
  const std::string bytes = SavedReadingBytes(AnnReading());
  // The writer must match the independently written fixture byte for byte.
  EXPECT_EQ(bytes, ReadAll(Fixture("ann.qlr")));
  // The first line is the trimmed name; line 7 is zone position 0 as "0".
  EXPECT_EQ(bytes.substr(0, 5), Bytes({0x96, 0xC3, 0xC3, 0x0D, 0x0A}));
  const SavedLines fields = SavedReadingFields(AnnReading().birth, {0, std::nullopt});
  EXPECT_EQ(fields[6], "0");
  EXPECT_EQ(fields[11], "True");
  EXPECT_EQ(fields[12], "False");
}

TEST(SavedReadingFile, ParsesLinesLeniently) {
  const SavedLines ann = ParseSavedReading(ReadAll(Fixture("ann.qlr")));
  EXPECT_EQ(ann[0], "Ann");
  EXPECT_EQ(ann[6], "0");
  EXPECT_EQ(ann[16], "France");
  // A file with LF endings parses to the same lines as the CRLF fixture.
  EXPECT_EQ(ParseSavedReading(ReadAll(Fixture("ann_lf.qlr"))), ann);

  const SavedLines shortFile = ParseSavedReading(ReadAll(Fixture("short.qlr")));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(shortFile[k], ann[k]) << "line " << k + 1;
  for (int k = 5; k < kSavedLineCount; ++k) EXPECT_EQ(shortFile[k], "") << "line " << k + 1;

  // Lines past the 18th are ignored; a last line without an ending counts.
  std::string longer = ReadAll(Fixture("ann.qlr")) + EncodeSavedText("extra") + "\r\n";
  SavedLines withExtra = ann;
  // The first extra line lands at kExactZoneLine, the 18th line.
  withExtra[kExactZoneLine] = "extra";
  EXPECT_EQ(ParseSavedReading(longer), withExtra);
  // A 19th line is dropped.
  EXPECT_EQ(ParseSavedReading(longer + EncodeSavedText("more") + "\r\n"), withExtra);
  std::string unended = ReadAll(Fixture("ann.qlr"));
  // Removing the final CRLF still leaves the last line in the result.
  unended.resize(unended.size() - 2);
  EXPECT_EQ(ParseSavedReading(unended), ann);
}

// Parsed again for each case, so a replaced line never leaks into the next case.
SavedLines AnnLines() { return ParseSavedReading(ReadAll(Fixture("ann.qlr"))); }

// Each line of the ann fixture in turn replaced: a value it may hold is read,
// anything else makes the whole file damaged and leaves the form as it was.
TEST(SavedReadingFile, AppliesAllFieldsOrNone) {
  struct Case {
    const char* name;
    int line;  // 1-based
    std::string text;
    // The pointer to member picks which int field of the form a numeric case checks.
    int InputForm::*field;  // null: a text or flag case, checked by `ok` alone
    // For text and flag cases, 1 means the file is accepted and 0 means it is refused.
    int expected;           // the form starts at 77 in every list
  };
  // A refused file leaves every numeric field at 77. No accepted case expects 77, so 77 can stand
  // for "refused".
  const int refused = 77;
  // Month must be 1 to 12 in bare digits, with "03" allowed. Day must be 1 to 31, but "07" is
  // refused. Year must be 1900 to 2050, hour 0 to 23, minute 0 to 59, and zone 0 to kZoneCount-1,
  // with overflowing digits refused. Longitude degrees must be below 180 and latitude degrees
  // below 90, in at most three digits and with no sign. Minutes must be below 60 in at most two
  // digits. Flags accept "FALSE" and "1" but not "yes" or "". Text lines may not hold control
  // characters or go past kSavedTextMaxLength.
  const Case cases[] = {
      {"month 3", 2, "3", &InputForm::month, 3},
      {"month 12", 2, "12", &InputForm::month, 12},
      {"month 0 is outside the list", 2, "0", &InputForm::month, refused},
      {"month 13 is outside the list", 2, "13", &InputForm::month, refused},
      {"month not a number", 2, "March", &InputForm::month, refused},
      {"month 2.5 is no whole number", 2, "2.5", &InputForm::month, refused},
      {"signed month", 2, "+3", &InputForm::month, refused},
      {"month with a space", 2, " 3", &InputForm::month, refused},
      {"empty month", 2, "", &InputForm::month, refused},
      {"zero-padded month reads as its number", 2, "03", &InputForm::month, 3},
      {"day 31", 3, "31", &InputForm::day, 31},
      {"day 0 is no entry", 3, "0", &InputForm::day, refused},
      {"day 32 is no entry", 3, "32", &InputForm::day, refused},
      {"day 07 is no entry", 3, "07", &InputForm::day, refused},
      {"year 2050", 4, "2050", &InputForm::year, 2050},
      {"year 1899 is no entry", 4, "1899", &InputForm::year, refused},
      {"year 2051 is no entry", 4, "2051", &InputForm::year, refused},
      {"hour 0", 5, "0", &InputForm::hour, 0},
      {"hour 24 is no entry", 5, "24", &InputForm::hour, refused},
      {"minute 59", 6, "59", &InputForm::minute, 59},
      {"minute 60 is no entry", 6, "60", &InputForm::minute, refused},
      {"zone 0", 7, "0", &InputForm::zonePosition, 0},
      {"last zone", 7, std::to_string(kZoneCount - 1), &InputForm::zonePosition, kZoneCount - 1},
      {"zone past the list", 7, std::to_string(kZoneCount), &InputForm::zonePosition, refused},
      {"negative zone", 7, "-1", &InputForm::zonePosition, refused},
      {"empty zone", 7, "", &InputForm::zonePosition, refused},
      {"zone too large for any number", 7, "99999999999999999999", &InputForm::zonePosition, refused},
      {"longitude 179", 8, "179", nullptr, 1},
      {"longitude 0074 is 74", 8, "0074", nullptr, 1},
      {"longitude 180", 8, "180", nullptr, 0},
      {"longitude 1234 does not fit its box", 8, "1234", nullptr, 0},
      {"empty longitude", 8, "", nullptr, 0},
      {"longitude minutes 60", 9, "60", nullptr, 0},
      {"longitude minutes 074", 9, "074", nullptr, 0},
      {"latitude 89", 10, "89", nullptr, 1},
      {"latitude 90", 10, "90", nullptr, 0},
      {"latitude with a sign", 10, "-4", nullptr, 0},
      {"latitude minutes 60", 11, "60", nullptr, 0},
      {"latitude minutes in letters", 11, "ten", nullptr, 0},
      {"east flag yes", 12, "yes", nullptr, 0},
      {"south flag empty", 13, "", nullptr, 0},
      {"dst flag FALSE", 14, "FALSE", nullptr, 1},
      {"dst flag 1", 14, "1", nullptr, 1},
      {"name with a control character", 1, "A\x1b]0;x", nullptr, 0},
      {"name of the longest a box takes", 1, std::string(kSavedTextMaxLength, 'A'), nullptr, 1},
      {"name longer than a box takes", 1, std::string(kSavedTextMaxLength + 1, 'A'), nullptr, 0},
      {"empty name is for the reading's own check", 1, "", nullptr, 1},
      {"city with a tab", 15, "Par\tis", nullptr, 0},
      {"state with an unassigned code", 16, "Ile\u008D", nullptr, 0},
      {"country with DEL", 17, "France\x7f", nullptr, 0},
      {"accented city", 15, "Z\u00FCrich", nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedLines lines = AnnLines();
    lines[c.line - 1] = c.text;
    InputForm form;
    // The name starts as "TYPED" and the numbers at 77, so a refused file can be seen to leave the
    // form untouched.
    form.month = form.day = form.year = form.hour = form.minute = form.zonePosition = refused;
    form.name = "TYPED";
    const InputForm before = form;
    const bool ok = ApplySavedReading(lines, form);
    if (c.field) {
      // For a numeric case, the file is accepted exactly when a value other than 77 is expected,
      // and the field must then hold that value.
      EXPECT_EQ(ok, c.expected != refused);
      EXPECT_EQ(form.*c.field, c.expected);
    } else {
      EXPECT_EQ(ok, c.expected == 1);
    }
    // Refusal is all or none: the text boxes checked here must be unchanged as well.
    if (!ok) {
      EXPECT_EQ(form.name, before.name) << "a damaged file leaves the form as it was";
      EXPECT_EQ(form.lonDeg, before.lonDeg);
      EXPECT_EQ(form.city, before.city);
    }
  }
}

TEST(SavedReadingFile, BoxesGetNumbersInPlainDecimal) {
  SavedLines lines = AnnLines();
  lines[7] = "0074";
  lines[8] = "07";
  lines[9] = "000";
  lines[10] = "5";
  InputForm form;
  ASSERT_TRUE(ApplySavedReading(lines, form));
  // Numbers reach the text boxes as plain decimal with leading zeros removed, so "000" becomes
  // "0".
  EXPECT_EQ(form.lonDeg, "74");
  EXPECT_EQ(form.lonMin, "7");
  EXPECT_EQ(form.latDeg, "0");
  EXPECT_EQ(form.latMin, "5");
}

// Only what the writer writes makes a whole file: 17 lines of encoded codes.
TEST(SavedReadingFile, TellsWellFormedFilesFromOthers) {
  const std::string ann = ReadAll(Fixture("ann.qlr"));
  std::string unended = ann;
  unended.resize(unended.size() - 2);
  std::string rawByte = ann;
  // A byte below 85 is never written, so the file is not well formed even though the parser would
  // drop that byte.
  rawByte[1] = 'A';  // a code below 85 is never written
  std::string strayCr = ann;
  // A CR that is not followed by LF inside a line also makes the file malformed.
  strayCr.insert(1, "\r");
  const std::pair<const char*, std::pair<std::string, bool>> cases[] = {
      {"ann", {ann, true}},
      {"LF endings", {ReadAll(Fixture("ann_lf.qlr")), true}},
      {"last line unended", {unended, true}},
      {"lines past the 17th are ignored", {ann + "anything\n", true}},
      {"16 lines", {ReadAll(Fixture("short.qlr")), false}},
      {"empty", {"", false}},
      {"unshifted byte", {rawByte, false}},
      {"CR inside a line", {strayCr, false}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(IsWellFormedSavedReading(c.first), c.second);
  }
  // A prefix of a real file passes this byte check and ordinary text does not.
  EXPECT_TRUE(HoldsOnlySavedReadingBytes(ann.substr(0, 9)));
  EXPECT_FALSE(HoldsOnlySavedReadingBytes("my notes"));
}

TEST(SavedReadingFile, FillsTheWholeFormFromAFile) {
  const SavedFileContents contents = ReadSavedReadingFile(Fixture("ann.qlr"));
  ASSERT_EQ(contents.status, SavedFileStatus::Ok);
  InputForm form;
  // Each flag starts opposite to the fixture, so each one is seen to be set from the file.
  form.east = false;
  form.dst = false;
  form.south = true;
  EXPECT_TRUE(contents.wellFormed);
  ASSERT_TRUE(ApplySavedReading(contents.lines, form));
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
  ASSERT_TRUE(ApplySavedReading(ParseSavedReading(original), form));
  Reading reading;
  // Goes from the form back to a reading through validated coordinates and the form's zone. The
  // bytes must come back identical.
  reading.birth = CopyBirthData(form, ValidateInput(form).coordinates);
  reading.zone = ZoneOfForm(form, {});
  EXPECT_EQ(SavedReadingBytes(reading), original);
}

// A zone the list lacks: line 7 the nearest entry, so that readers of the 17
// lines still open the file, and an 18th line with the exact offset, which
// is read back.
TEST(SavedReadingFile, ExactZoneTakesAnEighteenthLine) {
  Reading reading = AnnReading();
  reading.zone = {NearestZonePosition(20700), ExactZone{20700, "UTC+05:45 (Asia/Kathmandu)"}};
  const std::string bytes = SavedReadingBytes(reading);
  // Only the first line is compared with the fixture, because everything after it is taken from
  // bytes itself.
  EXPECT_EQ(bytes, ReadAll(Fixture("ann.qlr")).substr(0, bytes.find("\r\n", 0) + 2) + bytes.substr(bytes.find("\r\n") + 2));
  const SavedLines lines = ParseSavedReading(bytes);
  EXPECT_EQ(lines[6], std::to_string(ZonePositionByText("Indian Time, IST, -5.5")));
  EXPECT_EQ(lines[kExactZoneLine], "UTC+05:45 (Asia/Kathmandu)");
  // Eighteen LFs mean all 18 lines end with a line break.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 18);
  EXPECT_TRUE(IsWellFormedSavedReading(bytes));

  InputForm form;
  ASSERT_TRUE(ApplySavedReading(lines, form));
  EXPECT_EQ(form.exactZone, reading.zone.exact);
  // The exact zone comes back through the form, so ZoneOfForm gives the same zone and saving again
  // reproduces the bytes.
  EXPECT_EQ(ZoneOfForm(form, {}), reading.zone);
  Reading again = reading;
  again.birth = CopyBirthData(form, ValidateInput(form).coordinates);
  again.zone = ZoneOfForm(form, {});
  EXPECT_EQ(SavedReadingBytes(again), bytes);

  // Read as the 17 lines alone, the file gives the nearest list entry.
  std::string seventeen = bytes.substr(0, bytes.rfind("\r\n", bytes.size() - 3) + 2);
  InputForm old;
  ASSERT_TRUE(ApplySavedReading(ParseSavedReading(seventeen), old));
  EXPECT_FALSE(old.exactZone);
  EXPECT_EQ(old.zonePosition, ZonePositionByText("Indian Time, IST, -5.5"));

  // An 18th line that names no offset is ignored, as 17-line readers do;
  // an earlier exact zone in the form does not survive the file.
  SavedLines other = lines;
  other[kExactZoneLine] = "written by some other program";
  InputForm stale;
  // The form starts with an exact zone that the file's line does not name, so it must be cleared.
  stale.exactZone = ExactZone{1, "UTC+00:00:01"};
  ASSERT_TRUE(ApplySavedReading(other, stale));
  EXPECT_FALSE(stale.exactZone);
}

TEST(SavedReadingFile, RefusesFilesThatAreNotSmallRegularFiles) {
  TempDir dir;
  const fs::path folder = dir.path() / "x.qlr";
  fs::create_directory(folder);
  const fs::path fifo = dir.path() / "pipe.qlr";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path limit = dir.path() / "limit.qlr";
  // One file is exactly at the size limit and the next is one byte over. Both are filled with a
  // byte the decoder keeps.
  WriteAll(limit, std::string(kSavedFileMaxBytes, '\x85'));
  const fs::path over = dir.path() / "over.qlr";
  WriteAll(over, std::string(kSavedFileMaxBytes + 1, '\x85'));
  const fs::path dangling = dir.path() / "link.qlr";
  // The link points to a file that is never created.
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
      // On any failing status, every line comes back empty.
      for (const std::string& line : contents.lines) EXPECT_EQ(line, "");
    }
  }
}

TEST(SavedReadingFile, UnreadableFileIsRefused) {
  // Root ignores permission bits, so the test could not see the refusal.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  TempDir dir;
  const fs::path path = dir.path() / "locked.qlr";
  fs::copy_file(Fixture("ann.qlr"), path);
  // With every permission removed, opening fails and is reported as CannotOpen.
  fs::permissions(path, fs::perms::none);
  EXPECT_EQ(ReadSavedReadingFile(path).status, SavedFileStatus::CannotOpen);
}

TEST(SavedReadingFile, ExtensionCheckIsCaseSensitive) {
  // The check is a case-sensitive ending of "qlr", so "qlr" alone and "/tmp/xqlr" pass too, while
  // "x.QLR" does not.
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
    // Each seed starts its own generator, so a failure can be replayed from the seed number.
    std::mt19937 random(seed);
    std::string bytes;
    if (seed % 3 == 0) {
      // Every third seed uses a prefix of the real file, cut at a length from 0 to its full size.
      bytes = good.substr(0, random() % (good.size() + 1));
    } else {
      bytes.resize(random() % 400);
      for (char& b : bytes) {
        const unsigned pick = random() % 8;
        // Otherwise the input is up to 399 random bytes. Picks 0 and 1 of 8 make a quarter of them
        // CR or LF, giving many short lines.
        b = static_cast<char>(pick == 0 ? '\n' : pick == 1 ? '\r' : random() % 256);
      }
    }
    const SavedLines lines = ParseSavedReading(bytes);
    std::size_t decodedBytes = 0;
    for (const std::string& line : lines) {
      decodedBytes += line.size();
      // The line is unchanged after going through cp1252 and back, so it holds only valid UTF-8
      // that cp1252 can carry.
      ASSERT_EQ(Cp1252ToUtf8(Utf8ToCp1252(line)), line) << "seed " << seed << ": decoded text is clean UTF-8";
    }
    // A decoded byte turns into at most three UTF-8 bytes.
    ASSERT_LE(decodedBytes, bytes.size() * 3) << "seed " << seed;
    // Every tenth input also goes through the file reader, which must report Ok and give the same
    // lines as parsing the bytes directly.
    if (seed % 10 == 0) {
      WriteAll(path, bytes);
      const SavedFileContents contents = ReadSavedReadingFile(path);
      ASSERT_EQ(contents.status, SavedFileStatus::Ok) << "seed " << seed;
      ASSERT_EQ(contents.lines, lines) << "seed " << seed;
      InputForm form;
      // The result is ignored, because month and zone must stay in range whether the file is
      // accepted or refused.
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
