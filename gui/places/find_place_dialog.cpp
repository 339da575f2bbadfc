#include "gui/places/find_place_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/places/place_fill.h"
#include "gui/common/remembered.h"
#include "gui/common/widgets.h"

namespace quillora::places {

namespace {

constexpr std::size_t kMaxMatches = 200;
// Place, region and country: the columns that give way when room is short.
constexpr int kNameColumns = 3;

QString Coordinate(double value, int maxDegrees, QChar positive, QChar negative) {
  const DegreesMinutes dm = ToDegreesMinutes(value, maxDegrees);
  return QStringLiteral("%1°%2' %3")
      .arg(dm.degrees)
      .arg(dm.minutes, 2, 10, QLatin1Char('0'))
      .arg(dm.negative ? negative : positive);
}

QString Latitude(double v) { return Coordinate(v, 89, QLatin1Char('N'), QLatin1Char('S')); }
QString Longitude(double v) { return Coordinate(v, 179, QLatin1Char('E'), QLatin1Char('W')); }

QString CountryName(std::string_view code) { return QString::fromUtf8(Countries().Name(code)); }

}  // namespace

FindPlaceDialog::FindPlaceDialog(const InputForm& form, QWidget* parent, const PlaceIndex& index)
    : QDialog(parent), index_(index), original_(form), form_(form) {
  setObjectName(QStringLiteral("frmFindPlace"));
  setWindowTitle(tr("Find Place"));

  txtCity = new QLineEdit(this);
  txtCity->setObjectName(QStringLiteral("txtCity"));
  txtRegion = new QLineEdit(this);
  txtRegion->setObjectName(QStringLiteral("txtRegion"));
  txtCountry = new QLineEdit(this);
  txtCountry->setObjectName(QStringLiteral("txtCountry"));
  // Start from the city the input window holds. Its state and country are
  // not carried over: written the user's own way ("USA") they would hide
  // every match.
  txtCity->setText(QString::fromStdString(form.city).trimmed());

  auto* hint = new QLabel(
      tr("Type the first letters of the town; a region or state and a country narrow the list. "
                     "The time zone is worked out for the date and time of birth already entered. "
                     "Select a match and press OK to fill it in."),
      this);
  hint->setWordWrap(true);

  lstPlaces = new QTreeWidget(this);
  lstPlaces->setObjectName(QStringLiteral("lstPlaces"));
  lstPlaces->setAccessibleName(tr("Matching places"));
  lstPlaces->setRootIsDecorated(false);
  lstPlaces->setUniformRowHeights(true);
  lstPlaces->setHeaderLabels({tr("Place"), tr("Region"), tr("Country"),
                              tr("Latitude"), tr("Longitude"),
                              tr("Time zone")});
  lstPlaces->header()->setSectionResizeMode(QHeaderView::Interactive);
  lstPlaces->setMinimumSize(640, 260);
  lstPlaces->viewport()->installEventFilter(this);

  cmdChoose = new QPushButton(tr("&Fill In This Place"), this);
  cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
  cmdChoose->setEnabled(false);

  lblSummary = new QLabel(this);
  lblSummary->setObjectName(QStringLiteral("lblSummary"));
  lblSummary->setAccessibleName(tr("Place filled in"));
  lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblZoneNote = new QLabel(this);
  lblZoneNote->setObjectName(QStringLiteral("lblZoneNote"));
  lblZoneNote->setWordWrap(true);
  lblZoneNote->hide();
  cboZoneChoice = new QComboBox(this);
  cboZoneChoice->setObjectName(QStringLiteral("cboZoneChoice"));
  cboZoneChoice->setAccessibleName(tr("Daylight saving at the birth time"));
  cboZoneChoice->hide();

  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
  // Enter fills in the selected match first; once a place is filled in it accepts.
  cmdChoose->setDefault(true);

  auto* fields = new QFormLayout;
  fields->addRow(tr("C&ity"), txtCity);
  fields->addRow(tr("&Region or state"), txtRegion);
  fields->addRow(tr("Cou&ntry"), txtCountry);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addLayout(fields);
  layout->addWidget(lstPlaces, 1);
  layout->addWidget(cmdChoose, 0, Qt::AlignLeft);
  layout->addWidget(lblSummary);
  layout->addWidget(lblZoneNote);
  layout->addWidget(cboZoneChoice);
  layout->addWidget(buttons);

  for (QLineEdit* box : {txtCity, txtRegion, txtCountry}) connect(box, &QLineEdit::textChanged, this, &FindPlaceDialog::search);
  connect(lstPlaces, &QTreeWidget::itemActivated, this, &FindPlaceDialog::chooseSelected);
  connect(lstPlaces, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    cmdChoose->setEnabled(item != nullptr);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(item != nullptr || chosen_ != nullptr);
  });
  connect(cmdChoose, &QPushButton::clicked, this, &FindPlaceDialog::chooseSelected);
  connect(cboZoneChoice, &QComboBox::activated, this, &FindPlaceDialog::chooseZoneReading);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // OK fills in the selected match unless it is the one already filled in
    // (whose second reading of the time may have been picked).
    if (lstPlaces->currentItem() && currentMatch() != chosen_) chooseSelected();
    if (chosen_) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ui::AddStandardShortcut(this, "actClose", QKeySequence::Close, nullptr), &QAction::triggered, this,
          &QDialog::reject);

  search();
  txtCity->setFocus();
  // Wide enough for most names beside the zone, where the screen allows.
  if (const QScreen* shown = screen()) resize(std::min(900, shown->availableGeometry().width() * 9 / 10), height());
  ui::RememberGeometry(this);
}

