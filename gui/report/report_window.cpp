#include "gui/report/report_window.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string_view>

#include "gui/common/openers.h"
#include "gui/common/reading_heading.h"
#include "core/reading/reading_texts.h"
#include "gui/common/ui_seams.h"
#include "core/common/web_pages.h"
#include "gui/common/remembered.h"
#include "gui/common/widgets.h"
#include "core/report/saved_reading.h"
#include "gui/report/saved_reading_file.h"

namespace quillora {
namespace {

QString& LastSavedPathStore() {
  static QString path;
  return path;
}

const QStringList& ReportFamilies() {
  static const QStringList families = {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
  return families;
}

QFont ReportFont() {
  QFont font;
  font.setFamilies(ReportFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(11);
  return font;
}

// Plain text and links: web addresses in the text become links that open the address.
void InsertRunText(QTextCursor& cursor, std::string_view text, const QTextCharFormat& format) {
  const auto insertPlain = [&](std::string_view part) {
    if (part.empty()) return;
    QString plain = QString::fromUtf8(part);
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    cursor.insertText(plain, format);
  };
  std::size_t at = 0;
  while (const std::optional<web::AddressSpan> span = web::FindWebAddress(text, at)) {
    insertPlain(text.substr(at, span->begin - at));
    const std::string_view address = text.substr(span->begin, span->end - span->begin);
    QTextCharFormat link = format;
    link.setAnchor(true);
    link.setAnchorHref(QString::fromUtf8(web::WebScheme(address)) + QString::fromUtf8(address));
    link.setFontUnderline(true);
    cursor.insertText(QString::fromUtf8(address), link);
    at = span->end;
  }
  insertPlain(text.substr(at));
}

// The printout opens with whose reading it is, as the windows' heading shows it.
void InsertHeading(QTextDocument& document, const Reading& reading) {
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::Start);
  const std::vector<std::string> lines = ReadingHeadingLines(reading);
  QTextCharFormat format;
  format.setFontFamilies(ReportFamilies());
  format.setFontStyleHint(QFont::SansSerif);
  format.setForeground(Qt::black);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    format.setFontPointSize(i == 0 ? 13 : 10);
    format.setFontWeight(i == 0 ? QFont::Bold : QFont::Normal);
    cursor.insertText(QString::fromStdString(lines[i]), format);
    cursor.insertBlock();
  }
  // One empty line between the heading and the report.
  format.setFontPointSize(10);
  cursor.insertText(QString(), format);
  cursor.insertBlock();
}

// Laid out for the printer's page less a footer band, so lines break between
// pages, never across them. Each page draws exactly the lines that belong to
// it: drawing the whole layout through a clip would also put the neighbouring
// pages' edge lines, invisible, into the printed file. Every page's footer
// names the program, the page ("2 of 5") and the day it was printed.
void PrintDocument(QTextDocument& document, QPrinter& printer, const QDate& printed) {
  document.documentLayout()->setPaintDevice(&printer);
  document.setDocumentMargin(0);
  QFont footerFont = ReportFont();
  footerFont.setPointSize(8);
  const QFontMetricsF footerMetrics(footerFont, &printer);
  const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
  const qreal footerBand = footerMetrics.lineSpacing() * 2.5;
  const QSizeF body(page.width(), page.height() - footerBand);
  document.setPageSize(body);
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  const int pages = document.pageCount();
  const QString program = QString::fromLatin1(ui::kAppTitle);
  const QString date = printed.toString(QStringLiteral("d MMMM yyyy"));
  for (int index = 0; index < pages; ++index) {
    if (index > 0) printer.newPage();
    painter.setPen(Qt::black);
    const qreal top = index * body.height();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      const QTextLayout* layout = block.layout();
      const QPointF origin = layout->position() - QPointF(0, top);
      for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const qreal middle = origin.y() + line.y() + line.height() / 2;
        if (middle >= 0 && middle < body.height()) line.draw(&painter, origin);
      }
    }
    painter.setFont(footerFont);
    painter.setPen(Qt::darkGray);
    const QRectF footer(0, page.height() - footerMetrics.lineSpacing(), page.width(), footerMetrics.lineSpacing());
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, program);
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("%1 of %2").arg(index + 1).arg(pages));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, date);
  }
}

}  // namespace

void WriteReportDocument(QTextDocument& document, const ReportDocument& report) {
  document.clear();
  document.setDefaultFont(ReportFont());
  QTextCursor cursor(&document);
  for (const ReportRun& run : report) {
    QTextCharFormat format;
    format.setFontFamilies(ReportFamilies());
    format.setFontStyleHint(QFont::SansSerif);
    format.setFontPointSize(run.pointSize);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    const Rgb rgb = ColourValue(run.colour);
    format.setForeground(QColor(rgb.r, rgb.g, rgb.b));
    InsertRunText(cursor, run.text, format);
  }
}

