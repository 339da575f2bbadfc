#pragma once
// "Find Place": looks up the birth town offline and fills in its place,
// coordinates, time zone and daylight saving. Works on a copy of the input
// window's form; the window takes the result back with setForm().
#include <QDialog>

#include <vector>

#include "core/entry/input_validation.h"
#include "core/places/place_search.h"
#include "gui/places/zone_suggestion.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quillora::places {

class FindPlaceDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FindPlaceDialog(const InputForm& form, QWidget* parent = nullptr,
                        const PlaceIndex& index = PlaceIndex::Builtin());

  // The form as given, with the chosen place filled in (unchanged until a
  // place is chosen).
  InputForm form() const { return form_; }
  bool placeChosen() const { return chosen_ != nullptr; }
  // The one line that tells what was filled.
  QString summary() const;


  QLineEdit* txtCity;
  QLineEdit* txtRegion;
  QLineEdit* txtCountry;
  QTreeWidget* lstPlaces;
  QPushButton* cmdChoose;
  QLabel* lblSummary;
  QLabel* lblZoneNote;
  QComboBox* cboZoneChoice;  // shown when a local time reads two ways
  QDialogButtonBox* buttons;

 public slots:
  void search();
  // Fills the form from the selected match.
  void chooseSelected();
  // Takes one of the two readings of a local time at a clock change.
  void chooseZoneReading(int index);

 private:
  const Place* currentMatch() const;
  void fitContents();
  // The numbers and the zone whole; the names share the width left.
  void fitColumns();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:

  const PlaceIndex& index_;
  const InputForm original_;
  InputForm form_;
  std::vector<const Place*> matches_;
  const Place* chosen_ = nullptr;
  ZoneSuggestion zone_;
  int zoneChoice_ = 0;
};

}  // namespace quillora::places
