/*
 * Turns a reading into a formatted report document, saves readings to files, prints the report and
 * exports it as PDF. WriteReportDocument lays out the report's runs as rich text with web
 * addresses made into links; for printing, WholePrintout copies the shown document and puts the
 * heading in front of it. PaginateForPrinter then sets the page size, keeping a band free for the
 * footer, and PrintPages draws an optional chart page followed by each text page and its footer.
 * PaginateForPrinter must run before PrintPages, because PrintPages reads the document's page size
 * and page count. The last path saved by SaveReading is kept in one static that
 * LastSavedReadingPath reads and ForgetLastSavedReadingPath clears.
 */
#include "gui/report/report_output.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTemporaryFile>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <string_view>

#include "core/common/web_pages.h"
#include "core/reading/reading_texts.h"
#include "core/report/report_model.h"
#include "core/report/saved_reading.h"
#include "gui/common/file_names.h"
#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "gui/report/saved_reading_file.h"

namespace quillora {
namespace {

// The context the catalogue files tr() under in this namespace, so that its
// translations apply.
QString tr(const char* text) { return QCoreApplication::translate("quillora", text); }

// Built once on first use and shared by the default font and every run's format, so the heading
// and the report ask for the same families in the same order.
const QStringList& ReportFamilies() {
  static const QStringList families = {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
  return families;
}

// Plain text and links: web addresses in the text become links that open the address.
void InsertRunText(QTextCursor& cursor, std::string_view text, const QTextCharFormat& format) {
  // Empty pieces insert nothing, and Windows line ends become a single "\n" so that each one gives
  // one line break.
  const auto insertPlain = [&](std::string_view part) {
    if (part.empty()) return;
    QString plain = QString::fromUtf8(part);
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    cursor.insertText(plain, format);
  };
  std::size_t at = 0;
  // Each pass finds the next address at or after `at`, inserts the plain text before it and then
  // the address as a link, and moves `at` past it. For example, a span of 4..15 inserts text[0..4)
  // as plain text and text[4..15) as a link, then continues from 15.
  while (const std::optional<web::AddressSpan> span = web::FindWebAddress(text, at)) {
    insertPlain(text.substr(at, span->begin - at));
    const std::string_view address = text.substr(span->begin, span->end - span->begin);
    QTextCharFormat link = format;
    link.setAnchor(true);
    // The link target is the address as written with the scheme from WebScheme in front of it; the
    // visible text stays as written.
    link.setAnchorHref(QString::fromUtf8(web::WebScheme(address)) + QString::fromUtf8(address));
    link.setFontUnderline(true);
    cursor.insertText(QString::fromUtf8(address), link);
    at = span->end;
  }
  insertPlain(text.substr(at));
}

// A function-local static: SaveReading sets it only after a successful write, LastSavedReadingPath
// reads it and ForgetLastSavedReadingPath clears it.
QString& LastSavedPathStore() {
  static QString path;
  return path;
}

// Passes the length explicitly, so the view does not need a terminating null.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The reading's own name as a file name in the folder last used: "ANN.qlr".
QString ProposedPath(const Reading& reading, const QString& suffix) {
  return ui::PathInFolder(ui::LastFolder(), ui::ProposedFileName(FromUtf8(reading.birth.Name), suffix));
}

// The printout opens with whose reading it is, as the windows' heading shows it.
void InsertHeading(QTextDocument& document, const Reading& reading) {
  QTextCursor cursor(&document);
  // The cursor starts at the beginning, so a heading inserted into a cloned report lands in front
  // of the report's text.
  cursor.movePosition(QTextCursor::Start);
  const std::vector<std::string> lines = ReadingHeadingLines(reading);
  QTextCharFormat format;
  format.setFontFamilies(ReportFamilies());
  format.setFontStyleHint(QFont::SansSerif);
  format.setForeground(Qt::black);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first heading line is 13 point bold and the rest are 10 point normal.
    format.setFontPointSize(i == 0 ? 13 : 10);
    format.setFontWeight(i == 0 ? QFont::Bold : QFont::Normal);
    cursor.insertText(QString::fromStdString(lines[i]), format);
    cursor.insertBlock();
  }
  // One empty line between the heading and the report.
  format.setFontPointSize(10);
  // An empty 10 point block leaves one blank line of body height before the report.
  cursor.insertText(QString(), format);
  cursor.insertBlock();
}

// The whole printout: the heading, then the report as shown, which opens by
// naming where its positions come from.
std::unique_ptr<QTextDocument> WholePrintout(const Reading& reading, const QTextDocument& shown) {
  // The shown document is cloned so that adding the heading never changes what is on screen.
  std::unique_ptr<QTextDocument> document(shown.clone());
  InsertHeading(*document, reading);
  return document;
}

std::unique_ptr<QTextDocument> SelectionPrintout(const QTextDocument& shown, const QTextCursor& selection) {
  // A selection printout holds only the selected fragment in the shown document's default font,
  // with no heading.
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(shown.defaultFont());
  QTextCursor(document.get()).insertFragment(selection.selection());
  return document;
}

constexpr QMarginsF kPageMarginsMm(18, 18, 18, 18);

void SetUpPage(QPrinter& printer, const Reading& reading) {
  printer.setDocName(FromUtf8(reading.birth.Name).trimmed());
  printer.setPageMargins(kPageMarginsMm, QPageLayout::Millimeter);
  // The dialog's "Print to File" proposes the reading's name in the folder
  // last used; setting the file picks the PDF output, so a printer found
  // first stays the first choice.
  const QString pdf = ProposedPath(reading, QStringLiteral("pdf"));
  // With no usable file name, the printer's output file is left as it was.
  if (ui::ProposedFileName(FromUtf8(reading.birth.Name), QStringLiteral("pdf")).isEmpty()) return;
  // setOutputFileName switches the printer to PDF for a ".pdf" name, so the format read before the
  // call is put back afterwards.
  const QPrinter::OutputFormat format = printer.outputFormat();
  printer.setOutputFileName(pdf);
  printer.setOutputFormat(format);
}

QString PrintFailure(const QPrinter& printer) {
  QString text = tr("The report could not be printed.");
  // A file reason is added only when the output was a named PDF file, because only then is there a
  // path to examine.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    const QString reason = ui::FileProblem(printer.outputFileName(), ui::FileUse::Write);
    if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
  }
  return text;
}

}  // namespace

