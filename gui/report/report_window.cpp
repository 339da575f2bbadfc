#include "gui/report/report_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "core/common/web_pages.h"
#include "gui/common/openers.h"
#include "gui/common/reading_drops.h"
#include "gui/common/reading_heading.h"
#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "gui/common/widgets.h"
#include "gui/report/report_output.h"

namespace quillora {

ReportWindow::ReportWindow(const Reading& reading, QWidget* parent) : QDialog(parent), reading_(reading) {
  setObjectName(QStringLiteral("frmSave"));
  setWindowTitle(ui::WindowTitle(QString::fromUtf8(reading_.birth.Name), tr("Report")));
  setFont(ui::ProgramFont());
  setModal(true);

  cmdSave = new QPushButton(tr("&Save"), this);
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  cmdPrint = new QPushButton(tr("&Print"), this);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdExportPdf = new QPushButton(tr("E&xport PDF..."), this);
  cmdExportPdf->setObjectName(QStringLiteral("cmdExportPdf"));
  // Enter while reading the report must not start a save or a print.
  for (QPushButton* b : {cmdSave, cmdPrint, cmdExportPdf}) b->setAutoDefault(false);
  const auto link = [this](const QString& text) {
    auto* label = new ui::LinkLabel(text, this);
    connect(label, &ui::LinkLabel::clicked, this, [] { OpenHomePage(); });
    label->setAccessibleDescription(tr("Opens the web site in your browser"));
    return label;
  };
  Label1 = link(tr("Visit our web site"));
  Label1->setObjectName(QStringLiteral("Label1"));

  RTB = new QTextBrowser(this);
  RTB->setObjectName(QStringLiteral("RTB"));
  RTB->setAccessibleName(tr("Report"));
  RTB->setOpenLinks(false);
  RTB->setOpenExternalLinks(false);
  RTB->setFont(ReportFont());
  RTB->installEventFilter(this);
  // The report's own colours are chosen for paper: it stays a white page
  // under a dark desktop theme, as a document viewer shows one.
  QPalette paper = RTB->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    paper.setColor(group, QPalette::Base, Qt::white);
    paper.setColor(group, QPalette::Text, Qt::black);
  }
  RTB->setPalette(paper);
  connect(RTB, &QTextBrowser::anchorClicked, this, &ReportWindow::openLink);

  heading = new ui::ReadingHeading(ui::ReadingHeading::Arrangement::OneColumn, this);
  heading->setReading(reading_);

  auto* commands = new QHBoxLayout;
  commands->addWidget(cmdSave);
  commands->addWidget(cmdPrint);
  commands->addWidget(cmdExportPdf);
  commands->addStretch(1);
  // The link on a line of its own, so a narrow screen keeps the commands.
  auto* links = new QHBoxLayout;
  links->addWidget(Label1);
  links->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(commands);
  layout->addLayout(links);
  layout->addWidget(heading);
  layout->addWidget(RTB, 1);

  connect(cmdSave, &QPushButton::clicked, this, &ReportWindow::save);
  connect(cmdPrint, &QPushButton::clicked, this, &ReportWindow::print);
  connect(cmdExportPdf, &QPushButton::clicked, this, &ReportWindow::exportPdf);
  ui::AddStandardShortcut(this, "actSave", QKeySequence::Save, cmdSave);
  ui::AddStandardShortcut(this, "actPrint", QKeySequence::Print, cmdPrint);
  connect(ui::AddStandardShortcut(this, "actClose", QKeySequence::Close, nullptr), &QAction::triggered, this,
          &QDialog::reject);

  writeReport(BuildReport(reading_));
  // The report scrolls, so on a small screen or at a large scale the window
  // shrinks to fit rather than running off the screen's edge.
  QSize size(780, 620);
  if (const QScreen* screen = parent ? parent->screen() : this->screen())
    size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
  resize(size);
  ui::TakeReadingDrops(this);
  ui::RememberGeometry(this);
}

QString ReportWindow::lastSavedPath() { return LastSavedReadingPath(); }

void ReportWindow::forgetLastSavedPath() { ForgetLastSavedReadingPath(); }

void ReportWindow::writeReport(const ReportDocument& report) {
  WriteReportDocument(*RTB->document(), report);
  RTB->moveCursor(QTextCursor::Start);
}

void ReportWindow::openLink(const QUrl& url) {
  const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
  if (web::IsWebAddress(address)) ui::seams().openUrl(url);
}

// A read-only text box leaves Ctrl+Home and Ctrl+End unanswered; in a text
// viewer they go to the top and the bottom.
bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RTB && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool home = key->key() == Qt::Key_Home;
    if ((home || key->key() == Qt::Key_End) && key->modifiers() == Qt::ControlModifier) {
      RTB->moveCursor(home ? QTextCursor::Start : QTextCursor::End);
      QScrollBar* bar = RTB->verticalScrollBar();
      bar->setValue(home ? bar->minimum() : bar->maximum());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ReportWindow::print() { PrintReport(this, reading_, *RTB->document(), RTB->textCursor(), chart_); }

void ReportWindow::save() { SaveReading(this, reading_); }

void ReportWindow::exportPdf() { ExportReportPdf(this, reading_, chart_); }

}  // namespace quillora
