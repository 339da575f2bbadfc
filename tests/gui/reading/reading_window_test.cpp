// The road of a reading through the real windows: typed input, the display's
// fields, "&Back", and which closings end the program.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include "core/astro/sky.h"
#include "core/reading/reading_texts.h"
#include "gui/common/chart_words.h"
#include "gui/common/position_source_setting.h"
#include "core/aspects/aspect_labels.h"
#include "gui/reading/aspect_grid.h"
#include "support/chart_labels.h"
#include "support/window_fixture.h"
#include "gui/common/widgets.h"
#include "gui/reading/sign_chart_view.h"
#include "core/common/web_pages.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"

namespace quillora::testing {
namespace {

class DisplayWindowTest : public WindowTest {
 protected:
  // Types the complete example and presses the button; returns the display.
  // The example's reference labels are the classic formulas', chosen here
  // without writing the setting.
  ReadingWindow* ReadExample() {
    // setChecked changes only this window's menu and does not write the stored setting. The choice
    // has to be made before the click, because the click is what runs the reading.
    InputWindow* input = nav->showInput();
    input->mnuPositionsClassic->setChecked(true);
    TypeExample(input);
    // Clicking cmdRashi runs the reading, closes the input window and opens the display. The test
    // then finds the display only through nav.
    QTest::mouseClick(input->cmdRashi, Qt::LeftButton);
    // Lets the closed input window's deferred deletion go through, so that nav reports the windows
    // that are actually left.
    SettleDeletes();
    return nav->readingWindow();
  }
};

// Runs the typed example through the real windows, then checks each field of both tabs against the
// reference values.
TEST_F(DisplayWindowTest, TypedExampleFillsEveryField) {
  ReadingWindow* d = ReadExample();
  ASSERT_NE(d, nullptr);
  // No message box may appear for a valid reading. On failure, every recorded message is joined
  // with '|' so it can be read.
  EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join('|').toStdString();
  EXPECT_TRUE(d->isVisible());
  // The title is the typed name, followed by the fixed suffix.
  EXPECT_EQ(d->windowTitle().toStdString(), "ANN - Reading - Quillora v1.10");
  // A new display always opens on its first tab.
  EXPECT_EQ(d->SSTab1->currentIndex(), 0);
  EXPECT_EQ(d->SSTab1->tabText(0), "Planetary Chart");
  EXPECT_EQ(d->SSTab1->tabText(1), "Major Life Theme Chart");
  // The input window is gone after a reading, and its closing must not count as an ending.
  EXPECT_EQ(nav->inputWindow(), nullptr) << "the input window closes after a reading";
  EXPECT_EQ(ends, 0);

  // Reference positions of the complete example (15 June 1980, 10:30 EST, 74W 40N43).
  const char* positions[] = {"24 Gem 56", "29 Can 30", "19 Can 22", "24 Gem 24", "17 Vir 07",
                             "04 Vir 04", "20 Vir 59", "22 Sco 34", "21 Sag 29", "19 Lib 18"};
  // Bodies follow the order of BodyNames. Each label reads degrees, sign abbreviation and minutes,
  // so "24 Gem 56" is 24 degrees 56 minutes of Gemini.
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d->lblPlanet[i]->text(), positions[i]);
    EXPECT_EQ(d->PlanetName[i]->text().toStdString(), BodyNames[i]);
  }

  // The cells are indexed from Aries at 0. Names in a cell follow body order, not degree: Venus at
  // 24 Gem 24 stands below the Sun at 24 Gem 56.
  const QString cells[12] = {"", "", "Sun\nVenus", "Moon\nMercury", "", "Mars\nJupiter\nSaturn",
                             "Pluto", "Uranus", "Neptune", "", "", ""};
  for (std::size_t sign = 0; sign < 12; ++sign) {
    SCOPED_TRACE(sign);
    EXPECT_EQ(d->signLabels[sign]->text(), cells[sign]);
    // The Hno captions number the signs 1 to 12, one more than the index.
    EXPECT_EQ(d->Hno[sign]->text(), QString::number(sign + 1));
    // Each name is written as "/ name". Libra, Scorpio and Sagittarius each hold a single body
    // here and still read "Not Present", so a lone body gets no list.
    const QString signBox = sign == 2 ? "/ Sun/ Venus" : sign == 3 ? "/ Moon/ Mercury"
                          : sign == 5 ? "/ Mars/ Jupiter/ Saturn" : "Not Present";
    EXPECT_EQ(d->txtPlanetInSign[sign]->text(), signBox);
  }
  // The object names are pinned by sign index, as written, because the windows find these labels
  // by name.
  EXPECT_EQ(d->signLabels[0]->objectName(), "lblAries");
  EXPECT_EQ(d->signLabels[8]->objectName(), "lblSagattarius");

  // Ascendant 08 Vir: Mars and Saturn share the first house, Sun and Venus the
  // tenth, Moon and Mercury the eleventh; the rest are alone.
  for (std::size_t house = 0; house < 12; ++house) {
    // Traces the house as 1 to 12, to match the captions.
    SCOPED_TRACE(house + 1);
    // An empty house box is an empty string, unlike the sign boxes. Jupiter at 04 Vir lies before
    // the ascendant's 08 Vir, so it does not join Mars and Saturn in the first house.
    const QString box = house == 0 ? "/ Mars/ Saturn" : house == 9 ? "/ Sun/ Venus"
                      : house == 10 ? "/ Moon/ Mercury" : "";
    EXPECT_EQ(d->txtPlanetInHouse[house]->text(), box);
  }
  // The captions carry English ordinals from 1st to 12th.
  EXPECT_EQ(d->houseCaptions[0]->text(), "Planet In 1st House");
  EXPECT_EQ(d->houseCaptions[11]->text(), "Planet In 12th House");

  EXPECT_EQ(d->txtSunSign->text(), "Gemini");
  EXPECT_EQ(d->txtAscendantSign->text(), "Virgo");
  EXPECT_EQ(d->txtMoonM->text(), "Cancer");
  // Gemini born 10am-noon: life theme Virgo, midheaven nine signs on.
  EXPECT_EQ(d->txtMidheavenSign->text(), "Gemini");
  // Only the opening words are checked, so the rest of the description text can change without
  // breaking this.
  EXPECT_TRUE(d->txtMidheavenDesc->toPlainText().startsWith(
      "Guided by a highly disciplined and rational mind, Gemini midheaven people"));
  // The birth data reach the display unchanged through the reading.
  EXPECT_EQ(d->reading().birth.Name, "ANN");
  EXPECT_EQ(d->reading().birth.City, "New York");
}

// The longest names together: seven planets in Aquarius, ascendant there too,
// so they share the first house.
Reading LongestNamesReading() {
  // There are eleven labels: the ten bodies in BodyNames order, then the ascendant. Mercury,
  // Venus, Jupiter, Saturn, Uranus, Neptune, Pluto and the ascendant fall in Aquarius.
  const std::array<std::string_view, 11> labels = {"10 Tau 05", "03 Gem 59", "28 Aqu 00", "11 Aqu 12",
                                                   "00 Leo 00", "17 Aqu 40", "02 Aqu 33", "20 Aqu 08",
                                                   "21 Aqu 17", "19 Aqu 02", "01 Aqu 20"};
  // Builds a reading from fixed positions instead of computing them. The form only supplies birth
  // data and zone, so those need not agree with the positions.
  return ReadingFromChart(CopyBirthData(DelhiForm(), ValidateInput(DelhiForm()).coordinates), ZoneOfForm(DelhiForm(), {}),
                          ChartOfLabels(labels));
}