ReportWindow::ReportWindow(const Reading& reading, QWidget* parent) : QDialog(parent), reading_(reading) {
  setObjectName(QStringLiteral("frmSave"));
  setWindowTitle(QString::fromLatin1(ui::kWindowCaption));
  setFont(ui::ProgramFont());
  setModal(true);

  cmdSave = new QPushButton(tr("&Save"), this);
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  cmdPrint = new QPushButton(tr("&Print"), this);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  // Enter while reading the report must not start a save or a print.
  cmdSave->setAutoDefault(false);
  cmdPrint->setAutoDefault(false);
  const auto link = [this](const QString& text) {
    auto* label = new QLabel(QStringLiteral("<a href=\"home\">%1</a>").arg(text.toHtmlEscaped()), this);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(label, &QLabel::linkActivated, this, [] { OpenHomePage(); });
    label->setAccessibleName(text);
    label->setAccessibleDescription(tr("Opens the web site in your browser"));
    return label;
  };
  Label1 = link(tr("Visit our web site for more readings"));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label14 = link(tr("Join our online astrology forum"));
  Label14->setObjectName(QStringLiteral("Label14"));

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
  commands->addSpacing(16);
  commands->addWidget(Label1);
  commands->addSpacing(16);
  commands->addWidget(Label14);
  commands->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(commands);
  layout->addWidget(heading);
  layout->addWidget(RTB, 1);

  connect(cmdSave, &QPushButton::clicked, this, &ReportWindow::save);
  connect(cmdPrint, &QPushButton::clicked, this, &ReportWindow::print);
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
  ui::RememberGeometry(this);
}

QString ReportWindow::lastSavedPath() { return LastSavedPathStore(); }

void ReportWindow::forgetLastSavedPath() { LastSavedPathStore().clear(); }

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

void ReportWindow::print() {
  const QTextCursor selection = RTB->textCursor();
  const bool hasSelection = selection.hasSelection();
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(ui::kAppTitle));
  printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
  if (!ui::seams().print(this, printer, hasSelection)) return;

  std::unique_ptr<QTextDocument> document;
  if (hasSelection && printer.printRange() == QPrinter::Selection) {
    document = std::make_unique<QTextDocument>();
    document->setDefaultFont(RTB->document()->defaultFont());
    QTextCursor(document.get()).insertFragment(selection.selection());
  } else {
    document.reset(RTB->document()->clone());
    // The whole printout opens by saying which frame its positions are in;
    // the report on screen and the companion's report stay as they were.
    QTextCursor top(document.get());
    top.movePosition(QTextCursor::Start);
    const std::string_view line = FrameLine(reading_.frame);
    top.insertText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())) + QStringLiteral("\n\n"));
    // The heading block goes above the frame line.
    InsertHeading(*document, reading_);
  }
  PrintDocument(*document, printer, ui::seams().today());
}

// CharactersLeftOutQuestion, worded through the translations.
QString ReportWindow::leftOutQuestion(const BirthData& birth) {
  const std::vector<TextField> losing = FieldsLosingCharacters(birth);
  if (losing.empty()) return {};
  const auto label = [](TextField field) {
    switch (field) {
      case TextField::Name: return tr("the name");
      case TextField::City: return tr("the city");
      case TextField::State: return tr("the state");
      case TextField::Country: return tr("the country");
    }
    return QString();
  };
  QString fields = label(losing.front());
  for (std::size_t i = 1; i < losing.size(); ++i)
    fields = (i + 1 == losing.size() ? tr("%1 and %2") : tr("%1, %2")).arg(fields, label(losing[i]));
  return tr("Some characters of %1 cannot be stored in a saved reading and will be left out. Save anyway?").arg(fields);
}

void ReportWindow::save() {
  const QString leftOut = leftOutQuestion(reading_.birth);
  if (!leftOut.isEmpty() &&
      ui::seams().message(this, leftOut, ui::Icon::Information, ui::Buttons::YesNo) != ui::Answer::Yes)
    return;

  ui::SaveDialogOptions options;
  options.title = QString::fromLatin1(ui::kAppTitle);
  options.filter = QStringLiteral("Quillora (*.qlr)");
  options.defaultSuffix = QStringLiteral("qlr");
  // The reading's own name in the folder last used, as "ANN.qlr".
  QString name = QString::fromUtf8(reading_.birth.Name).trimmed();
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  options.initialPath = QDir(ui::LastFolder()).filePath(name.isEmpty() ? QString() : name + QStringLiteral(".qlr"));
  const QString path = ui::seams().saveFile(this, options);
  if (path.isEmpty()) return;

  const std::string bytes = SavedReadingBytes(reading_);
  if (!WriteSavedReadingFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
    ui::showMessage(this, messages::kCouldNotSave, ui::Icon::Error);
    return;
  }
  LastSavedPathStore() = path;
  ui::RememberFolder(path);
  ui::AddRecentReading(path);
}

}  // namespace quillora
