#include "gui/places/find_place_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <tuple>

#include "app/navigator.h"
#include "gui/entry/input_window.h"
#include "gui/reading/reading_window.h"
#include "core/entry/zones.h"
#include "core/reading/reading.h"

namespace quillora::places {
namespace {

auto Fields(const InputForm& f) {
  return std::tie(f.name, f.month, f.day, f.year, f.hour, f.minute, f.second, f.city, f.state, f.country, f.lonDeg,
                  f.lonMin, f.east, f.latDeg, f.latMin, f.south, f.zonePosition, f.dst);
}

InputForm Birth(int year, int month, int day, int hour, int minute) {
  InputForm f;
  f.name = "MARIA";
  f.year = year;
  f.month = month;
  f.day = day;
  f.hour = hour;
  f.minute = minute;
  return f;
}

// Types the city and takes the first match, as a user double-clicking it.
void Choose(FindPlaceDialog& dialog, const char* city, const char* country = "") {
  dialog.txtCountry->setText(QString::fromUtf8(country));
  dialog.txtCity->setText(QString::fromUtf8(city));
  ASSERT_GT(dialog.lstPlaces->topLevelItemCount(), 0);
  emit dialog.lstPlaces->itemActivated(dialog.lstPlaces->topLevelItem(0), 0);
}

TEST(FindPlaceDialog, FillsTheFormAndSaysWhat) {
  FindPlaceDialog dialog(Birth(1980, 6, 15, 12, 0));
  Choose(dialog, "madrid");
  ASSERT_TRUE(dialog.placeChosen());
  const InputForm f = dialog.form();
  EXPECT_EQ(f.city, "Madrid");
  EXPECT_EQ(f.state, "Madrid");
  EXPECT_EQ(f.country, "Spain");
  EXPECT_EQ(std::tie(f.latDeg, f.latMin, f.south), std::make_tuple(std::string("40"), std::string("25"), false));
  EXPECT_EQ(std::tie(f.lonDeg, f.lonMin, f.east), std::make_tuple(std::string("3"), std::string("42"), false));
  EXPECT_EQ(f.zonePosition, ZonePositionByText("Central European Time,CET,-1.0"));
  EXPECT_TRUE(f.dst);
  EXPECT_EQ(f.name, "MARIA");
  EXPECT_EQ(dialog.lblSummary->text().toStdString(),
            "Madrid, Madrid, Spain: 40°25' N, 3°42' W, Central European Time, daylight saving in force: UTC+02:00");
  EXPECT_TRUE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST(FindPlaceDialog, CountryNarrowsByEveryDayNames) {
  // "USA" is neither Qt's nor tzdata's name for the country, but it is what people type.
  for (const char* country : {"USA", "usa", "United States", "US"}) {
    SCOPED_TRACE(country);
    FindPlaceDialog dialog(Birth(1980, 6, 15, 12, 0));
    Choose(dialog, "springfield", country);
    ASSERT_TRUE(dialog.placeChosen());
    EXPECT_EQ(dialog.form().country, "United States");
  }
  FindPlaceDialog dialog(Birth(1980, 6, 15, 12, 0));
  dialog.txtCountry->setText(QStringLiteral("UAE"));
  dialog.txtCity->setText(QStringLiteral("dubai"));
  ASSERT_GT(dialog.lstPlaces->topLevelItemCount(), 0);
  EXPECT_EQ(dialog.lstPlaces->topLevelItem(0)->text(2), QStringLiteral("United Arab Emirates"));
}

TEST(FindPlaceDialog, ShowsTheLocalNameThatMatched) {
  FindPlaceDialog dialog(Birth(1980, 6, 15, 12, 0));
  dialog.resize(900, 480);
  dialog.show();
  dialog.txtCity->setText(QStringLiteral("München"));
  ASSERT_GT(dialog.lstPlaces->topLevelItemCount(), 1);
  QTreeWidgetItem* first = dialog.lstPlaces->topLevelItem(0);
  EXPECT_EQ(first->text(0), QStringLiteral("Munich (München)"));
  EXPECT_EQ(first->text(2), QStringLiteral("Germany"));
  EXPECT_EQ(dialog.lstPlaces->currentItem(), first);  // preselected
  // A place found by its own name shows it alone.
  EXPECT_TRUE(dialog.lstPlaces->topLevelItem(1)->text(0).startsWith(QStringLiteral("München")));
  // For looking at the dialog: QUILLORA_GRAB_DIR=/some/dir writes it there.
  if (const QByteArray dir = qgetenv("QUILLORA_GRAB_DIR"); !dir.isEmpty()) {
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/find_place_munchen.png")));
  }
  emit dialog.lstPlaces->itemActivated(first, 0);
  EXPECT_EQ(dialog.form().city, "Munich");  // the place's own name, as its region and country are
  EXPECT_EQ(dialog.form().state, "Bavaria");
}

// Long place and region names give way: the time zone shows whole at the
// dialog's smallest size, the cut names whole in their tips.
TEST(FindPlaceDialog, TheTimeZoneColumnShowsWhole) {
  FindPlaceDialog dialog(Birth(1980, 6, 15, 12, 0));
  dialog.show();
  dialog.resize(dialog.minimumSizeHint());
  for (const char* city : {"san", "buenos aires", "ushuaia"}) {
    SCOPED_TRACE(city);
    dialog.txtCity->setText(QString::fromUtf8(city));
    QApplication::processEvents();
    QTreeWidget* list = dialog.lstPlaces;
    ASSERT_GT(list->topLevelItemCount(), 0);
    const QFontMetrics metrics(list->font());
    int zone = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = list->topLevelItem(row);
      zone = std::max(zone, metrics.horizontalAdvance(item->text(5)));
      EXPECT_EQ(item->toolTip(0), item->text(0));
    }
    EXPECT_GE(list->columnWidth(5), zone);
    EXPECT_LE(list->header()->sectionViewportPosition(5) + zone, list->viewport()->width());
  }
}

TEST(FindPlaceDialog, EnterFillsTheSelectedMatchThenAccepts) {
  FindPlaceDialog dialog(Birth(1980, 6, 15, 12, 0));
  dialog.show();
  dialog.txtCity->setText(QStringLiteral("sao paulo"));
  auto pressEnter = [&] {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.txtCity, &key);
  };
  pressEnter();
  EXPECT_EQ(dialog.form().city, "São Paulo");
  EXPECT_EQ(dialog.result(), 0);  // still open
  // A new search after a place was filled: Enter fills the new match, it
  // does not accept the old one.
  dialog.txtCity->setText(QStringLiteral("madrid"));
  pressEnter();
  EXPECT_EQ(dialog.form().city, "Madrid");
  EXPECT_EQ(dialog.result(), 0);
  pressEnter();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.form().city, "Madrid");
}