// The text a wrapping box draws lies inside the box.
void ExpectWhole(const QLabel* box) {
  // Names the label and its text in every failure below.
  SCOPED_TRACE(box->objectName().toStdString() + " " + box->text().toStdString());
  // A QLabel draws its text inset by its margin on every side, so the margin is taken off the
  // contents rectangle.
  const int m = box->margin();
  const QRect room = box->contentsRect().adjusted(m, m, -m, -m);
  // Word-wrapped with the label's own alignment inside the room. If the text cannot fit, the
  // rectangle it needs reaches past the room.
  const QRect needed = box->fontMetrics().boundingRect(room, Qt::TextWordWrap | int(box->alignment()), box->text());
  EXPECT_TRUE(room.contains(needed)) << "needs " << needed.width() << "x" << needed.height() << ", has "
                                     << room.width() << "x" << room.height();
}

// Checks that the seven-name boxes of the second tab draw whole, both for a computed reading and
// for LongestNamesReading.
TEST_F(DisplayWindowTest, LifeThemeBoxesShowSevenPlanetsWhole) {
  InputWindow* input = nav->showInput();
  // No positions choice is made here, so the reading uses the stored one. Seven bodies share a
  // sign either way.
  input->setForm(DelhiForm());
  input->runReading();
  SettleDeletes();
  ReadingWindow* d = nav->readingWindow();
  ASSERT_NE(d, nullptr);
  const QString seven = "/ Sun/ Moon/ Mercury/ Venus/ Mars/ Jupiter/ Saturn";
  // Sign 10 is Aquarius, and house index 8 is the ninth house.
  EXPECT_EQ(d->txtPlanetInSign[10]->text(), seven);
  EXPECT_EQ(d->txtPlanetInHouse[8]->text(), seven);

  // Runs twice on the same window, first with its own reading and then with the longest names.
  for (const Reading& reading : {d->reading(), LongestNamesReading()}) {
    // Refills the open window in place.
    d->showReading(reading);
    // The boxes are on tab 1. qWait(0) lets the layout settle before anything is measured.
    d->SSTab1->setCurrentIndex(1);
    QTest::qWait(0);
    int longest = 0;
    for (std::size_t i = 0; i < 12; ++i) {
      ExpectWhole(d->txtPlanetInSign[i]);
      ExpectWhole(d->txtPlanetInHouse[i]);
      // Tracks the longest sign box, to prove that a seven-name text was really measured in each
      // pass.
      longest = std::max<int>(longest, static_cast<int>(d->txtPlanetInSign[i]->text().size()));
    }
    EXPECT_GE(longest, seven.size()) << "a seven-planet text was shown";
  }
}

// Ten bodies in one sign test the densest cell of the chart on the first tab.
TEST_F(DisplayWindowTest, ChartCellsShowTenBodiesTheirSignAndTheAscendant) {
  // All ten bodies are in Aquarius, and the eleventh label puts the ascendant at 23 Vir 13.
  const std::array<std::string_view, 11> allInAquarius = {"10 Aqu 05", "03 Aqu 59", "28 Aqu 00", "11 Aqu 12",
                                                          "00 Aqu 00", "17 Aqu 40", "02 Aqu 33", "20 Aqu 08",
                                                          "21 Aqu 17", "19 Aqu 02", "23 Vir 13"};
  // Opens a display straight from a reading, with no input window behind it.
  ReadingWindow* d = nav->showReading(ReadingFromChart(
      CopyBirthData(DelhiForm(), ValidateInput(DelhiForm()).coordinates), ZoneOfForm(DelhiForm(), {}),
      ChartOfLabels(allInAquarius)));
  ASSERT_NE(d, nullptr);
  QTest::qWait(0);
  QLabel* cell = d->signLabels[10];
  // The cell holds one name per line, ten lines in all.
  ASSERT_EQ(cell->text().split('\n').size(), 10);
  // Ten names drawn in two columns of five: each column's widest name and
  // the five lines fit the label.
  const QFontMetrics fm = cell->fontMetrics();
  int widest = 0;
  // horizontalAdvance gives each name's drawn width. The widest name sets the width of a column.
  for (const QString& name : cell->text().split('\n')) widest = std::max(widest, fm.horizontalAdvance(name));
  EXPECT_GE(cell->contentsRect().width(), 2 * widest);
  EXPECT_GE(cell->contentsRect().height(), 5 * fm.lineSpacing());

  for (std::size_t sign = 0; sign < 12; ++sign) {
    SCOPED_TRACE(sign);
    // Every cell carries its sign's abbreviation from the core's Signs table, whether or not it
    // holds any bodies.
    EXPECT_EQ(d->cellSigns[sign]->text().toStdString(), Signs[sign].abbreviation);
    EXPECT_TRUE(d->cellSigns[sign]->isVisible());
    // Only Virgo, index 5, holds the ascendant, so only its mark shows.
    EXPECT_EQ(d->ascendantMarks[sign]->isVisible(), sign == 5);
  }
  // The mark is "Asc " followed by the ascendant's own position label.
  EXPECT_EQ(d->ascendantMarks[5]->text(), "Asc 23 Vir 13");
  // The moon picture's label reads "Moon sign".
  EXPECT_EQ(d->lblMoonPicture->text(), "Moon sign");
}

// Checks that the four heading lines above the tabs match the core's heading lines.
TEST_F(DisplayWindowTest, HeadingSaysWhoseReadingItIs) {
  InputWindow* input = nav->showInput();
  input->setForm(DelhiForm());
  input->runReading();
  SettleDeletes();
  ReadingWindow* d = nav->readingWindow();
  ASSERT_NE(d, nullptr);
  // The core builds the heading lines, and the window must show each one word for word.
  const std::vector<std::string> lines = ReadingHeadingLines(d->reading());
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d->headingLabels[i]->text().toStdString(), lines[i]);
    EXPECT_TRUE(d->headingLabels[i]->isVisible());
    // mapTo(d, QPoint()) gives each widget's top-left corner in window coordinates, so the two y
    // values can be compared.
    EXPECT_LT(d->headingLabels[i]->mapTo(d, QPoint()).y(), d->SSTab1->mapTo(d, QPoint()).y())
        << "above the tabs";
  }
  // The third line gives universal time.
  EXPECT_EQ(lines[2], "Universal time 4 February 1962, 06:30");
}

// Checks that each of the two sign pictures shows its own sign, drawn in the theme's text colour.
TEST_F(DisplayWindowTest, EachPictureShowsItsOwnSign) {
  ReadingWindow* d = ReadExample();
  ASSERT_NE(d, nullptr);
  // Moon in Cancer is picture 3, the Gemini midheaven picture 5.
  for (auto [label, number] : {std::pair{d->picMaleMoonSign, 3}, std::pair{d->picMidheavenSign, 5}}) {
    SCOPED_TRACE(number);
    // Drawn in the theme's text colour.
    const QPixmap expected = ui::InkedPicture(ui::SignPicturePath(number), label->size(), label->devicePixelRatioF(),
                                              label->palette().color(QPalette::WindowText));
    // A null pixmap means the picture path gave no image.
    ASSERT_FALSE(expected.isNull()) << "the sign pictures are compiled in";
    // Compares whole images, so any picture of the wrong sign, size or colour fails.
    EXPECT_EQ(label->pixmap().toImage(), expected.toImage());
  }
}

