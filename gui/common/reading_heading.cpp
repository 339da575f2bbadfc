#include "gui/common/reading_heading.h"

#include <QGridLayout>
#include <QLabel>

#include "gui/common/chart_words.h"
#include "gui/common/widgets.h"

#include "core/reading/reading_texts.h"

namespace quillora::ui {

ReadingHeading::ReadingHeading(Arrangement arrangement, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraReadingHeading"));
  static constexpr std::array<const char*, 4> kNames = {"lblHeadingName", "lblHeadingBorn", "lblHeadingUniversal",
                                                        "lblHeadingPlace"};
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A long name or place is cut in the middle on screen; the tooltip and
    // the printout keep it whole.
    auto* label = new ElidedLabel(this);
    label->setObjectName(QString::fromLatin1(kNames[i]));
    lines[i] = label;
  }
  QFont bold = lines[0]->font();
  bold.setBold(true);
  lines[0]->setFont(bold);
  if (arrangement == Arrangement::OneColumn) {
    for (int i = 0; i < 4; ++i) grid->addWidget(lines[static_cast<std::size_t>(i)], i, 0);
    return;
  }
  // Name over birth time; place over universal time.
  grid->addWidget(lines[0], 0, 0);
  grid->addWidget(lines[1], 1, 0);
  grid->addWidget(lines[3], 0, 1);
  grid->addWidget(lines[2], 1, 1);
  for (ElidedLabel* right : {lines[2], lines[3]}) right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Each side as wide as its text where the window allows; a narrow window
  // cuts both sides alike rather than the left at half the width.
  grid->setColumnStretch(0, 0);
  grid->setColumnStretch(1, 0);
}

void ReadingHeading::setReading(const Reading& reading) {
  const ReadingHeadingParts parts = HeadingParts(reading);
  const QString zone = QString::fromStdString(parts.zone);
  lines[0]->setFullText(QString::fromStdString(parts.name));
  const QString local = ChartWords::DateAndTime(parts.local);
  lines[1]->setFullText(parts.dst ? tr("Born %1 local time (%2, daylight saving)").arg(local, zone)
                                  : tr("Born %1 local time (%2)").arg(local, zone));
  // Without a universal time (a date the calendar lacks) the line stays empty.
  lines[2]->setFullText(parts.universalDateTime
                        ? tr("Universal time %1").arg(ChartWords::DateAndTime(*parts.universal))
                        : QString());
  lines[3]->setFullText(QString::fromStdString(parts.place));
}

}  // namespace quillora::ui
