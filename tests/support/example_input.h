#pragma once
// The complete example typed into the real input window.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "gui/entry/input_window.h"
#include "support/sample_form.h"

namespace quillora::testing {

// The example typed into the input window the way a person would; the name
// in lower case, as the name box turns it into capitals. False when a list
// lacks one of the example's entries.
inline bool TypeExampleInput(InputWindow* w, const char* name = "ann") {
  const InputForm form = ExampleForm();
  bool found = true;
  const auto choose = [&found](QComboBox* list, int number) {
    const int index = list->findText(QString::number(number));
    found = found && index >= 0;
    list->setCurrentIndex(index);
  };
  const auto type = [](QLineEdit* box, const std::string& text) {
    QTest::keyClicks(box, QString::fromStdString(text));
  };
  QTest::keyClicks(w->txtName, name);
  w->cboMonth->setCurrentIndex(form.month - 1);
  choose(w->cboDate, form.day);
  choose(w->cboYear, form.year);
  choose(w->cboHH, form.hour);
  choose(w->cboMM, form.minute);
  type(w->txtMCity, form.city);
  type(w->txtMState, form.state);
  type(w->txtMCountry, form.country);
  type(w->txtLonD, form.lonDeg);
  type(w->txtLonM, form.lonMin);
  (form.east ? w->optLongEast : w->optLongWest)->setChecked(true);
  type(w->txtLatD, form.latDeg);
  type(w->txtLatM, form.latMin);
  (form.south ? w->optLatSouth : w->optLatNorth)->setChecked(true);
  found = found && form.zonePosition >= 0;
  w->cmbTimeZone->setCurrentIndex(form.zonePosition);
  return found;
}

}  // namespace quillora::testing