// The positions setting is written by these tests; a settings folder of this
// process's own keeps tests running in parallel from reading each other's.
void UsePrivateSettings() {
  // Being static, the folder lives until the process ends. Every call in the run therefore uses
  // the same folder, and it is removed at exit.
  static QTemporaryDir folder;
  // Sends user-scope settings in the native format to that folder from here on.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

// 20 March 1950, 12:00 GMT, 0 W, 51 30 N: the Sun stood at 29 Pis 18; the
// classic Sun stands at 00 Ari 00, while the date table says Pisces.
InputForm Equinox1950Form() {
  // Starts from the example and changes only the date, the time and the place.
  InputForm f = ExampleForm();
  // The assignments are chained with the comma operator. zonePosition is the same list index the
  // start-up form holds.
  f.month = 3, f.day = 20, f.year = 1950, f.hour = 12, f.minute = 0, f.zonePosition = 29;
  f.lonDeg = "0", f.latDeg = "51", f.latMin = "30";
  return f;
}

// Checks the positions choice across readings: Sky first, then Classic chosen through the menu,
// then a new input window opened with the stored choice.
TEST_F(DisplayWindowTest, PositionsChoiceIsRememberedAndEachReadingSaysWhatItShows) {
  UsePrivateSettings();
  // Starts from a known stored choice, whatever earlier runs left behind.
  StorePositionSource(PositionSource::Sky);
  // The destructor puts Sky back even when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() { StorePositionSource(PositionSource::Sky); }
  } restore;

  InputWindow* input = nav->showInput();
  // A new input window checks the stored choice.
  ASSERT_TRUE(input->mnuPositionsSky->isChecked());
  EXPECT_EQ(input->mnuPositionsSky->text(), "Sky Positions (Swiss Ephemeris)");
  EXPECT_EQ(input->mnuPositionsClassic->text(), "Classic Positions (Earlier Formulas)");
  input->setForm(Equinox1950Form());
  input->runReading();
  SettleDeletes();
  ReadingWindow* d = nav->readingWindow();
  ASSERT_NE(d, nullptr);
  // The Sky Sun is 42 minutes short of Aries.
  EXPECT_EQ(d->lblPlanet[0]->text(), "29 Pis 18");
  EXPECT_EQ(d->lblPositions->text(), "Positions: the sky as it stood (Swiss Ephemeris)");
  EXPECT_EQ(d->txtSunSign->text(), "Pisces");
  // Sky positions show no sign-edge mark for the Sun here.
  EXPECT_TRUE(d->lblSignEdge[0]->isHidden());
  // The Sun-sign note is hidden, because in Sky positions the table and the Sun agree.
  EXPECT_TRUE(d->lblSunSignNote->isHidden());
  EXPECT_TRUE(d->lblAscendantSpan->text().startsWith("Ascendant "));
  // The span line is whatever spanText makes of the shown reading.
  EXPECT_EQ(d->lblAscendantSpan->text(), ReadingWindow::spanText(d->reading()));

  // Back opens a new input window, which is fetched again from nav.
  d->cmdBack->click();
  SettleDeletes();
  input = nav->inputWindow();
  ASSERT_NE(input, nullptr);
  // trigger, unlike setChecked, stores the choice, as the next line checks.
  input->mnuPositionsClassic->trigger();
  EXPECT_EQ(StoredPositionSource(), PositionSource::Classic);
  input->setForm(Equinox1950Form());
  input->runReading();
  SettleDeletes();
  d = nav->readingWindow();
  ASSERT_NE(d, nullptr);
  // The classic formulas put the Sun exactly on the Aries boundary.
  EXPECT_EQ(d->lblPlanet[0]->text(), "00 Ari 00");
  EXPECT_EQ(d->lblPositions->text(), "Positions: classic formulas (Sun and planets for the year 2000)");
  // The classic Sun's stated error reaches back over the boundary into Pisces.
  EXPECT_FALSE(d->lblSignEdge[0]->isHidden()) << "the classic Sun lies within its stated error of Pisces";
  // The tooltip names both signs on either side of the boundary.
  EXPECT_TRUE(d->lblSignEdge[0]->toolTip().contains("between Aries and Pisces")) << d->lblSignEdge[0]->toolTip().toStdString();
  EXPECT_FALSE(d->lblSunSignNote->isHidden());
  // The note explains why the table and the Sun agree on Pisces while the classic positions say
  // Aries.
  EXPECT_EQ(d->lblSunSignNote->text(),
            "Sun sign Pisces by the date table, and the Sun stood in Pisces; the classic positions put it in "
            "Aries because they count from the equinox of 2000, which has moved since by the precession.");
  // For every other body, its mark shows exactly when the reading names a sign across the edge.
  for (std::size_t i = 1; i < d->lblSignEdge.size(); ++i)
    EXPECT_EQ(d->lblSignEdge[i]->isHidden(), d->reading().signAcrossEdge[i] == kNoSign) << i;

  // A new input window starts with the remembered choice.
  d->cmdBack->click();
  // Lets the closed display be deleted, so that the new input window is the one nav reports.
  SettleDeletes();
  ASSERT_NE(nav->inputWindow(), nullptr);
  // The new input window starts with Classic checked, the choice the menu trigger stored.
  EXPECT_TRUE(nav->inputWindow()->mnuPositionsClassic->isChecked());
  EXPECT_FALSE(nav->inputWindow()->mnuPositionsSky->isChecked());
}

// Checks that a missing data folder is reported once in a message but named on the positions line
// of every reading.
TEST_F(DisplayWindowTest, MissingDataFilesAreSaidOnceAndNamedOnEveryReading) {
  // Points the ephemeris at a folder that does not exist. Restore puts back the default even if an
  // ASSERT ends the test early.
  SetEphemerisFolder("/nonexistent/quillora-test");
  struct Restore {
    ~Restore() { SetEphemerisFolder(kDefaultEphemerisFolder); }
  } restore;
  // seams.messages is not cleared between the two passes, so a count of one in the second pass
  // means the second reading added no message.
  for (int reading = 1; reading <= 2; ++reading) {
    SCOPED_TRACE(reading);
    InputWindow* input = nav->showInput();
    // Chooses Sky on this window only, so the test does not depend on the stored choice.
    input->mnuPositionsSky->setChecked(true);
    input->setForm(Equinox1950Form());
    input->runReading();
    SettleDeletes();
    ReadingWindow* d = nav->readingWindow();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->lblPositions->text(),
              "Positions: the sky as it stood (Swiss Ephemeris, built-in Moshier theory: data files not found)");
    // Both passes give the same Sun as the data-file reading of the earlier test.
    EXPECT_EQ(d->lblPlanet[0]->text(), "29 Pis 18") << "the built-in theory agrees to the minute here";
    // The message count is one after the first reading and stays one after the second.
    ASSERT_EQ(seams.messages.size(), 1u) << "said once, at the first reading";
    // The message names the folder that was searched.
    EXPECT_TRUE(seams.messageTexts().front().contains("data files were not found in /nonexistent/quillora-test"));
    // Back gives the next pass a fresh input window.
    d->cmdBack->click();
    SettleDeletes();
  }
}

