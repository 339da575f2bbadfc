#pragma once
// The complete example typed into the input window the way a person would:
// 15 June 1980, 10:30, New York's zone and place, 74 W 0, 40 N 43.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "entry/frmMain.h"

namespace quillora::testing {

// False when a list lacks one of the example's entries.
inline bool TypeExampleInput(frmMain* w, const char* name = "ann") {
  bool found = true;
  const auto choose = [&found](QComboBox* list, const char* text) {
    const int index = list->findText(QString::fromLatin1(text));
    found = found && index >= 0;
    list->setCurrentIndex(index);
  };
  QTest::keyClicks(w->txtName, name);
  choose(w->cboMonth, "June");
  choose(w->cboDate, "15");
  choose(w->cboYear, "1980");
  choose(w->cboHH, "10");
  choose(w->cboMM, "30");
  QTest::keyClicks(w->txtMCity, "New York");
  QTest::keyClicks(w->txtMState, "NY");
  QTest::keyClicks(w->txtMCountry, "USA");
  QTest::keyClicks(w->txtLonD, "74");
  QTest::keyClicks(w->txtLonM, "0");
  w->optLongWest->setChecked(true);
  QTest::keyClicks(w->txtLatD, "40");
  QTest::keyClicks(w->txtLatM, "43");
  choose(w->cmbTimeZone, "Eastern Standard Time,EST,5.0");
  return found;
}

}  // namespace quillora::testing