QFont ReportFont() {
  QFont font;
  font.setFamilies(ReportFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(11);
  return font;
}

void WriteReportDocument(QTextDocument& document, const ReportDocument& report) {
  // The document is cleared first, so writing a report twice replaces the old text rather than
  // adding to it.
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

// CharactersLeftOutQuestion, worded through the translations.
QString LeftOutQuestion(const BirthData& birth) {
  // An empty list means nothing is lost, and an empty question tells SaveReading not to ask.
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

bool SaveReading(QWidget* parent, const Reading& reading) {
  const QString leftOut = LeftOutQuestion(reading.birth);
  // The question is asked only when characters would be lost, and any answer other than Yes
  // cancels the save before a file is chosen.
  if (!leftOut.isEmpty() &&
      ui::seams().message(parent, leftOut, ui::Icon::Information, ui::Buttons::YesNo) != ui::Answer::Yes)
    return false;

  ui::SaveDialogOptions options;
  options.title = QString::fromLatin1(ui::kAppTitle);
  options.filter = QStringLiteral("Quillora (*.qlr)");
  options.defaultSuffix = QStringLiteral("qlr");
  options.initialPath = ProposedPath(reading, QStringLiteral("qlr"));
  const QString path = ui::seams().saveFile(parent, options);
  if (path.isEmpty()) return false;

  // The whole file is encoded first and written in one call; on failure the message adds a reason
  // when FileProblem finds one.
  const std::string bytes = SavedReadingBytes(reading);
  if (!WriteSavedReadingFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
    QString text = QCoreApplication::translate("Messages", std::string(messages::kCouldNotSave).c_str());
    const QString reason = ui::FileProblem(path, ui::FileUse::Write);
    if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
    ui::seams().message(parent, text, ui::Icon::Error, ui::Buttons::Ok);
    return false;
  }
  // The path, its folder and the recent list are updated only after the write succeeded.
  LastSavedPathStore() = path;
  ui::RememberFolder(path);
  ui::AddRecentReading(path);
  return true;
}

QString LastSavedReadingPath() { return LastSavedPathStore(); }

void ForgetLastSavedReadingPath() { LastSavedPathStore().clear(); }

int PaginateForPrinter(QTextDocument& document, QPrinter& printer) {
  // The layout measures against the printer, so line breaks match the printed resolution. The
  // document margin is zero because the page margins are already set on the printer.
  document.documentLayout()->setPaintDevice(&printer);
  document.setDocumentMargin(0);
  QFont footerFont = ReportFont();
  footerFont.setPointSize(8);
  const QFontMetricsF footerMetrics(footerFont, &printer);
  const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
  // The bottom 2.5 footer lines of each page are kept free of text. For example, with a line
  // spacing of 100 device pixels on a 6000 pixel page, the text page is 5750 high.
  const qreal footerBand = footerMetrics.lineSpacing() * 2.5;
  document.setPageSize(QSizeF(page.width(), page.height() - footerBand));
  return document.pageCount();
}

// Each page draws exactly the lines that belong to it: drawing the whole
// layout through a clip would also put the neighbouring pages' edge lines,
// invisible, into the printed file.
bool PrintPages(QTextDocument& document, QPrinter& printer, int firstPage, int lastPage, const QDate& printed,
                const ui::ChartPainting& chart) {
  // The chart, when there is one, takes page index 0 and moves every text page one place later.
  const int chartPages = chart ? 1 : 0;
  const int pages = document.pageCount() + chartPages;
  // The requested range is clamped to 1..pages, so an out-of-range request prints only the pages
  // that exist.
  firstPage = std::max(firstPage, 1);
  lastPage = std::min(lastPage, pages);
  QPainter painter(&printer);
  if (!painter.isActive()) return false;
  QFont footerFont = ReportFont();
  footerFont.setPointSize(8);
  const QFontMetricsF footerMetrics(footerFont, &printer);
  const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
  const QSizeF body = document.pageSize();
  const QString program = QString::fromLatin1(ui::kAppTitle);
  const QString date = QLocale().toString(printed, QStringLiteral("d MMMM yyyy"));
  for (int index = firstPage - 1; index < lastPage; ++index) {
    // A new page is started only between pages, never before the first one printed.
    if (index > firstPage - 1 && !printer.newPage()) return false;
    painter.setPen(Qt::black);
    if (index < chartPages) {
      // The chart is drawn into a rectangle the size of a text page, so it stays above the footer
      // band.
      chart(painter, QRectF(QPointF(0, 0), body));
    }
    // This is where the page starts in the continuous layout. With a chart, a body height of 5750
    // and index 3, top = 2 * 5750 = 11500.
    const qreal top = (index - chartPages) * body.height();
    // The `index >= chartPages` condition means the chart page draws no text.
    for (QTextBlock block = document.begin(); block.isValid() && index >= chartPages; block = block.next()) {
      const QTextLayout* layout = block.layout();
      const QPointF origin = layout->position() - QPointF(0, top);
      for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // A line belongs to the page that holds its vertical middle, so a line crossing a page
        // edge is printed exactly once.
        const qreal middle = origin.y() + line.y() + line.height() / 2;
        if (middle >= 0 && middle < body.height()) line.draw(&painter, origin);
      }
    }
    painter.setFont(footerFont);
    painter.setPen(Qt::darkGray);
    // The footer sits on the page's last line, inside the band kept free, with the program on the
    // left, "n of m" in the middle and the date on the right.
    const QRectF footer(0, page.height() - footerMetrics.lineSpacing(), page.width(), footerMetrics.lineSpacing());
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, program);
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                     tr("%1 of %2").arg(QLocale().toString(index + 1), QLocale().toString(pages)));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, date);
  }
  // Success depends on the painter ending cleanly, not only on every page being started.
  return painter.end();
}