TEST(FindPlaceDialog, NothingChangesUntilAPlaceIsChosen) {
  InputForm start = Birth(1950, 1, 10, 8, 5);
  start.city = "new york";
  start.country = "USA";  // not a name the finder knows: it must not hide the matches
  start.zonePosition = 3;
  start.dst = true;
  FindPlaceDialog dialog(start);
  EXPECT_GT(dialog.lstPlaces->topLevelItemCount(), 0);  // searched for the window's city at once
  EXPECT_EQ(dialog.lstPlaces->topLevelItem(0)->text(0), QStringLiteral("New York City"));
  dialog.txtCity->setText(QStringLiteral("zur"));
  EXPECT_FALSE(dialog.placeChosen());
  EXPECT_EQ(Fields(dialog.form()), Fields(start));
  // A selected match is enough for OK, which would fill it in; until then nothing changes.
  EXPECT_TRUE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
  EXPECT_TRUE(dialog.summary().isEmpty());
  dialog.txtCity->setText(QStringLiteral("qqqzzz"));
  EXPECT_EQ(dialog.lstPlaces->topLevelItemCount(), 0);
  EXPECT_FALSE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST(FindPlaceDialog, OkFillsInTheSelectedMatch) {
  struct Case {
    const char* city;
    int row;  // the match selected before OK
  };
  const Case cases[] = {{"madrid", 0}, {"springfield", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    FindPlaceDialog dialog(Birth(1980, 6, 15, 12, 0));
    dialog.txtCity->setText(QString::fromUtf8(c.city));
    ASSERT_GT(dialog.lstPlaces->topLevelItemCount(), c.row);
    dialog.lstPlaces->setCurrentItem(dialog.lstPlaces->topLevelItem(c.row));
    ASSERT_TRUE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.placeChosen());
    EXPECT_EQ(dialog.form().city, dialog.lstPlaces->topLevelItem(c.row)->text(0).toStdString());
  }
  // A place filled in and its time reading picked: OK keeps both.
  FindPlaceDialog dialog(Birth(1980, 6, 15, 12, 0));
  Choose(dialog, "madrid");
  const InputForm chosen = dialog.form();
  dialog.buttons->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(Fields(dialog.form()), Fields(chosen));
  bool saysHow = false;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    saysHow = saysHow || label->text().contains(QStringLiteral("press OK to fill it in"));
  EXPECT_TRUE(saysHow);
}

TEST(FindPlaceDialog, ReadingFromTheFilledFormMatchesOneTypedByHand) {
  FindPlaceDialog dialog(Birth(1950, 1, 10, 8, 5));
  Choose(dialog, "new york", "united states");
  InputForm byHand = Birth(1950, 1, 10, 8, 5);
  byHand.city = "New York City";
  byHand.state = "New York";
  byHand.country = "United States";
  byHand.latDeg = "40";
  byHand.latMin = "43";
  byHand.south = false;
  byHand.lonDeg = "74";
  byHand.lonMin = "0";
  byHand.east = false;
  byHand.zonePosition = ZonePositionByText("Eastern Standard Time,EST,5.0");
  byHand.dst = false;
  EXPECT_EQ(Fields(dialog.form()), Fields(byHand));

  const ReadingOutcome found = RunReading(dialog.form());
  const ReadingOutcome typed = RunReading(byHand);
  ASSERT_TRUE(found.reading.has_value());
  ASSERT_TRUE(typed.reading.has_value());
  EXPECT_EQ(found.reading->birth, typed.reading->birth);
  EXPECT_EQ(found.reading->zone, typed.reading->zone);
  EXPECT_EQ(found.reading->chart, typed.reading->chart);
  EXPECT_EQ(found.reading->lifeThemeSign, typed.reading->lifeThemeSign);
}

// A place whose offset the list lacks gets its exact offset as the zone:
// the input window shows it after the list's entries and the reading is
// computed with it.
TEST(FindPlaceDialog, OffsetOutsideTheListBecomesTheZone) {
  InputForm start = Birth(1990, 5, 1, 10, 0);
  start.zonePosition = 3;
  start.dst = true;
  FindPlaceDialog dialog(start);
  Choose(dialog, "kathmandu");
  const InputForm f = dialog.form();
  EXPECT_EQ(f.city, "Kathmandu");
  ASSERT_TRUE(f.exactZone);
  EXPECT_EQ(f.exactZone->label, "UTC+05:45 (Asia/Kathmandu)");
  EXPECT_EQ(f.zonePosition, ZonePositionByText("Indian Time, IST, -5.5"));
  EXPECT_FALSE(f.dst);
  EXPECT_TRUE(dialog.lblZoneNote->isHidden());
  EXPECT_TRUE(dialog.summary().endsWith(QStringLiteral(", UTC+05:45 (Asia/Kathmandu), no daylight saving: UTC+05:45")))
      << dialog.summary().toStdString();

  InputWindow window;
  window.setForm(f);
  EXPECT_EQ(window.cmbTimeZone->count(), kZoneCount + 1);
  EXPECT_EQ(window.cmbTimeZone->currentText(), QStringLiteral("UTC+05:45 (Asia/Kathmandu)"));
  const InputForm back = window.form();
  EXPECT_EQ(back.exactZone, f.exactZone);
  EXPECT_EQ(back.zonePosition, f.zonePosition);
  const ReadingOutcome reading = RunReading(back);
  ASSERT_TRUE(reading.reading);
  EXPECT_EQ(reading.reading->zone.offset(), (ZoneOffset{-5, -45, 0}));

  // Choosing a list entry instead leaves the exact offset behind.
  window.cmbTimeZone->setCurrentIndex(27);
  EXPECT_FALSE(window.form().exactZone);
  EXPECT_EQ(window.form().zonePosition, 27);
  // A form in a list zone takes the extra entry away.
  window.setForm(Birth(1990, 5, 1, 10, 0));
  EXPECT_EQ(window.cmbTimeZone->count(), kZoneCount);
}

// Chatham's summer time is an hour on a standard time the list lacks: the
// exact standard offset with the tick, and the note names the offset in force.
TEST(FindPlaceDialog, ExactZoneWithDaylightSaving) {
  FindPlaceDialog dialog(Birth(1981, 2, 10, 12, 0));
  dialog.txtRegion->setText(QStringLiteral("Chatham"));
  Choose(dialog, "waitangi");
  const InputForm f = dialog.form();
  ASSERT_TRUE(f.exactZone);
  EXPECT_EQ(f.exactZone->label, "UTC+12:45 (Pacific/Chatham)");
  EXPECT_TRUE(f.dst);
  EXPECT_TRUE(dialog.summary().endsWith(
      QStringLiteral("UTC+12:45 (Pacific/Chatham), daylight saving in force: UTC+13:45")))
      << dialog.summary().toStdString();
}

TEST(FindPlaceDialog, ClockChangeOffersBothReadings) {
  FindPlaceDialog dialog(Birth(1980, 4, 6, 2, 30));
  Choose(dialog, "madrid");
  ASSERT_FALSE(dialog.cboZoneChoice->isHidden());
  ASSERT_EQ(dialog.cboZoneChoice->count(), 2);
  EXPECT_TRUE(dialog.lblZoneNote->text().contains(QStringLiteral("did not exist")));
  // The note asks; the list holds the two answers.
  EXPECT_EQ(dialog.cboZoneChoice->itemText(0),
            QStringLiteral("Before the change: Central European Time, no daylight saving: UTC+01:00"));
  EXPECT_EQ(dialog.cboZoneChoice->itemText(1),
            QStringLiteral("After the change: Central European Time, daylight saving in force: UTC+02:00"));
  const int cet = ZonePositionByText("Central European Time,CET,-1.0");
  EXPECT_EQ(dialog.form().zonePosition, cet);
  EXPECT_FALSE(dialog.form().dst);
  emit dialog.cboZoneChoice->activated(1);
  EXPECT_EQ(dialog.form().zonePosition, cet);
  EXPECT_TRUE(dialog.form().dst);
  EXPECT_TRUE(dialog.summary().endsWith(QStringLiteral("Central European Time, daylight saving in force: UTC+02:00")));

  // A time that came twice: each answer says which time it was.
  FindPlaceDialog twice(Birth(1980, 9, 28, 2, 30));
  Choose(twice, "madrid");
  ASSERT_EQ(twice.cboZoneChoice->count(), 2);
  EXPECT_TRUE(twice.lblZoneNote->text().contains(QStringLiteral("the first time or the second")));
  EXPECT_EQ(twice.cboZoneChoice->itemText(0),
            QStringLiteral("The first time: Central European Time, daylight saving in force: UTC+02:00"));
  EXPECT_EQ(twice.cboZoneChoice->itemText(1),
            QStringLiteral("The second time: Central European Time, no daylight saving: UTC+01:00"));
}

// The parts of the shown dialog, top to bottom, must not lie over each other.
void ExpectNothingOverlaps(const FindPlaceDialog& dialog) {
  const QWidget* parts[] = {dialog.txtCountry, dialog.lstPlaces, dialog.cmdChoose, dialog.lblSummary,
                            dialog.lblZoneNote, dialog.cboZoneChoice, dialog.buttons};
  const QWidget* above = nullptr;
  for (const QWidget* part : parts) {
    if (part->isHidden()) continue;
    if (above) {
      EXPECT_GT(part->geometry().top(), above->geometry().bottom())
          << part->objectName().toStdString() << " under " << above->objectName().toStdString();
    }
    EXPECT_GE(part->height(), part->minimumSizeHint().height()) << part->objectName().toStdString();
    above = part;
  }
}

TEST(FindPlaceDialog, NotesAtAClockChangeMakeRoomInsteadOfCoveringTheList) {
  const struct {
    const char* name;
    InputForm birth;
  } cases[] = {{"settled", Birth(1980, 6, 15, 12, 0)}, {"clocks put forward", Birth(1980, 4, 6, 2, 30)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FindPlaceDialog dialog(c.birth);
    dialog.show();
    Choose(dialog, "madrid");
    QCoreApplication::processEvents();
    ExpectNothingOverlaps(dialog);
  }
}

TEST(FindPlaceDialog, InputWindowButtonOpensItAndTakesTheChosenPlace) {
  Navigator navigator;
  InputWindow* w = navigator.showInput();
  w->setForm(Birth(1980, 6, 15, 12, 0));
  w->txtMCity->setText(QStringLiteral("Zurich"));
  w->cmdFindPlace->click();
  auto* dialog = w->findChild<FindPlaceDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->lstPlaces->topLevelItem(0)->text(0), QStringLiteral("Zürich"));
  dialog->reject();  // cancelled: the window keeps its text
  EXPECT_EQ(w->txtMCity->text(), QStringLiteral("Zurich"));
  EXPECT_EQ(w->txtLatD->text(), QString());

  w->cmdFindPlace->click();
  dialog = w->findChildren<FindPlaceDialog*>().last();
  emit dialog->lstPlaces->itemActivated(dialog->lstPlaces->topLevelItem(0), 0);
  dialog->accept();
  EXPECT_EQ(w->txtMCity->text(), QStringLiteral("Zürich"));
  EXPECT_EQ(w->txtMCountry->text(), QStringLiteral("Switzerland"));
  EXPECT_EQ(w->txtLatD->text(), QStringLiteral("47"));
  EXPECT_EQ(w->txtLatM->text(), QStringLiteral("22"));
  EXPECT_TRUE(w->optLatNorth->isChecked());
  EXPECT_EQ(w->txtLonD->text(), QStringLiteral("8"));
  EXPECT_EQ(w->txtLonM->text(), QStringLiteral("33"));
  EXPECT_TRUE(w->optLongEast->isChecked());
  EXPECT_EQ(w->cmbTimeZone->currentText(), QStringLiteral("Central European Time,CET,-1.0"));
  EXPECT_FALSE(w->chkDST->isChecked());  // Switzerland kept no summer time until 1981
  EXPECT_EQ(w->txtName->text(), QStringLiteral("MARIA"));
}

// Births in offsets the list lacks, from the input window through Find Place
// to the reading: the offset the reading is computed with is the one Python's
// zoneinfo gives for the birth.
TEST(FindPlaceDialog, BirthsOutsideTheListAreReadWithTheOffsetInForce) {
  const struct {
    InputForm birth;
    const char* city;
    const char* region;
    const char* zoneText;  // the zone box after the place is taken
    int inForceSeconds;    // zoneinfo's utcoffset()
    const char* shot;
  } cases[] = {
      {Birth(1990, 5, 1, 10, 0), "Kathmandu", "", "UTC+05:45 (Asia/Kathmandu)", 5 * 3600 + 45 * 60, "kathmandu-1990"},
      {Birth(1981, 2, 10, 12, 0), "Waitangi", "Chatham", "UTC+12:45 (Pacific/Chatham)", 13 * 3600 + 45 * 60,
       "chatham-1981"},
      {Birth(1930, 7, 15, 12, 0), "Amsterdam", "", "local mean time, UTC+00:19:32", 3600 + 19 * 60 + 32,
       "amsterdam-1930"},
      {Birth(2012, 2, 17, 22, 14), "Apia", "", "New Zealand Std Summer Time,NZST,-13.0", 14 * 3600, "apia-2012"},
  };
  const QString shots = QString::fromLocal8Bit(qgetenv("QUILLORA_GRAB_DIR"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.city);
    Navigator navigator;
    InputWindow* w = navigator.showInput();
    w->setForm(c.birth);
    w->txtMCity->setText(QString::fromUtf8(c.city));
    w->cmdFindPlace->click();
    auto* dialog = w->findChildren<FindPlaceDialog*>().last();
    dialog->txtRegion->setText(QString::fromUtf8(c.region));
    ASSERT_GT(dialog->lstPlaces->topLevelItemCount(), 0);
    emit dialog->lstPlaces->itemActivated(dialog->lstPlaces->topLevelItem(0), 0);
    if (!shots.isEmpty()) {
      dialog->show();
      QApplication::processEvents();
      EXPECT_TRUE(dialog->grab().save(shots + QStringLiteral("/%1-find-place.png").arg(QLatin1String(c.shot))));
    }
    dialog->accept();
    EXPECT_EQ(w->cmbTimeZone->currentText(), QString::fromUtf8(c.zoneText));
    w->runReading();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(navigator.readingWindow(), nullptr);
    const Reading& reading = navigator.readingWindow()->reading();
    EXPECT_EQ(EastSeconds(reading.zone.offset()) + (reading.birth.DST ? 3600 : 0), c.inForceSeconds);
    if (!shots.isEmpty()) {
      navigator.readingWindow()->resize(1024, 600);  // a small laptop screen
      QApplication::processEvents();
      EXPECT_TRUE(navigator.readingWindow()->grab().save(
          shots + QStringLiteral("/%1-reading.png").arg(QLatin1String(c.shot))));
    }
  }
}

}  // namespace
}  // namespace quillora::places