void FindPlaceDialog::search() {
  PlaceQuery query{txtCity->text().toStdString(), txtRegion->text().toStdString(),
                   txtCountry->text().toStdString()};
  const std::vector<PlaceMatch> found = index_.SearchMatches(query, kMaxMatches, Countries());
  matches_.clear();
  lstPlaces->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(found.size()));
  for (const PlaceMatch& m : found) {
    const Place* p = m.place;
    matches_.push_back(p);
    // Found by another name: show it next to the place's own, "Munich (München)".
    QString name = QString::fromUtf8(p->name);
    if (!m.otherName.empty()) name += QStringLiteral(" (%1)").arg(QString::fromUtf8(m.otherName));
    auto* item = new QTreeWidgetItem(QStringList{name, QString::fromUtf8(p->region), CountryName(p->countryCode),
                                                 Latitude(p->latitude), Longitude(p->longitude),
                                                 QString::fromUtf8(p->zoneId)});
    for (int column = 0; column < kNameColumns; ++column) item->setToolTip(column, item->text(column));
    items.append(item);
  }
  lstPlaces->addTopLevelItems(items);
  fitColumns();
  if (!items.isEmpty()) lstPlaces->setCurrentItem(items.front());
  cmdChoose->setEnabled(!items.isEmpty());
  buttons->button(QDialogButtonBox::Ok)->setEnabled(!items.isEmpty() || chosen_ != nullptr);
  // After a new search Enter fills in the new match, not accept the old one.
  cmdChoose->setDefault(true);
}

const Place* FindPlaceDialog::currentMatch() const {
  const int row = lstPlaces->indexOfTopLevelItem(lstPlaces->currentItem());
  if (row < 0 || row >= static_cast<int>(matches_.size())) return nullptr;
  return matches_[static_cast<std::size_t>(row)];
}

void FindPlaceDialog::chooseSelected() {
  const Place* match = currentMatch();
  if (!match) return;
  chosen_ = match;
  form_ = original_;
  FillPlace(form_, *chosen_, CountryName(chosen_->countryCode).toStdString());
  zone_ = SuggestZone(chosen_->zoneId, {original_.year, original_.month, original_.day, original_.hour, original_.minute});
  zoneChoice_ = 0;
  const std::vector<tz::ZoneChoice>& choices = zone_.zone.choices;
  cboZoneChoice->clear();
  if (choices.size() == 2) {
    // Each answer says which reading of the clock it is, as the note asks.
    const bool twice = zone_.zone.status == tz::LocalZone::Status::Repeated;
    const QString first = twice ? tr("The first time: %1") : tr("Before the change: %1");
    const QString second = twice ? tr("The second time: %1") : tr("After the change: %1");
    cboZoneChoice->addItem(first.arg(ChoiceText(choices[0])));
    cboZoneChoice->addItem(second.arg(ChoiceText(choices[1])));
  }
  cboZoneChoice->setVisible(choices.size() == 2);
  lblZoneNote->setText(zone_.message);
  lblZoneNote->setVisible(!zone_.message.isEmpty());
  ApplySuggestion(form_, zone_, 0);
  lblSummary->setText(summary());
  buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  fitContents();
}

