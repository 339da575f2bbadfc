// The input window driven through its real controls.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QCheckBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include "support/window_fixture.h"
#include "core/entry/zones.h"
#include "support/sample_form.h"
#include "support/example_input.h"

namespace quillora::testing {
namespace {

// Drives the input window through its real controls. The fixture opens the window through nav.
// Each test types keys, pastes, commits input-method text or triggers an action. It then checks
// the boxes' text, which widget has focus, whether nav built a reading window, and seams.messages,
// where the messages shown are recorded with text, icon and buttons. Per-key filters refuse each
// bad character with its own message, while pasted text passes and is judged later by the range
// checks that run when a reading is asked for.
class InputWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first because nav and seams must exist before the window is opened
    // through them.
    WindowTest::SetUp();
    w = nav->showInput();
  }
  InputWindow* w = nullptr;
};

TEST_F(InputWindowTest, StartsWithItsListsAndInitialChoices) {
  EXPECT_EQ(w->windowTitle(), "Quillora v1.10");
  EXPECT_EQ(w->cboMonth->count(), 12);
  EXPECT_EQ(w->cboMonth->itemText(11), "December");
  // The day list always holds 31 entries whatever the month; impossible dates such as 30 February
  // are refused only when the form is checked.
  EXPECT_EQ(w->cboDate->count(), 31);
  // With 1900 as the first entry, 151 entries end at 1900 + 150 = 2050, which matches the last
  // item text.
  EXPECT_EQ(w->cboYear->count(), 151);
  EXPECT_EQ(w->cboYear->itemText(150), "2050");
  EXPECT_EQ(w->cboHH->itemText(23), "23");
  EXPECT_EQ(w->cboMM->count(), 60);
  EXPECT_EQ(w->cboSS->count(), 60);
  // Asserted rather than expected, so the loop below never reads past the zone table or the list.
  ASSERT_EQ(w->cmbTimeZone->count(), kZoneCount);
  for (int i = 0; i < kZoneCount; ++i)
    EXPECT_EQ(w->cmbTimeZone->itemText(i).toStdString(), ZoneTable[static_cast<std::size_t>(i)].text);
  EXPECT_EQ(w->cmbTimeZone->currentText(), "Greenwich Mean Time,GMT,0.0");
  EXPECT_EQ(w->cboMonth->currentText(), "January");
  EXPECT_EQ(w->cboDate->currentText(), "1");
  EXPECT_EQ(w->cboYear->currentText(), "1900");
  EXPECT_TRUE(w->optLongEast->isChecked());
  EXPECT_TRUE(w->optLatNorth->isChecked());
  EXPECT_FALSE(w->chkDST->isChecked());
  EXPECT_TRUE(w->txtName->text().isEmpty());
  // In Qt button text, "&&" shows a single ampersand, because a lone "&" marks a shortcut letter.
  EXPECT_EQ(w->cmdBrowser->text(), "Click Here To Find Latitude && Longitude");
  // Longitude degrees get three characters to reach 179; the other three boxes stop at two.
  EXPECT_EQ(w->txtLonD->maxLength(), 3);
  EXPECT_EQ(nav->readingWindow(), nullptr) << "the display is only built for a reading";
  for (QLineEdit* box : {w->txtLonM, w->txtLatD, w->txtLatM}) EXPECT_EQ(box->maxLength(), 2);
}

