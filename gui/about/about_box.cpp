#include "gui/about/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/openers.h"
#include "gui/common/ui_seams.h"
#include "gui/common/widgets.h"

namespace quillora {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QString::fromLatin1(ui::kWindowCaption));
  setFont(ui::ProgramFont());
  setModal(true);

  picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setPixmap(ui::ResourcePicture(QStringLiteral(":/pictures/quillora.svg"), QSize(64, 64), devicePixelRatioF()));
  picIcon->setFixedSize(64, 64);
  picIcon->setAccessibleName(tr("Program icon"));

  Label2 = new QLabel(QString::fromLatin1(ui::kWindowCaption), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  QFont titleFont = font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  Label2->setFont(titleFont);

  Label1 = new QLabel(
      tr("Quillora shows your major life themes in life. The life themes show the areas or fields in "
                     "which you are interested in and will succeed. It also shows your ambitions and goals in life. "
                     "It shows your true purpose in this lifetime."),
      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setMinimumWidth(Label1->fontMetrics().averageCharWidth() * 48);

  lblHomePage = new ui::LinkLabel(tr("Visit our home page for more"), this);
  lblHomePage->setObjectName(QStringLiteral("lblHomePage"));
  connect(lblHomePage, &ui::LinkLabel::clicked, this, [] { OpenHomePage(); });

  lblCredits = new QLabel(this);
  lblCredits->setObjectName(QStringLiteral("lblCredits"));
  lblCredits->setWordWrap(true);
  lblCredits->setText(
      tr("Place data: GeoNames (geonames.org), CC BY 4.0. Time‑zone boundaries: "
                     "timezone-boundary-builder, © OpenStreetMap contributors, ODbL 1.0. "
                     "Positions: the Swiss Ephemeris, AGPL-3.0; Quillora is GPL-3.0-or-later, and the two "
                     "together follow both licences."));

  cmdOK = new QPushButton(tr("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  // The link comes first in Tab order; without this Enter would open the
  // home page instead of closing the box.
  cmdOK->setFocus();
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(picIcon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->addWidget(Label2);
  texts->addWidget(Label1);
  texts->addWidget(lblHomePage, 0, Qt::AlignLeft);
  top->addLayout(texts, 1);
  top->setSpacing(16);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(8);
  layout->addWidget(lblCredits);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace quillora