void FindPlaceDialog::fitColumns() {
  QHeaderView* header = lstPlaces->header();
  const QFontMetrics metrics(lstPlaces->font());
  const int margin = 2 * lstPlaces->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstPlaces) + 8;
  std::vector<int> wanted(static_cast<std::size_t>(lstPlaces->columnCount()));
  for (int column = 0; column < lstPlaces->columnCount(); ++column) {
    int width = header->sectionSizeHint(column);
    for (int row = 0; row < lstPlaces->topLevelItemCount(); ++row)
      width = std::max(width, metrics.horizontalAdvance(lstPlaces->topLevelItem(row)->text(column)) + margin);
    wanted[static_cast<std::size_t>(column)] = width;
  }
  // Long place, region and country names are cut ("...", whole in the tip)
  // so the time zone is never pushed out of sight. The scroll bar a long
  // list is about to get takes its share already.
  int room = lstPlaces->viewport()->width();
  if (!lstPlaces->verticalScrollBar()->isVisible()) room -= lstPlaces->verticalScrollBar()->sizeHint().width();
  for (int column = kNameColumns; column < lstPlaces->columnCount(); ++column) room -= wanted[static_cast<std::size_t>(column)];
  // Each name column gets what it needs up to an even share of the room;
  // what a short one leaves goes to the longer ones.
  std::vector<int> order(kNameColumns);
  for (int column = 0; column < kNameColumns; ++column) order[static_cast<std::size_t>(column)] = column;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return wanted[static_cast<std::size_t>(a)] < wanted[static_cast<std::size_t>(b)]; });
  int left = kNameColumns;
  for (const int column : order) {
    int& width = wanted[static_cast<std::size_t>(column)];
    width = std::max(header->sectionSizeHint(column), std::min(width, std::max(room, 0) / left));
    room -= width;
    --left;
  }
  for (int column = 0; column < lstPlaces->columnCount(); ++column)
    lstPlaces->setColumnWidth(column, wanted[static_cast<std::size_t>(column)]);
}

bool FindPlaceDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstPlaces->viewport() && event->type() == QEvent::Resize) fitColumns();
  return QDialog::eventFilter(watched, event);
}

void FindPlaceDialog::fitContents() {
  // A window's minimum height ignores wrapped text, so a longer note or the
  // second-reading list would otherwise be laid over the matches.
  layout()->activate();
  if (!layout()->hasHeightForWidth()) return;
  const int needed = layout()->totalHeightForWidth(width());
  if (needed > height()) resize(width(), needed);
}

void FindPlaceDialog::chooseZoneReading(int index) {
  if (index < 0 || index >= static_cast<int>(zone_.zone.choices.size())) return;
  zoneChoice_ = index;
  ApplySuggestion(form_, zone_, index);
  lblSummary->setText(summary());
}

QString FindPlaceDialog::summary() const {
  if (!chosen_) return {};
  QStringList place{QString::fromUtf8(chosen_->name)};
  if (!chosen_->region.empty()) place << QString::fromUtf8(chosen_->region);
  place << CountryName(chosen_->countryCode);
  const std::vector<tz::ZoneChoice>& choices = zone_.zone.choices;
  const QString zone = choices.empty() ? tr("zone left as it was")
                                       : ChoiceText(choices[static_cast<std::size_t>(zoneChoice_)]);
  return QStringLiteral("%1: %2, %3, %4")
      .arg(place.join(QStringLiteral(", ")), Latitude(chosen_->latitude), Longitude(chosen_->longitude), zone);
}

}  // namespace quillora::places