// Checks the old frame setting: absent, "date" or an unknown value reads as Sky, and "j2000" reads
// as Classic.
TEST(PositionSourceSetting, TheFrameChoiceItReplacesComesBackAsTheNearestSource) {
  // The settings go to an ini file of the test's own, away from the user's settings.
  QTemporaryDir folder;
  const struct {
    const char* stored;  // the old "Positions/Frame" value, or nullptr
    PositionSource expected;
  } cases[] = {{nullptr, PositionSource::Sky}, {"date", PositionSource::Sky}, {"j2000", PositionSource::Classic},
               {"nonsense", PositionSource::Sky}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    // Each case opens the same file anew, and clear() drops whatever the case before it wrote.
    QSettings settings(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    settings.clear();
    // Only the old key is written, so the source must be read through it.
    if (c.stored) settings.setValue(kOldFrameSettingKey, QString::fromLatin1(c.stored));
    EXPECT_EQ(ReadPositionSource(settings), c.expected);
    // Once chosen anew, the new key holds and the old one is gone.
    WritePositionSource(settings, PositionSource::Classic);
    EXPECT_EQ(ReadPositionSource(settings), PositionSource::Classic);
    EXPECT_FALSE(settings.contains(kOldFrameSettingKey));
  }
}

// Checks that Back opens a new input window in its start-up state, and that a second reading opens
// on the first tab.
TEST_F(DisplayWindowTest, BackBringsANewInputWindowInItsStartUpState) {
  ReadingWindow* d = ReadExample();
  ASSERT_NE(d, nullptr);
  // Leaves tab 1 showing, so the later check shows that a new display does not inherit it.
  d->SSTab1->setCurrentIndex(1);
  QTest::mouseClick(d->cmdBack, Qt::LeftButton);
  SettleDeletes();

  // Back closes the display for good.
  EXPECT_EQ(nav->readingWindow(), nullptr);
  InputWindow* input = nav->inputWindow();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isVisible());
  EXPECT_EQ(ends, 0) << "Back must not end the program";
  // Every field must be the form's start-up value, not the example typed before.
  const InputForm f = input->form();
  // A default InputForm supplies the start-up date.
  const InputForm start;
  EXPECT_EQ(f.name, "");
  EXPECT_EQ(f.month, start.month);
  EXPECT_EQ(f.day, start.day);
  EXPECT_EQ(f.year, start.year);
  EXPECT_EQ(f.hour, 0);
  EXPECT_EQ(f.minute, 0);
  EXPECT_EQ(f.city, "");
  EXPECT_EQ(f.lonDeg, "");
  EXPECT_EQ(f.latMin, "");
  // A new form starts with east ticked and south not ticked.
  EXPECT_TRUE(f.east);
  EXPECT_FALSE(f.south);
  // The zone index is 29, the same start-up value that Equinox1950Form keeps.
  EXPECT_EQ(f.zonePosition, 29);
  EXPECT_FALSE(f.dst);

  // A second reading opens a new display on its first tab.
  input->mnuPositionsClassic->setChecked(true);
  TypeExample(input);
  input->runReading();
  SettleDeletes();
  ASSERT_NE(nav->readingWindow(), nullptr);
  EXPECT_EQ(nav->readingWindow()->SSTab1->currentIndex(), 0);
  // The same first position as the first reading shows that the retyped example read alike.
  EXPECT_EQ(nav->readingWindow()->lblPlanet[0]->text(), "24 Gem 56");
}

// A saved reading whose zone the list does not hold keeps the zone of the
// reading before it, even though "&Back" made a new input window in between;
// the first reading of a run has no zone before it.
TEST_F(DisplayWindowTest, FormWithoutAZoneKeepsThePreviousReadingsZone) {
  // zonePosition -1 picks no zone from the list. The rest of the form is the example with the name
  // set.
  const auto readWithoutZone = [this](InputWindow* input) {
    input->mnuPositionsClassic->setChecked(true);
    InputForm form = ExampleForm();
    form.name = "ANN";
    form.zonePosition = -1;
    input->setForm(form);
    input->runReading();
    SettleDeletes();
    return nav->readingWindow();
  };
  // The first reading of the run has no earlier zone to keep.
  ReadingWindow* d = readWithoutZone(nav->showInput());
  ASSERT_NE(d, nullptr);
  // With no zone before it, the reading falls back to a default-constructed offset.
  EXPECT_EQ(d->reading().zone.offset(), ZoneOffset{});

  d->cmdBack->click();
  SettleDeletes();
  // Types the full example, zone included, into the input window that Back created.
  TypeExample(nav->inputWindow());
  nav->inputWindow()->runReading();
  SettleDeletes();
  ASSERT_NE(nav->readingWindow(), nullptr);
  const BirthZone eastern = nav->readingWindow()->reading().zone;
  // A non-default offset keeps the later check from passing by falling back to the default.
  ASSERT_NE(eastern.offset(), ZoneOffset{});

  nav->readingWindow()->cmdBack->click();
  SettleDeletes();
  // The zoneless form is read again, this time in a newer input window.
  d = readWithoutZone(nav->inputWindow());
  ASSERT_NE(d, nullptr);
  // The reading keeps the previous reading's zone, even though a new window came in between.
  EXPECT_EQ(d->reading().zone, eastern);
  // The zone is also used in the computation: the positions match the typed example's.
  EXPECT_EQ(d->lblPlanet[0]->text(), "24 Gem 56") << "the kept zone is the one read with";
}