void PrintReport(QWidget* parent, const Reading& reading, const QTextDocument& shown, const QTextCursor& selection,
                 const ui::ChartPainting& chart) {
  const bool hasSelection = selection.hasSelection();
  QPrinter printer(QPrinter::HighResolution);
  SetUpPage(printer, reading);
  std::unique_ptr<QTextDocument> document = WholePrintout(reading, shown);
  // The chart's page opens the whole printout, never a selection.
  ui::ChartPainting firstPage = chart;
  // The page count offered in the dialog includes the chart page.
  const int pages = PaginateForPrinter(*document, printer) + (firstPage ? 1 : 0);
  if (!ui::seams().print(parent, printer, ui::PrintChoices{hasSelection, pages})) return;

  int first = 1;
  int last = pages;
  // A selection printout drops both the chart and the heading.
  if (hasSelection && printer.printRange() == QPrinter::Selection) {
    document = SelectionPrintout(shown, selection);
    firstPage = nullptr;
  } else if (printer.printRange() == QPrinter::PageRange) {
    first = printer.fromPage();
    // A "to" page of 0 is taken to mean that only the "from" page is printed.
    last = printer.toPage() > 0 ? printer.toPage() : first;
  }
  // The dialog may have changed the paper, and with it the pages.
  const int count = PaginateForPrinter(*document, printer) + (firstPage ? 1 : 0);
  // Outside a page range, the last page is the count after paginating again.
  if (printer.printRange() != QPrinter::PageRange) last = count;
  // For example, asking for pages 5..6 of a 3 page report prints nothing and shows the message
  // instead.
  if (first > count) {
    const QString text = count == 1 ? tr("There is no page %1 to print: the report has one page.").arg(first)
                                    : tr("There is no page %1 to print: the report has %2 pages.").arg(first).arg(count);
    ui::seams().message(parent, text, ui::Icon::Information, ui::Buttons::Ok);
    return;
  }
  if (!PrintPages(*document, printer, first, last, ui::seams().today(), firstPage)) {
    ui::seams().message(parent, PrintFailure(printer), ui::Icon::Error, ui::Buttons::Ok);
    return;
  }
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    ui::RememberFolder(printer.outputFileName());
}

