// The open command: the dialog, the checks that refuse a file, and filling the form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "gui/report/open_saved_reading.h"
#include "core/report/saved_reading.h"
#include "support/fake_seams.h"

namespace quillora {
namespace {

using testing::FakeSeams;

// Builds a path in the "saved" folder under the fixtures folder that the build passes in as
// QUILLORA_FIXTURES_DIR. For example, "ann.qlr" becomes that folder plus "/saved/ann.qlr".
QString Fixture(const char* name) { return QStringLiteral(QUILLORA_FIXTURES_DIR "/saved/") + QLatin1String(name); }

// Holds recognisable values that differ from the ann fixture's, so a test can tell whether a load
// wrote over the form. Fields not set here keep InputForm's defaults.
InputForm TypedForm() {
  InputForm form;
  form.name = "TYPED";
  form.month = 9;
  form.day = 2;
  form.lonDeg = "10";
  form.city = "Typed City";
  form.zonePosition = 40;
  return form;
}

// Compares every form field in turn. This lets the tests check that a refused load left the form
// exactly as typed.
bool SameForm(const InputForm& a, const InputForm& b) {
  return a.name == b.name && a.month == b.month && a.day == b.day && a.year == b.year && a.hour == b.hour &&
         a.minute == b.minute && a.city == b.city && a.state == b.state && a.country == b.country &&
         a.lonDeg == b.lonDeg && a.lonMin == b.lonMin && a.east == b.east && a.latDeg == b.latDeg &&
         a.latMin == b.latMin && a.south == b.south && a.zonePosition == b.zonePosition && a.dst == b.dst;
}

// The fake dialog hands out the one queued path. The test checks the dialog's title, filter and
// default suffix, and checks that the fixture replaced the typed values: zonePosition goes from 40
// to 0 and name from "TYPED" to "Ann".
TEST(OpenSavedReading, AsksForAQlrFileAndFillsTheForm) {
  FakeSeams seams;
  seams.openPaths = {Fixture("ann.qlr")};
  InputForm form = TypedForm();
  ASSERT_TRUE(LoadSavedReading(nullptr, form));
  ASSERT_EQ(seams.openDialogs.size(), 1u);
  EXPECT_EQ(seams.openDialogs[0].title, QStringLiteral("Select the source file"));
  EXPECT_EQ(seams.openDialogs[0].filter, QStringLiteral("Quillora (*.qlr)"));
  EXPECT_EQ(seams.openDialogs[0].defaultSuffix, QStringLiteral("qlr"));
  EXPECT_EQ(form.name, "Ann");
  EXPECT_EQ(form.month, 3);
  EXPECT_EQ(form.zonePosition, 0);
  EXPECT_EQ(form.country, "France");
  EXPECT_TRUE(seams.messages.empty());
}

// No path is queued, so the fake open dialog acts as cancelled. LoadSavedReading then returns
// false, leaves the form alone and shows no message.
TEST(OpenSavedReading, CancelChangesNothingAndSaysNothing) {
  FakeSeams seams;
  InputForm form = TypedForm();
  EXPECT_FALSE(LoadSavedReading(nullptr, form));
  EXPECT_TRUE(SameForm(form, TypedForm()));
  EXPECT_TRUE(seams.messages.empty());
}

// Each case is the only path the dialog returns, and each must be refused with one error box. The
// three copies have valid content and are refused by their names alone, with a one-line message.
// The folder, the absent file and the oversized file add a reason on a second line.
TEST(OpenSavedReading, RefusedFilesChangeNothing) {
  QTemporaryDir dir;
  const auto copy = [&dir](const char* name) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile::copy(Fixture("ann.qlr"), path);
    return path;
  };
  // A folder whose name looks like a saved file, so the name alone does not let it through.
  QDir(dir.path()).mkdir(QStringLiteral("folder.qlr"));
  QFile big(dir.filePath(QStringLiteral("big.qlr")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // One byte past kSavedFileMaxBytes, the smallest size that must be refused as too large.
  big.write(QByteArray(static_cast<qsizetype>(kSavedFileMaxBytes) + 1, '\x96'));
  big.close();

  // A file that cannot be read at all says why on a second line.
  const struct {
    QString path;
    const char* reason;
  } cases[] = {{copy("capitals.QLR"), ""},
               {copy("text.txt"), ""},
               {copy("mixed.Qlr"), ""},
               {dir.filePath(QStringLiteral("folder.qlr")), "is a folder, not a file."},
               {dir.filePath(QStringLiteral("missing.qlr")), "does not exist."},
               {big.fileName(), "The file is too large to be a saved reading."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    FakeSeams seams;
    seams.openPaths = {c.path};
    InputForm form = TypedForm();
    EXPECT_FALSE(LoadSavedReading(nullptr, form));
    EXPECT_TRUE(SameForm(form, TypedForm()));
    ASSERT_EQ(seams.messages.size(), 1u);
    const QStringList lines = seams.messages[0].text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0].toStdString(), "Please Check The File.");
    // An empty reason means the message must have only its first line.
    if (*c.reason)
      EXPECT_TRUE(lines.size() == 2 && lines[1].endsWith(QLatin1String(c.reason))) << lines.join('|').toStdString();
    else
      EXPECT_EQ(lines.size(), 1);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
  }
}

TEST(OpenSavedReading, UnreadableFileChangesNothing) {
  // Root is not stopped by file permissions, so the locked file would open and the refusal could
  // not be seen.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("locked.qlr"));
  ASSERT_TRUE(QFile::copy(Fixture("ann.qlr"), path));
  // An empty permission set takes read access away from the owner too.
  QFile::setPermissions(path, {});
  FakeSeams seams;
  seams.openPaths = {path};
  InputForm form = TypedForm();
  EXPECT_FALSE(LoadSavedReading(nullptr, form));
  EXPECT_TRUE(SameForm(form, TypedForm()));
  EXPECT_EQ(seams.messageTexts(), QStringList{QStringLiteral("Please Check The File.")});
}

// A file cut short is damaged: its missing lines are not what a saved
// reading holds.
TEST(OpenSavedReading, ShortFileIsRefused) {
  FakeSeams seams;
  seams.openPaths = {Fixture("short.qlr")};
  InputForm form = TypedForm();
  EXPECT_FALSE(LoadSavedReading(nullptr, form));
  EXPECT_TRUE(SameForm(form, TypedForm()));
  EXPECT_EQ(seams.messageTexts(), QStringList{QStringLiteral("Please Check The File.")});
}

QByteArray FixtureBytes() {
  QFile file(Fixture("ann.qlr"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ann fixture with its line `line` (1-based) holding `text` instead.
QByteArray AnnWithLine(int line, const std::string& text) {
  // Splitting on '\n' leaves each line's '\r' at its end. The replacement line gets one appended,
  // so the joined bytes keep the fixture's CR LF line ends. `line` is 1-based, hence the minus
  // one.
  QList<QByteArray> lines = FixtureBytes().split('\n');
  // The replacement text is encoded the way the saved format stores text, so only the value
  // changes and not its encoding.
  const std::string encoded = EncodeSavedText(text);
  lines[line - 1] = QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())) + '\r';
  return lines.join('\n');
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  // A function that returns a value cannot use ASSERT, so a failed open is only reported. The path
  // is returned either way.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return file.fileName();
}

// "0074" once came out as 7 degrees: the box took the text cut to its three
// characters. The number read is what the box gets.
TEST(OpenSavedReading, ZeroPaddedCoordinatesGiveTheNumbersTheyHold) {
  QTemporaryDir dir;
  FakeSeams seams;
  // The fixture's eighth line is replaced with "0074". The rest of the file stays as in ann.qlr,
  // which the unchanged name shows.
  seams.openPaths = {WriteFile(dir, QStringLiteral("padded.qlr"), AnnWithLine(8, "0074"))};
  InputForm form = TypedForm();
  ASSERT_TRUE(LoadSavedReading(nullptr, form));
  EXPECT_EQ(form.lonDeg, "74");
  EXPECT_EQ(form.name, "Ann");
  EXPECT_TRUE(seams.messages.empty());
}

TEST(OpenSavedReading, RandomBytesAreADamagedFile) {
  QTemporaryDir dir;
  // Twenty fixed seeds give the same bytes on every run, so a failure can be repeated from the
  // seed shown in the trace.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    QByteArray bytes(3000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    FakeSeams seams;
    // Every seed writes over the same random.qlr, so the folder holds one file at a time.
    seams.openPaths = {WriteFile(dir, QStringLiteral("random.qlr"), bytes)};
    InputForm form = TypedForm();
    EXPECT_FALSE(LoadSavedReading(nullptr, form));
    EXPECT_TRUE(SameForm(form, TypedForm()));
    EXPECT_EQ(seams.messageTexts(), QStringList{QStringLiteral("Please Check The File.")});
  }
}

}  // namespace
}  // namespace quillora