TEST_F(InputWindowTest, CoordinateBoxesTakeDigitsOnly) {
  struct Case {
    const char* name;
    std::function<void(QLineEdit*)> type;
    QString expected;
    // Each refused key shows one message, so " 1.5" keeps "15" and counts two refusals: the space
    // and the point.
    int refusals;
  };
  const std::vector<Case> cases = {
      {"digits", [](QLineEdit* b) { QTest::keyClicks(b, "12"); }, "12", 0},
      {"backspace", [](QLineEdit* b) { QTest::keyClicks(b, "12"); QTest::keyClick(b, Qt::Key_Backspace); }, "1", 0},
      {"minus", [](QLineEdit* b) { QTest::keyClicks(b, "-1"); }, "1", 1},
      {"space and point", [](QLineEdit* b) { QTest::keyClicks(b, " 1.5"); }, "15", 2},
      {"letters", [](QLineEdit* b) { QTest::keyClicks(b, "a1B"); }, "1", 2},
      // Ctrl+V is a paste, not a typed letter: the reading judges what it brought.
      {"ctrl+v", [](QLineEdit* b) {
         QGuiApplication::clipboard()->setText("45");
         QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
       }, "45", 0},
  };
  for (QLineEdit* box : {w->txtLonD, w->txtLonM, w->txtLatD, w->txtLatM}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(box->objectName().toStdString() + " " + c.name);
      // Both the box and the recorded messages are reset, so each case's text and message count
      // stand alone.
      box->clear();
      seams.messages.clear();
      c.type(box);
      EXPECT_EQ(box->text(), c.expected);
      // This is an ASSERT so that the loop below only inspects the expected number of messages.
      ASSERT_EQ(static_cast<int>(seams.messages.size()), c.refusals);
      for (const ShownMessage& m : seams.messages) {
        EXPECT_EQ(m.text, "Only Numbers Are Accepted");
        EXPECT_EQ(m.icon, ui::Icon::Error);
      }
    }
  }
}