// Checks which ways of closing a display end the program.
TEST_F(DisplayWindowTest, WhichClosingsEndTheProgram) {
  // ends is the number of program endings expected, and inputBack says whether an input window
  // must come back.
  struct Case {
    const char* name;
    std::function<void(ReadingWindow*)> act;
    int ends;
    bool inputBack;
  };
  const std::vector<Case> cases = {
      {"close box", [](ReadingWindow* d) { d->close(); }, 1, false},
      {"File Exit", [](ReadingWindow* d) { WindowTest::Action(d, "mnuExit")->trigger(); }, 1, false},
      {"File Back", [](ReadingWindow* d) { WindowTest::Action(d, "mnuBack")->trigger(); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's counter is reset at the start of each case.
    ends = 0;
    ReadingWindow* d = ReadExample();
    ASSERT_NE(d, nullptr);
    // The input window closed by ReadExample must not count as an ending.
    EXPECT_EQ(ends, 0) << "closing the input window after a reading must not end the program";
    c.act(d);
    SettleDeletes();
    EXPECT_EQ(ends, c.ends);
    // Every way of closing removes the display.
    EXPECT_EQ(nav->readingWindow(), nullptr);
    EXPECT_EQ(nav->inputWindow() != nullptr, c.inputBack);
    // Removes any input window that came back, so the next case's showInput starts fresh. Deleting
    // a null pointer does nothing.
    delete nav->inputWindow();
    SettleDeletes();
  }
}

// Checks that closing the input window, by its close box or by Exit, ends the program.
TEST_F(DisplayWindowTest, ClosingTheInputWindowEndsTheProgram) {
  for (bool viaMenu : {false, true}) {
    SCOPED_TRACE(viaMenu ? "E&xit" : "close box");
    ends = 0;
    InputWindow* input = nav->showInput();
    // Action looks up the menu action by its object name.
    if (viaMenu)
      Action(input, "mnuExit")->trigger();
    else
      input->close();
    SettleDeletes();
    // Both ways count exactly one ending.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(nav->inputWindow(), nullptr);
  }
}

// "Edit Birth Data" brings the form back as it was typed, the seconds and
// the daylight-saving tick too, and the same reading comes of it again.
TEST_F(DisplayWindowTest, EditBirthDataBringsBackEveryField) {
  // Checks that Edit Birth Data brings back the form as typed, and that it reads again.
  InputWindow* input = nav->showInput();
  TypeExample(input);
  // Picks the seconds by their text in the combo box, so the value does not depend on the item
  // order.
  input->cboSS->setCurrentIndex(input->cboSS->findText("42"));
  input->chkDST->setChecked(true);
  // The padding is kept in the form and trimmed in the reading, as the checks below show.
  input->txtMCity->setText(QStringLiteral("  New York "));
  // Captured before the reading runs, for a comparison field by field later on.
  const InputForm typed = input->form();
  input->runReading();
  SettleDeletes();
  ReadingWindow* d = nav->readingWindow();
  ASSERT_NE(d, nullptr);
  const Reading first = d->reading();
  // Leaves tab 1 showing before leaving the display.
  d->SSTab1->setCurrentIndex(1);

  // Closes the display and opens the input window, without ending the program.
  Action(d, "mnuEditBirthData")->trigger();
  SettleDeletes();
  EXPECT_EQ(nav->readingWindow(), nullptr);
  EXPECT_EQ(ends, 0);
  input = nav->inputWindow();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isVisible());
  const InputForm back = input->form();
  EXPECT_EQ(back.name, "ANN");
  // Packs the fields into a tuple, so that a single == compares them all, city padding included.
  const auto fields = [](const InputForm& f) {
    return std::tuple(f.name, f.month, f.day, f.year, f.hour, f.minute, f.second, f.city, f.state, f.country,
                      f.lonDeg, f.lonMin, f.east, f.latDeg, f.latMin, f.south, f.zonePosition, f.dst);
  };
  EXPECT_TRUE(fields(back) == fields(typed));

  // One minute later: a new reading from the kept form.
  input->cboMM->setCurrentIndex(input->cboMM->currentIndex() + 1);
  input->runReading();
  SettleDeletes();
  ASSERT_NE(nav->readingWindow(), nullptr);
  // The new reading comes from the kept form: only the minute moved.
  EXPECT_EQ(nav->readingWindow()->reading().birth.Minute, first.birth.Minute + 1);
  // The padded city from the form reaches the reading trimmed.
  EXPECT_EQ(nav->readingWindow()->reading().birth.City, "New York");
}

// A reading on screen without a form behind it (one opened from a file by
// another way) gives its own birth data back.
TEST_F(DisplayWindowTest, EditBirthDataOfAReadingShownDirectly) {
  // value() throws if the form gives no reading, which ends the test.
  const Reading reading = RunReading(DelhiForm()).reading.value();
  ReadingWindow* d = nav->showReading(reading);
  Action(d, "mnuEditBirthData")->trigger();
  SettleDeletes();
  ASSERT_NE(nav->inputWindow(), nullptr);
  const InputForm back = nav->inputWindow()->form();
  // The rebuilt form must pass validation before its birth data can be compared.
  const ValidationResult checked = ValidateInput(back);
  ASSERT_TRUE(checked.ok) << checked.message;
  // Copying the rebuilt form gives back the reading's birth data exactly.
  EXPECT_EQ(CopyBirthData(back, checked.coordinates), reading.birth);
  // The zone comes back as the list position the reading holds.
  EXPECT_EQ(back.zonePosition, reading.zone.position);
}

// A long place and a name at its limit: the heading gives way (whole in its
// tooltip), nothing scrolls sideways, and the midheaven column stays whole.
InputForm LongPlaceForm() {
  // A 40-character name, and a city, state and country longer than the heading's room.
  InputForm f = ExampleForm();
  f.name = std::string(40, 'W');
  f.city = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";
  f.state = "Isle of Anglesey";
  f.country = "United Kingdom of Great Britain and Northern Ireland";
  return f;
}

// The reading window shows everything on the screen it starts on, with no
// scroll bar: on small screens and with large fonts (see CMakeLists.txt).
TEST_F(DisplayWindowTest, FitsTheScreenWithoutScrolling) {
  // The space the primary screen offers, which is the limit the window must fit.
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  // Skips rather than fails when the screen is too small to judge.
  if (room.width() < 1024 || room.height() < 600) GTEST_SKIP() << "run on a screen of 1024 x 600 or more";
  // Each case stresses a different part of the layout: the plain example, a crowded sign box, a
  // long heading and the extra Sun-sign note.
  const std::pair<const char*, InputForm> forms[] = {
      {"example", ExampleForm()}, {"seven in one sign", DelhiForm()}, {"long place", LongPlaceForm()},
      {"Sun-sign note", Equinox1950Form()}};
  // Checks every form on both tabs.
  for (const auto& [name, form] : forms) {
    SCOPED_TRACE(name);
    // Computes the reading without any windows, then shows it directly.
    const ReadingOutcome outcome = RunReading(form);
    ASSERT_TRUE(outcome.reading.has_value());
    ReadingWindow* d = nav->showReading(*outcome.reading);
    for (int tab : {0, 1}) {
      SCOPED_TRACE(tab);
      d->SSTab1->setCurrentIndex(tab);
      QTest::qWait(0);
      // A maximum of 0 on a scroll bar means there is nothing to scroll.
      auto* area = d->findChild<QScrollArea*>();
      ASSERT_NE(area, nullptr);
        EXPECT_LE(d->width(), room.width());
      EXPECT_LE(d->height(), room.height());
      EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << d->width() << "x" << d->height();
      EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << d->width() << "x" << d->height();
    }
    const QWidget* midheaven = d->txtMidheavenDesc;
    // The whole midheaven description must lie within the window.
    EXPECT_TRUE(d->rect().contains(QRect(midheaven->mapTo(d, QPoint()), midheaven->size())))
        << "the midheaven column is whole";
    // Closes the display from the program before the next form is shown.
    d->closeByProgram();
    SettleDeletes();
  }
  // The form, with the example typed in, as the reading's way back shows it.
  InputWindow* input = nav->showInput();
  input->setForm(ExampleForm());
  QTest::qWait(0);
  auto* area = input->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  EXPECT_LE(input->height(), room.height());
  EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << input->width() << "x" << input->height();
  // The reading button lies wholly inside the input window.
  EXPECT_TRUE(input->rect().contains(QRect(input->cmdRashi->mapTo(input, QPoint()), input->cmdRashi->size())));
}

// Checks that a long place is shortened only in the heading, with its full text in the tooltip.
TEST_F(DisplayWindowTest, LongPlaceGivesWayInTheHeadingOnly) {
  ReadingWindow* d = nav->showReading(RunReading(LongPlaceForm()).reading.value());
  QTest::qWait(0);
  // The place line is the fourth heading label. The cast gives null if it is not an ElidedLabel.
  auto* place = qobject_cast<ui::ElidedLabel*>(d->headingLabels[3]);
  ASSERT_NE(place, nullptr);
  EXPECT_TRUE(place->fullText().contains("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch"));
  EXPECT_EQ(place->toolTip(), place->fullText());
  // The text shown, shortened, fits the label's width.
  EXPECT_LE(place->fontMetrics().horizontalAdvance(place->text()), place->contentsRect().width());
  // The 40-character name is not shortened in the title.
  EXPECT_EQ(d->windowTitle().toStdString(), std::string(40, 'W') + " - Reading - Quillora v1.10");
}

// Ctrl+plus and Ctrl+minus zoom the chart.
TEST_F(DisplayWindowTest, ChartZoomsWithTheKeys) {
  // Checks that the zoom keys change the chart's zoom, and that a zoomed chart keeps its larger
  // size.
  ReadingWindow* d = ReadExample();
  ASSERT_NE(d, nullptr);
  SignChartView* chart = d->chart();
  ASSERT_NE(chart, nullptr);
  // Shortcuts reach only the active window.
  QApplication::setActiveWindow(d);
  const QSize before = chart->fullSize();
  // Ctrl+minus zooms out, below 1.0.
  QTest::keySequence(d, QKeySequence(Qt::CTRL | Qt::Key_Minus));
  EXPECT_LT(chart->zoom(), 1.0);
  // Ctrl+0 resets the zoom to exactly 1.0.
  QTest::keySequence(d, QKeySequence(Qt::CTRL | Qt::Key_0));
  EXPECT_EQ(chart->zoom(), 1.0);
  // The platform's standard zoom-in key.
  QTest::keySequence(d, QKeySequence(QKeySequence::ZoomIn));
  EXPECT_GT(chart->zoom(), 1.0);
  EXPECT_GT(chart->fullSize().width(), before.width());
  // Compares the zoomed chart with a default-constructed chart's minimum size.
  EXPECT_GT(chart->minimumSizeHint().width(), SignChartView().minimumSizeHint().width())
      << "a zoomed chart keeps its size; the window scrolls";
}

// The squares are as large as the bodies shown need, and the chart draws
// smaller in less room, square and whole, never below a legible size.
TEST(SignChart, SizesItsSquaresToWhatItShowsAndShrinksToItsRoom) {
  // A chart on its own, with no window around it.
  SignChartView chart;
  std::array<QStringList, 12> few{};
  few[2] = QStringList{"Sun"};
  // setCells takes twelve body lists, the ascendant's sign index and the text of its mark.
  chart.setCells(few, 2, QStringLiteral("Asc 08 Gem 16"));
  const QSize forOne = chart.fullSize();
  std::array<QStringList, 12> many{};
  many[10] = QStringList{"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
  chart.setCells(many, 5, QStringLiteral("Asc 23 Vir 13"));
  const QSize forTen = chart.fullSize();
  // The squares grow with the number of bodies in a cell.
  EXPECT_LT(forOne.height(), forTen.height()) << "one body a cell asks for less room than ten";

  struct Case {
    const char* name;
    QSize room;
    bool smaller;
  };
  // The cases give twice the room the ten bodies need, half that room, and 10 by 10 pixels.
  const Case cases[] = {{"room enough", forTen * 2, false}, {"half the room", forTen / 2, true}, {"no room", QSize(10, 10), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.resize(c.room);
    chart.show();
    // Lets the resize and the layout happen before the drawn scale is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(chart.drawnScale() < 1.0, c.smaller);
    // The drawn font stays at 7 points or more. The limit of 6.99 allows for rounding.
    EXPECT_GE(chart.drawnScale() * chart.font().pointSizeF(), 6.99) << "legible";
    const QFontMetrics fm = chart.bodies[10]->fontMetrics();
    // All twelve cells are square, and all are the same size.
    const int cellSide = chart.cells[0]->width();
    for (QWidget* cell : chart.cells) {
      EXPECT_EQ(cell->width(), cellSide);
      EXPECT_EQ(cell->height(), cellSide);
    }
    // The chart is only whole when it has at least its minimum room. Below that, only squareness
    // and legibility are checked.
    if (c.room.width() >= chart.minimumSizeHint().width()) {
      for (QWidget* cell : chart.cells) EXPECT_TRUE(chart.rect().contains(cell->geometry()));
      // Ten names in two columns of five, each whole.
      int widest = 0;
      for (const QString& name : many[10]) widest = std::max(widest, fm.horizontalAdvance(name));
      // The ten names in two columns of five fit the cell of sign 10.
      EXPECT_GE(chart.bodies[10]->contentsRect().width(), 2 * widest);
      EXPECT_GE(chart.bodies[10]->contentsRect().height(), 5 * fm.lineSpacing());
    }
  }
}

// Pictures for a person to look at: run with --gtest_also_run_disabled_tests
// and QUILLORA_SCREENSHOTS set to a folder; QUILLORA_SHOT_PREFIX names the
// run (the screen and font it was started with).
TEST_F(DisplayWindowTest, DISABLED_Screenshots) {
  // Output goes to the current folder unless QUILLORA_SCREENSHOTS names another.
  const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS", QStringLiteral("."));
  const QString prefix = qEnvironmentVariable("QUILLORA_SHOT_PREFIX", QStringLiteral("reading"));
  // Processes pending events first, so that grab() captures the laid-out window.
  const auto save = [&](QWidget* w, const QString& name) {
    QCoreApplication::processEvents();
    const QString file = QStringLiteral("%1/%2-%3.png").arg(folder, prefix, name);
    EXPECT_TRUE(w->grab().save(file)) << file.toStdString();
  };
  const std::pair<const char*, InputForm> forms[] = {
      {"example", ExampleForm()}, {"delhi", DelhiForm()}, {"longplace", LongPlaceForm()}};
  for (const auto& [name, form] : forms) {
    InputWindow* input = nav->showInput();
    input->setForm(form);
    // The input form is saved only once, for the example.
    if (std::string(name) == "example") save(input, "input");
    input->runReading();
    SettleDeletes();
    ReadingWindow* d = nav->readingWindow();
    ASSERT_NE(d, nullptr);
    for (int tab : {0, 1}) {
      d->SSTab1->setCurrentIndex(tab);
      // The file names are the form name plus the tab number.
      save(d, QStringLiteral("%1-tab%2").arg(QLatin1String(name)).arg(tab));
    }
    if (std::string(name) == "example") {
      // Shows the edited form, then reads it again, so the display is open for the closing below.
      Action(d, "mnuEditBirthData")->trigger();
      SettleDeletes();
      save(nav->inputWindow(), "edit-birth-data");
      nav->inputWindow()->runReading();
      SettleDeletes();
      d = nav->readingWindow();
    }
    d->closeByProgram();
    SettleDeletes();
  }
  // The Sun on the last day of Pisces, 1950, in both choices of positions.
  UsePrivateSettings();
  for (const bool classic : {false, true}) {
    InputWindow* input = nav->showInput();
    (classic ? input->mnuPositionsClassic : input->mnuPositionsSky)->setChecked(true);
    input->setForm(Equinox1950Form());
    input->runReading();
    SettleDeletes();
    ReadingWindow* d = nav->readingWindow();
    ASSERT_NE(d, nullptr);
    // A fixed size, so both pictures can be compared side by side.
    d->resize(1280, 800);
    save(d, classic ? QStringLiteral("1950-classic") : QStringLiteral("1950-sky"));
    d->closeByProgram();
    SettleDeletes();
  }
  // Leaves Sky checked on a fresh input window at the end of the run.
  nav->showInput()->mnuPositionsSky->setChecked(true);
}

// Checks that the link labels open the home page, while a plain caption opens nothing.
TEST_F(DisplayWindowTest, LinksOpenTheHomePageButOtherCaptionsDoNothing) {
  ReadingWindow* d = ReadExample();
  ASSERT_NE(d, nullptr);
  d->SSTab1->setCurrentIndex(1);
  // A click on a plain caption must record no opened URL.
  QTest::mouseClick(d->houseCaptions[0], Qt::LeftButton);
  EXPECT_TRUE(seams.openedUrls.empty()) << "Planet In 1st House is no link";
  // Label24 and Label61, the links on tab 1, are each clicked once.
  for (QWidget* link : {static_cast<QWidget*>(d->Label24), static_cast<QWidget*>(d->Label61)}) {
    SCOPED_TRACE(link->objectName().toStdString());
    seams.openedUrls.clear();
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(seams.openedUrls.size(), 1u);
    // kHomePage is a string view without a terminator, so its data and size are passed explicitly.
    EXPECT_EQ(seams.openedUrls[0], QUrl(QString::fromUtf8(web::kHomePage.data(), web::kHomePage.size())));
  }
  d->SSTab1->setCurrentIndex(0);
  seams.openedUrls.clear();
  // Label13 is the link on tab 0.
  QTest::mouseClick(d->Label13, Qt::LeftButton);
  ASSERT_EQ(seams.openedUrls.size(), 1u);
  EXPECT_EQ(seams.openedUrls[0], QUrl(QString::fromUtf8(web::kHomePage.data(), web::kHomePage.size())));
}

// 24 September 1989, 14:00 GMT in London: some forty aspects, eight
// T-squares and two stelliums, as crowded as the aspect tab gets.
InputForm CrowdedAspectsForm() {
  // Starts from the sample form, then changes the date, the time and the place.
  InputForm f = SampleLeedsForm();
  f.name = "MANY ASPECTS";
  f.month = 9;
  f.day = 24;
  f.year = 1989;
  f.hour = 14;
  f.minute = 0;
  f.city = "London";
  f.lonDeg = "0";
  f.lonMin = "6";
  f.latDeg = "51";
  f.latMin = "30";
  return f;
}

// The windows word the core's numbers themselves, for the translations; in
// English they must read as the core's own texts that the report and the
// companion write, and the notes only the windows show read as written here.
TEST(ChartWords, EnglishReadsAsTheCoresTexts) {
  // Checks that the window words read as the core's own texts, for two forms in classic positions.
  for (const InputForm& form : {ExampleForm(), Equinox1950Form()}) {
    // Classic positions, so the Sun-sign and edge texts depend on the form alone.
    const Reading base = *RunReading(form, {}, PositionSource::Classic).reading;
    SCOPED_TRACE(base.birth.Year);
    const ReadingHeadingParts parts = HeadingParts(base);
    EXPECT_EQ(ui::ChartWords::DateAndTime(parts.local).toStdString(), parts.localDateTime);
    // Both forms give universal time, which both sides must word alike.
    ASSERT_TRUE(parts.universal && parts.universalDateTime);
    EXPECT_EQ(ui::ChartWords::DateAndTime(*parts.universal).toStdString(), *parts.universalDateTime);
    for (int i = 0; i < 12; ++i) {
      // SignBoxBodies is a set of bodies as bits. An empty set is worded "Not Present".
      const std::uint16_t inSign = SignBoxBodies(base, i);
      EXPECT_EQ((inSign == 0 ? ui::ChartWords::NotPresent() : ui::ChartWords::BoxBodies(inSign)).toStdString(),
                SignBoxText(base, i));
      // Houses run from 1 to 12, so i + 1.
      EXPECT_EQ(ui::ChartWords::BoxBodies(HouseBoxBodies(base, i + 1)).toStdString(), HouseBoxText(base, i + 1));
    }
    // Every body marked in turn, the ascendant also as the setting point:
    // the Sun and Moon with "The", the planets by their bare names.
    const char* const openings[] = {"The Sun", "The Moon", "Mercury", "Venus",   "Mars",         "Jupiter",
                                    "Saturn",  "Uranus",   "Neptune", "Pluto", "The ascendant"};
    for (const bool setting : {false, true}) {
      // Runs through every body and the ascendant, kAscendantIndex included.
      for (int body = 0; body <= kAscendantIndex; ++body) {
        Reading r = base;
        r.ascendantIsSetting = setting;
        const auto b = static_cast<std::size_t>(body);
        // Forces a note by naming the next sign as the one across the edge: 11 wraps to 0.
        r.signAcrossEdge[b] = (r.bodySign[b] + 1) % 12;
        SCOPED_TRACE(body);
        const QString own = ui::ChartWords::Sign(r.bodySign[b]), across = ui::ChartWords::Sign(r.signAcrossEdge[b]);
        // The ascendant marked as setting gets its own sentence. Every other case names the body,
        // its stated error and both signs.
        const QString expected =
            setting && body == kAscendantIndex
                ? "The classic formula gives here the point of the zodiac setting in the west; the point rising in "
                  "the east, the true ascendant, is in " + across + "."
                : QString::fromLatin1(openings[b]) + " lies within " +
                      QString::fromStdString(StatedErrorText(r.statedErrorDeg[b])) + " of the boundary between " +
                      own + " and " + across + ", the accuracy of its position: it may be in " + across + ".";
        EXPECT_EQ(ui::ChartWords::SignEdge(SignEdgeNoteOf(r, body)), expected);
        // With kNoSign across the edge, no note is worded.
        r.signAcrossEdge[b] = kNoSign;
        EXPECT_TRUE(ui::ChartWords::SignEdge(SignEdgeNoteOf(r, body)).isEmpty());
      }
    }
  }
  // The classic Sun of 20 March 1950, written out whole.
  const Reading classic = *RunReading(Equinox1950Form(), {}, PositionSource::Classic).reading;
  // A stated error of 0.72 degrees from the classic Sun reaches back over the boundary into
  // Pisces.
  EXPECT_EQ(ui::ChartWords::SignEdge(SignEdgeNoteOf(classic, 0)),
            "The Sun lies within 0.72\u00b0 of the boundary between Aries and Pisces, the accuracy of its position: "
            "it may be in Pisces.");
}

// The time-span line: both sides, one minute, and the four-hour limit.
TEST(ChartWords, AscendantSpanLine) {
  // Checks the ascendant time-span line against the four cases below.
  Reading r = *RunReading(ExampleForm()).reading;
  // Virgo is index 5, so the signs next to it are Leo (4) and Libra (6).
  r.bodySign[kAscendantIndex] = 5;  // Virgo
  // A span holds the minutes earlier, the minutes later, then the sign earlier and the sign later.
  // The line adds one to each count: 12 and 75 read 13 and 76.
  const struct {
    AscendantSpan span;
    const char* text;
  } cases[] = {
      {{12, 75, 4, 6}, "Ascendant Virgo; Leo if born 13 minutes earlier, Libra if born 76 minutes later"},
      {{0, 239, 4, 6}, "Ascendant Virgo; Leo if born 1 minute earlier, Libra if born 240 minutes later"},
      {{kMaxSpanMinutes, 3, -1, 6},
       "Ascendant Virgo; no other sign within 4 hours earlier, Libra if born 4 minutes later"},
      {{5, kMaxSpanMinutes, 4, -1}, "Ascendant Virgo; Leo if born 6 minutes earlier, no other sign within 4 hours later"},
  };
  // Only the span changes from case to case. The rest of the reading stays.
  for (const auto& c : cases) {
    r.ascendantSpan = c.span;
    EXPECT_EQ(ReadingWindow::spanText(r), QString::fromUtf8(c.text));
  }
  // With no ascendant sign, no line is written.
  r.bodySign[kAscendantIndex] = kNoSign;
  EXPECT_TRUE(ReadingWindow::spanText(r).isEmpty());
}

// The classic Sun-sign note for each cause; none in Sky.
TEST(ChartWords, SunSignNoteNamesItsCause) {
  // Checks the two causes of the classic Sun-sign note, and that Sky positions give none.
  const InputForm equinox = Equinox1950Form();
  InputForm table = equinox;
  // Same day and time, another year.
  table.year = 2016;  // the equinox at 04:30: the Sun stood in Aries, the table says Pisces
  EXPECT_EQ(ReadingWindow::sunSignNote(*RunReading(equinox, {}, PositionSource::Classic).reading),
            "Sun sign Pisces by the date table, and the Sun stood in Pisces; the classic positions put it in Aries "
            "because they count from the equinox of 2000, which has moved since by the precession.");
  EXPECT_EQ(ReadingWindow::sunSignNote(*RunReading(table, {}, PositionSource::Classic).reading),
            "Sun sign Pisces by the date table, but the Sun stood in Aries: the table changes signs on fixed calendar "
            "days, while the Sun's entry into a sign moves by up to a day or two from year to year.");
  // Sky positions give no note.
  EXPECT_TRUE(ReadingWindow::sunSignNote(*RunReading(equinox, {}, PositionSource::Sky).reading).isEmpty());
}

// Checks that every aspect of a crowded reading fills one cell of the grid and shows whole.
TEST_F(DisplayWindowTest, AspectTabShowsEveryAspectOfTheReadingWhole) {
  std::optional<Reading> reading = RunReading(CrowdedAspectsForm()).reading;
  ASSERT_TRUE(reading);
  // Proves the case is really crowded before judging the layout.
  ASSERT_GE(reading->aspects.size(), 30);
  ReadingWindow* d = nav->showReading(*reading);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->SSTab1->tabText(2), "Aspects");
  // The aspect grid is tab 2.
  d->SSTab1->setCurrentIndex(2);
  QTest::qWait(0);

  int filled = 0;
  // Only pairs with a < b are checked, each pair once.
  for (int a = 0; a < kAspectPointCount; ++a) {
    for (int b = a + 1; b < kAspectPointCount; ++b) {
      const ui::AspectCell* cell = d->aspectGrid->cell(a, b);
      SCOPED_TRACE(cell->objectName().toStdString());
      EXPECT_GE(cell->width(), cell->sizeHint().width());
      EXPECT_GE(cell->height(), cell->sizeHint().height());
      // Counts the cells that hold an aspect.
      filled += cell->aspect().has_value();
    }
  }
  // As many filled cells as aspects: none missing and none extra.
  EXPECT_EQ(filled, reading->aspects.size());
  for (const Aspect& aspect : reading->aspects)
    EXPECT_EQ(d->aspectGrid->cell(aspect.a, aspect.b)->accessibleName().toStdString(), AspectLine(aspect));
  for (int p = 0; p < kAspectPointCount; ++p) {
    const QLabel* label = d->aspectGrid->pointLabel(p);
    // No point label is squeezed below its size hint.
    EXPECT_GE(label->width(), label->sizeHint().width()) << p;
  }
  const QStringList lines = d->aspectGrid->patternList()->text().split('\n');
  // One line per pattern, in the core's order.
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(reading->patterns.size()));
  EXPECT_EQ(lines.front().toStdString(), PatternLine(reading->patterns.front()));
}

// Checks the motion marks beside the positions, the MC and node positions, and the midheaven note.
TEST_F(DisplayWindowTest, RetrogradeMarksTheMcAndTheNodeBesideThePositions) {
  ChartPositions chart = ChartOfLabels({"10 Tau 05", "03 Gem 59", "28 Aqu 00", "11 Aqu 12", "00 Leo 00", "17 Aqu 40",
                                        "02 Aqu 33", "20 Aqu 08", "21 Aqu 17", "19 Aqu 02", "01 Aqu 20"});
  // The speeds are in degrees per day, one per body. The negative speeds of Mercury and Saturn are
  // retrograde, Neptune's 0.004 counts as stationary, and Pluto's 0.021 gets no mark.
  chart.speedDegPerDay = {0.98, 13.2, -0.61, 1.21, 0.52, 0.083, -0.047, 0.041, 0.004, 0.021};
  chart.midheavenDeg = 252.07;  // 12 Sag 04
  // 123.5 degrees is 3.5 degrees past the start of Leo at 120, so the label reads 03 Leo 30.
  chart.northNodeDeg = 123.5;
  chart.northNodeSpeedDegPerDay = -0.053;
  ReadingWindow* d = nav->showReading(ReadingFromChart(CopyBirthData(DelhiForm(), ValidateInput(DelhiForm()).coordinates), ZoneOfForm(DelhiForm(), {}), chart));
  ASSERT_NE(d, nullptr);
  d->SSTab1->setCurrentIndex(1);
  QTest::qWait(0);
  // The retrograde glyph is used when the label's font has it, and "R" otherwise.
  const QString retrograde = QFontMetrics(d->lblMotion[2]->font()).inFontUcs4(0x211E) ? QString(QChar(0x211E)) : "R";
  const QString marks[10] = {"", "", retrograde, "", "", "", retrograde, "", "St", ""};
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d->lblMotion[i]->text(), marks[i]);
    // The tooltip is empty, "stationary" or "retrograde", to match the mark.
    EXPECT_EQ(d->lblMotion[i]->toolTip(), marks[i].isEmpty() ? "" : marks[i] == "St" ? "stationary" : "retrograde");
  }
  EXPECT_EQ(d->lblMC->text(), "12 Sag 04");
  EXPECT_EQ(d->lblNorthNode->text(), "03 Leo 30");
  EXPECT_EQ(d->lblNodeMotion->text(), retrograde);
  // The reading's own midheaven sign stays as it was, and the note beside it
  // tells it from the MC.
  EXPECT_EQ(d->txtMidheavenSign->text().toStdString(), SignName(d->reading().midheavenSign));
  // The note shows because the MC, in Sagittarius, is not the reading's midheaven sign.
  EXPECT_TRUE(d->lblMidheavenNote->isVisible());
  EXPECT_EQ(d->lblMidheavenNote->text(), "The MC is in Sagittarius");
  // The tooltip first names the MC in full, then its sign.
  EXPECT_TRUE(d->lblMidheavenNote->toolTip().startsWith("The MC, the degree of the zodiac overhead at birth, is in Sagittarius"));
}

// Pictures to look at: QUILLORA_SCREENSHOTS=folder, any QT_SCALE_FACTOR.
TEST_F(DisplayWindowTest, DISABLED_AspectScreenshots) {
  // The output folder has the same default as the other screenshots.
  const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS", QStringLiteral("."));
  // The scale only names the files. It is set when the run starts.
  const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
  std::optional<Reading> reading = RunReading(CrowdedAspectsForm()).reading;
  ASSERT_TRUE(reading);
  ReadingWindow* d = nav->showReading(*reading);
  ASSERT_NE(d, nullptr);
  // Saves tabs 1 and 2.
  for (int tab : {1, 2}) {
    d->SSTab1->setCurrentIndex(tab);
    // Waits 50 ms rather than 0, giving the crowded grid time to lay out.
    QTest::qWait(50);
    EXPECT_TRUE(d->grab().save(QStringLiteral("%1/reading-tab%2-scale%3.png").arg(folder).arg(tab).arg(scale)));
  }
}

}  // namespace
}  // namespace quillora::testing