void PrintReport(QWidget* parent, const Reading& reading, const ui::ChartPainting& chart) {
  QTextDocument shown;
  // The cursor has no selection, so the dialog does not offer to print a selection.
  WriteReportDocument(shown, BuildReport(reading));
  PrintReport(parent, reading, shown, QTextCursor(&shown), chart);
}

bool ExportReportPdf(QWidget* parent, const Reading& reading, const ui::ChartPainting& chart) {
  ui::SaveDialogOptions options;
  options.title = tr("Export PDF");
  options.filter = tr("PDF files (*.pdf)");
  options.defaultSuffix = QStringLiteral("pdf");
  options.initialPath = ProposedPath(reading, QStringLiteral("pdf"));
  const QString path = ui::seams().saveFile(parent, options);
  if (path.isEmpty()) return false;

  // Written to a temporary file by the printer, then put in place in one
  // step like a saved reading, so a failed export leaves an older file whole.
  QTemporaryFile scratch;
  // If the temporary file cannot be opened, nothing is printed and the error message below is
  // shown.
  bool written = scratch.open();
  if (written) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.fileName());
    printer.setDocName(FromUtf8(reading.birth.Name).trimmed());
    printer.setPageMargins(kPageMarginsMm, QPageLayout::Millimeter);
    QTextDocument shown;
    WriteReportDocument(shown, BuildReport(reading));
    std::unique_ptr<QTextDocument> document = WholePrintout(reading, shown);
    const int pages = PaginateForPrinter(*document, printer) + (chart ? 1 : 0);
    written = PrintPages(*document, printer, 1, pages, ui::seams().today(), chart);
  }
  const QByteArray bytes = written ? scratch.readAll() : QByteArray();
  // An empty result also counts as a failure, so an existing file at `path` is never replaced by
  // an empty one.
  if (!written || bytes.isEmpty() || !WriteSavedReadingFile(path, bytes)) {
    QString text = tr("The PDF file could not be written.");
    const QString reason = ui::FileProblem(path, ui::FileUse::Write);
    if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
    ui::seams().message(parent, text, ui::Icon::Error, ui::Buttons::Ok);
    return false;
  }
  // Only the folder is remembered; a PDF is not added to the recent readings.
  ui::RememberFolder(path);
  return true;
}

}  // namespace quillora