TEST_F(InputWindowTest, BoxesStopAtTheirLengths) {
  // The extra characters are dropped silently by the length limit, unlike refused characters,
  // which each raise a message.
  QTest::keyClicks(w->txtLonD, "1234");
  QTest::keyClicks(w->txtLatD, "123");
  EXPECT_EQ(w->txtLonD->text(), "123");
  EXPECT_EQ(w->txtLatD->text(), "12");
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(InputWindowTest, NameTakesLettersAsCapitals) {
  QTest::keyClicks(w->txtName, "john smith");
  EXPECT_EQ(w->txtName->text(), "JOHN SMITH");
  EXPECT_TRUE(seams.messages.empty());

  w->txtName->clear();
  // The apostrophe, hyphen and digit are each refused, which gives "ONEIL" and three messages;
  // letters are upper-cased as they arrive.
  QTest::keyClicks(w->txtName, "o'ne-il2");
  EXPECT_EQ(w->txtName->text(), "ONEIL");
  ASSERT_EQ(seams.messages.size(), 3u);
  for (const ShownMessage& m : seams.messages) {
    // The name box uses the Information icon, while the coordinate boxes use Error.
    EXPECT_EQ(m.text, "Please Enter only Letters");
    EXPECT_EQ(m.icon, ui::Icon::Information);
  }
}

TEST_F(InputWindowTest, ComposedTextPassesTheSameFilters) {
  struct Case {
    // A pointer to member lets the table name a box before any window exists; the fixture's window
    // resolves it in the loop.
    QLineEdit* InputWindow::*box;
    QString composed;
    QString shown;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {&InputWindow::txtName, "ab", "AB", nullptr},
      {&InputWindow::txtName, "\u00e9a", "A", "Please Enter only Letters"},
      {&InputWindow::txtLatD, "4\u0665", "4", "Only Numbers Are Accepted"},
  };
  for (const Case& c : cases) {
    QLineEdit* box = w->*c.box;
    SCOPED_TRACE(box->objectName().toStdString() + " " + c.composed.toStdString());
    box->clear();
    seams.messages.clear();
    // A committed input-method string arrives without key presses, so this checks that the filters
    // also see text entered this way.
    QInputMethodEvent commit;
    commit.setCommitString(c.composed);
    QCoreApplication::sendEvent(box, &commit);
    // Only the refused non-ASCII character is dropped, with one message for the whole commit; the
    // rest stays, upper-cased in the name box.
    EXPECT_EQ(box->text(), c.shown);
    ASSERT_EQ(seams.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(seams.messages[0].text, c.message);
    }
  }
}

TEST_F(InputWindowTest, PlaceBoxesAreNotFiltered) {
  // The place boxes keep case, punctuation and digits, and raise no message.
  QTest::keyClicks(w->txtMCity, "st. john's 2");
  EXPECT_EQ(w->txtMCity->text(), "st. john's 2");
  EXPECT_TRUE(seams.messages.empty());
}

// A valid form, changed one way per case.
InputForm ValidForm() { return MinimalValidForm(); }

TEST_F(InputWindowTest, RefusedFormShowsOneMessageMovesFocusAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(InputForm&)> change;
    const char* message;
    ui::Icon icon;
    // The date checks leave focus where it was, which is why the year list is given focus before
    // each check.
    QLineEdit* InputWindow::*focus;  // nullptr: focus stays on the year list
  };
  const std::vector<Case> cases = {
      {"blank name", [](InputForm& f) { f.name = "   "; }, "Please Enter Name", ui::Icon::Error, &InputWindow::txtName},
      {"name before longitude", [](InputForm& f) { f.name = ""; f.lonDeg = "180"; }, "Please Enter Name",
       ui::Icon::Error, &InputWindow::txtName},
      {"longitude 180", [](InputForm& f) { f.lonDeg = "180"; },
       "Please Enter Value Between 0 And 179 in the Degree of Longitude", ui::Icon::Error, &InputWindow::txtLonD},
      {"empty longitude minutes", [](InputForm& f) { f.lonMin = ""; },
       "Please Enter Value Between 0 And 59 in the  Minute of Longitude", ui::Icon::Error, &InputWindow::txtLonM},
      {"latitude 90", [](InputForm& f) { f.latDeg = "90"; },
       "Please Enter Value Between 0 And 89 in the Degree of Latitude", ui::Icon::Error, &InputWindow::txtLatD},
      {"latitude minutes 60", [](InputForm& f) { f.latMin = "60"; },
       "Please Enter Value Between 0 And 59 in the  Minute of Latitude", ui::Icon::Error, &InputWindow::txtLatM},
      {"pasted text", [](InputForm& f) { f.latDeg = "4O"; },
       "Please Enter Value Between 0 And 89 in the Degree of Latitude", ui::Icon::Error, &InputWindow::txtLatD},
      {"30 February", [](InputForm& f) { f.month = 2; f.day = 30; f.year = 2000; },
       "Please Enter Correct Date Or Month!", ui::Icon::Information, nullptr},
      {"31 April", [](InputForm& f) { f.month = 4; f.day = 31; }, "Please Enter Correct Date Or Month !",
       ui::Icon::Information, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh valid form, so exactly one change decides the outcome.
    InputForm form = ValidForm();
    c.change(form);
    w->setForm(form);
    w->cboYear->setFocus();
    seams.messages.clear();
    // The menu entry, unlike a click on the button, leaves the focus where it is.
    Action(w, "mnuNext")->trigger();

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, c.message);
    EXPECT_EQ(seams.messages[0].icon, c.icon);
    EXPECT_EQ(seams.messages[0].buttons, ui::Buttons::Ok);
    // The cast is needed because the two branches of the conditional would otherwise have
    // different pointer types, QLineEdit* and QComboBox*.
    QWidget* expectedFocus = c.focus ? static_cast<QWidget*>(w->*c.focus) : w->cboYear;
    EXPECT_EQ(w->focusWidget(), expectedFocus);
    EXPECT_EQ(nav->readingWindow(), nullptr);
    EXPECT_EQ(nav->inputWindow(), w);
    // A refusal must leave the window's contents untouched, including the broken value.
    EXPECT_EQ(w->txtName->text().toStdString(), form.name) << "the window's contents stay";
    EXPECT_EQ(w->txtLatD->text().toStdString(), form.latDeg);
  }
}

TEST_F(InputWindowTest, PastedTextIsLeftToTheRangeCheck) {
  w->setForm(ValidForm());
  w->txtLonD->clear();
  QGuiApplication::clipboard()->setText("7x");
  // The paste is not filtered per key, so "7x" stays without a message until runReading refuses it
  // with the longitude range message and focuses the box.
  w->txtLonD->paste();
  EXPECT_EQ(w->txtLonD->text(), "7x");
  EXPECT_TRUE(seams.messages.empty());
  w->runReading();
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_EQ(seams.messages[0].text, "Please Enter Value Between 0 And 179 in the Degree of Longitude");
  EXPECT_EQ(w->focusWidget(), w->txtLonD);
}

