/*
 * Builds a modal dialog that shows the program icon, title, description, a home-page link, credits
 * and licence notice, with a button that opens the full licence text in a separate window. The
 * constructor creates every widget as a child of the dialog and arranges them in nested box
 * layouts that hold the dialog at its natural size. LicenseText reads the licence from the
 * compiled-in resources and registers them on its first call. showLicense finds an already open
 * licence window by its object name and brings it forward rather than making a second one.
 */
#include "gui/about/about_box.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/common/openers.h"
#include "gui/common/ui_seams.h"
#include "gui/common/widgets.h"

// Must live outside any namespace: the macro declares the generated function.
static void RegisterAboutResources() { Q_INIT_RESOURCE(about); }

namespace quillora {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QString::fromLatin1(ui::kWindowCaption));
  setFont(ui::ProgramFont());
  setModal(true);

  picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  // Drawn at 64×64 scaled by the device pixel ratio, so on a screen with ratio 2 the pixmap has
  // 128×128 pixels and stays sharp.
  picIcon->setPixmap(ui::ResourcePicture(QStringLiteral(":/pictures/quillora.svg"), QSize(64, 64), devicePixelRatioF()));
  picIcon->setFixedSize(64, 64);
  picIcon->setAccessibleName(tr("Program icon"));

  Label2 = new QLabel(QString::fromLatin1(ui::kWindowCaption), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  QFont titleFont = font();
  titleFont.setBold(true);
  // The title is 1.4 times the dialog's size: a 10 pt program font gives a 14 pt bold title.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  Label2->setFont(titleFont);

  Label1 = new QLabel(
      tr("Quillora shows your major life themes in life. The life themes show the areas or fields in "
                     "which you are interested in and will succeed. It also shows your ambitions and goals in life. "
                     "It shows your true purpose in this lifetime."),
      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  // A word-wrapped label can shrink to a narrow column; 48 average characters keep the description
  // readable, for example 48 × 7 px = 336 px.
  Label1->setMinimumWidth(Label1->fontMetrics().averageCharWidth() * 48);

  lblHomePage = new ui::LinkLabel(tr("Visit our web site"), this);
  lblHomePage->setObjectName(QStringLiteral("lblHomePage"));
  // The lambda takes no arguments, so whatever the clicked signal carries is ignored.
  connect(lblHomePage, &ui::LinkLabel::clicked, this, [] { OpenHomePage(); });

  lblCredits = new QLabel(this);
  lblCredits->setObjectName(QStringLiteral("lblCredits"));
  lblCredits->setWordWrap(true);
  lblCredits->setText(
      tr("Place data: GeoNames (geonames.org), CC BY 4.0. Time‑zone boundaries: "
                     "timezone-boundary-builder, © OpenStreetMap contributors, ODbL 1.0. "
                     "Positions of the sky: the Swiss Ephemeris, © Astrodienst AG, AGPL 3.0."));

  // Interactive programs under the GPL show this notice where users see it.
  lblLicense = new QLabel(this);
  lblLicense->setObjectName(QStringLiteral("lblLicense"));
  lblLicense->setWordWrap(true);
  lblLicense->setText(
      tr("Copyright © 2026 The Quillora developers. Quillora is free software: you may share and change it "
         "under the terms of the GNU General Public License, version 3 or (at your option) any later version; "
         "together with the Swiss Ephemeris it follows both licences. It comes with ABSOLUTELY NO WARRANTY, "
         "to the extent permitted by law."));

  cmdLicense = new QPushButton(tr("License"), this);
  cmdLicense->setObjectName(QStringLiteral("cmdLicense"));
  // Without this, the License button would become the Enter key's target whenever it has focus.
  cmdLicense->setAutoDefault(false);
  connect(cmdLicense, &QPushButton::clicked, this, &AboutBox::showLicense);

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
  buttons->addWidget(cmdLicense);
  buttons->addStretch();
  buttons->addWidget(cmdOK);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(8);
  layout->addWidget(lblCredits);
  layout->addWidget(lblLicense);
  layout->addLayout(buttons);
  // The dialog takes the layout's size hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString AboutBox::LicenseText() {
  // A function-local static is initialised once, so the resources are registered on the first call
  // only; the comma expression runs the registration and yields true.
  static const bool registered = (RegisterAboutResources(), true);
  (void)registered;
  QFile file(QStringLiteral(":/about/LICENSE"));
  // When the resource cannot be opened, the caller gets an empty string and the licence window
  // shows no text.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Beside the box, not over it: the box stays usable, and one window is
// enough however often the button is pressed.
void AboutBox::showLicense() {
  // The licence window is a child of this dialog and deletes itself on close, so a match here
  // means one is still open.
  if (auto* open = findChild<QDialog*>(QStringLiteral("frmLicense"))) {
    open->raise();
    open->activateWindow();
    return;
  }
  // Parented to the about box, so it goes when the box is destroyed; show() rather than exec()
  // leaves both windows usable.
  auto* window = new QDialog(this);
  window->setObjectName(QStringLiteral("frmLicense"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(tr("Quillora License"));
  auto* text = new QPlainTextEdit(LicenseText(), window);
  text->setObjectName(QStringLiteral("txtLicense"));
  text->setReadOnly(true);
  text->setAccessibleName(tr("License text"));
  // The licence is laid out in lines of fixed width.
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, window);
  connect(close, &QDialogButtonBox::rejected, window, &QDialog::reject);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(text);
  layout->addWidget(close);
  // 80 columns by 30 lines where the screen has the room, less where not.
  const QFontMetrics metrics(text->font());
  // With an 8 px 'M' and 16 px line spacing this gives 8 × 82 + 40 = 696 by 16 × 30 + 80 = 560;
  // the two extra columns and the added pixels leave room beyond the text itself.
  QSize size(metrics.horizontalAdvance(QLatin1Char('M')) * 82 + 40, metrics.lineSpacing() * 30 + 80);
  // Before the dialog is placed it may have no screen yet; the primary screen then sets the limit.
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  window->resize(size);
  window->show();
}

}  // namespace quillora