// A screen reader reads each coordinate box's range from its description:
// the last number named is the largest the checks take.
TEST_F(InputWindowTest, CoordinateDescriptionsNameTheRangeTheChecksTake) {
  const struct {
    QLineEdit* box;
    std::string InputForm::*field;
  } boxes[] = {{w->txtLonD, &InputForm::lonDeg}, {w->txtLonM, &InputForm::lonMin},
               {w->txtLatD, &InputForm::latDeg}, {w->txtLatM, &InputForm::latMin}};
  for (const auto& [box, field] : boxes) {
    SCOPED_TRACE(box->objectName().toStdString());
    // The regex takes the final "N to M" of the description, so the check follows whatever range
    // the description text states.
    const QRegularExpressionMatch range =
        QRegularExpression(QStringLiteral("(\\d+) to (\\d+)$")).match(box->accessibleDescription());
    ASSERT_TRUE(range.hasMatch()) << box->accessibleDescription().toStdString();
    InputForm f = ValidForm();
    for (const QString& number : {range.captured(1), range.captured(2)}) {
      f.*field = number.toStdString();
      // Both ends of the stated range must pass validation.
      EXPECT_TRUE(ValidateInput(f).ok) << number.toStdString();
    }
    // One above the stated top must fail; a description ending "0 to 179" puts 180 here, the same
    // value the refused-form case rejects.
    f.*field = std::to_string(range.captured(2).toInt() + 1);
    EXPECT_FALSE(ValidateInput(f).ok) << f.*field;
  }
}

TEST_F(InputWindowTest, FormRoundTripsThroughTheControls) {
  InputForm f = ValidForm();
  f.month = 11;
  f.day = 29;
  f.year = 2050;
  f.hour = 23;
  f.minute = 59;
  f.second = 7;
  // The spaces around the city name must survive the round trip, because form() does not trim
  // them.
  f.city = " Ulm ";
  f.state = "BW";
  f.country = "Deutschland";
  f.east = false;
  f.south = true;
  f.zonePosition = 70;
  f.dst = true;
  w->setForm(f);
  const InputForm back = w->form();
  EXPECT_EQ(back.name, f.name);
  EXPECT_EQ(back.month, 11);
  EXPECT_EQ(back.day, 29);
  EXPECT_EQ(back.year, 2050);
  EXPECT_EQ(back.hour, 23);
  EXPECT_EQ(back.minute, 59);
  EXPECT_EQ(back.second, 7);
  EXPECT_EQ(back.city, " Ulm ");
  EXPECT_EQ(back.country, "Deutschland");
  EXPECT_FALSE(back.east);
  EXPECT_TRUE(back.south);
  EXPECT_EQ(back.zonePosition, 70);
  EXPECT_TRUE(back.dst);
  // latMin was not changed here, so it comes back as the value ValidForm set.
  EXPECT_EQ(back.latMin, "43");
}

TEST_F(InputWindowTest, EnterInTheNameBoxAsksForTheReading) {
  w->setForm(ValidForm());
  // With a valid form, Return in the name box runs the reading just as Next does: no message, and
  // the reading window opens.
  QTest::keyClick(w->txtName, Qt::Key_Return);
  EXPECT_TRUE(seams.messages.empty());
  ASSERT_NE(nav->readingWindow(), nullptr);
  EXPECT_TRUE(nav->readingWindow()->isVisible());
}

// A name takes at most 40 characters, typed or pasted; a saved reading with a
// longer one is still shown whole, and once edited down the limit holds again.
TEST_F(InputWindowTest, NameTakesFortyCharactersButOldLongNamesStayWhole) {
  // The box needs focus so that the Ctrl+V key click reaches it as a paste.
  w->txtName->setFocus();
  QGuiApplication::clipboard()->setText(QString(32767, QLatin1Char('A')));
  QTest::keyClick(w->txtName, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->txtName->text().size(), 40);
  // At the limit, a typed letter is dropped without any message.
  QTest::keyClicks(w->txtName, "b");
  EXPECT_EQ(w->txtName->text().size(), 40);

  InputForm form = w->form();
  form.name = std::string(60, 'B');
  // setForm puts the 60-character name in whole, past the 40 limit, and form() returns all 60
  // characters.
  w->setForm(form);
  EXPECT_EQ(w->form().name, std::string(60, 'B'));
  w->txtName->setCursorPosition(60);
  // 25 backspaces leave 35 characters; pasting 20 more would make 55, so the limit cuts it back to
  // 40.
  for (int i = 0; i < 25; ++i) QTest::keyClick(w->txtName, Qt::Key_Backspace);
  QGuiApplication::clipboard()->setText(QString(20, QLatin1Char('C')));
  QTest::keyClick(w->txtName, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->txtName->text().size(), 40);
}

// Digits typed into a number list pick the number they make.
TEST_F(InputWindowTest, TypedNumbersPickTheirEntries) {
  struct Case {
    const char* list;
    const char* keys;
    const char* picked;
  };
  const Case cases[] = {
      {"cboDate", "1", "1"},       {"cboDate", "19", "19"},  {"cboDate", "3", "3"},
      {"cboDate", "32", "2"},      // no 32nd: the 2 starts again
      {"cboYear", "1962", "1962"}, {"cboYear", "2050", "2050"}, {"cboYear", "19", "1900"},
      {"cboHH", "23", "23"},       {"cboMM", "05", "5"},     {"cboSS", "59", "59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.keys);
    auto* list = w->findChild<QComboBox*>(QLatin1String(c.list));
    ASSERT_NE(list, nullptr);
    // Starting in the middle of the list means a match near the top is a real pick, not the list's
    // initial entry.
    list->setCurrentIndex(list->count() / 2);
    list->setFocus();
    // Each case starts a new number.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(list, QLatin1String(c.keys));
    EXPECT_EQ(list->currentText().toStdString(), c.picked);
  }
  // A pause between digits starts a new number.
  QTest::keyClicks(w->cboDate, "1");
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(w->cboDate, "9");
  // After the pause "9" is a new search, so 9 is chosen, not 19.
  EXPECT_EQ(w->cboDate->currentText(), "9");
  EXPECT_TRUE(seams.messages.empty());
}

// "Calendar..." opens a month view at the date in the lists; the day chosen
// there fills the month, day and year lists.
TEST_F(InputWindowTest, CalendarFillsTheThreeDateLists) {
  w->setForm(ExampleForm());
  w->cmdCalendar->click();
  ASSERT_NE(w->calendarPopup, nullptr);
  EXPECT_TRUE(w->calendarPopup->isVisible());
  auto* calendar = w->calendarPopup->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  // The popup opens at the date held in the lists, here 15 June 1980 from ExampleForm.
  EXPECT_EQ(calendar->selectedDate(), QDate(1980, 6, 15));
  // The calendar's range, 1900-01-01 to 2050-12-31, matches the year list's first and last
  // entries.
  EXPECT_EQ(calendar->minimumDate(), QDate(1900, 1, 1));
  EXPECT_EQ(calendar->maximumDate(), QDate(2050, 12, 31));
  // Emitting activated stands for a user double-clicking a day.
  emit calendar->activated(QDate(1962, 2, 4));
  // Processing events lets any queued handling of the chosen date finish before the lists are
  // read.
  QCoreApplication::processEvents();
  EXPECT_EQ(w->cboMonth->currentText(), "February");
  EXPECT_EQ(w->cboDate->currentText(), "4");
  EXPECT_EQ(w->cboYear->currentText(), "1962");
  // Either outcome is accepted: the guarded popup pointer may already be cleared, or the popup may
  // only be hidden.
  EXPECT_TRUE(w->calendarPopup.isNull() || !w->calendarPopup->isVisible());
}

}  // namespace
}  // namespace quillora::testing
