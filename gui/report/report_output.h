#pragma once
// What leaves the program from a reading: its saved-reading file, the report
// on paper and the report as a PDF file. The reading window and the report
// window both use these, so there is one way to save and one way to print.
#include <QFont>
#include <QString>

#include "core/reading/reading.h"
#include "core/report/report_model.h"
#include "gui/wheel/chart_picture.h"

class QDate;
class QPrinter;
class QTextCursor;
class QTextDocument;
class QWidget;

namespace quillora {

// The report's face: Verdana (else DejaVu Sans) at 11 points.
QFont ReportFont();
// Fills `document` with the report's runs in the report's look; web
// addresses become links.
void WriteReportDocument(QTextDocument& document, const ReportDocument& report);

// The question asked before saving a reading whose texts lose characters in
// the file, naming the boxes that lose them; empty when none does.
QString LeftOutQuestion(const BirthData& birth);

// Asks where to save `reading` (offering its name in the folder last used)
// and writes its saved-reading file. False when cancelled or refused; a
// failure has been reported with its reason.
bool SaveReading(QWidget* parent, const Reading& reading);
// The path of the last successful save of this program run, offered by the
// next save dialog; empty at start.
QString LastSavedReadingPath();
void ForgetLastSavedReadingPath();

// Shows the print dialog and prints: the selection of `shown` when there is
// one and the dialog keeps that choice, else the whole report (`shown`'s
// text with the reading's heading above it) or the range of its pages chosen.
// With `chart`, the whole printout opens with a page of the chart.
void PrintReport(QWidget* parent, const Reading& reading, const QTextDocument& shown, const QTextCursor& selection,
                 const ui::ChartPainting& chart = {});
// The same for a report not on show: the whole report of `reading`.
void PrintReport(QWidget* parent, const Reading& reading, const ui::ChartPainting& chart = {});
// Asks for a PDF file name (the reading's name in the folder last used) and
// prints the whole report into it, after the chart's page when there is
// `chart`. False when cancelled or it failed (said).
bool ExportReportPdf(QWidget* parent, const Reading& reading, const ui::ChartPainting& chart = {});

// Lays out `document` for `printer`'s pages less a footer band and returns
// how many pages it takes.
int PaginateForPrinter(QTextDocument& document, QPrinter& printer);
// Prints pages `firstPage` to `lastPage` (1-based, within the document's
// count) of a document paginated by PaginateForPrinter; every page's footer
// names the program, the page ("2 of 5", counted in the whole document) and
// the day `printed`. With `chart`, page 1 is the chart, as large as the page
// allows, and the document's pages follow, numbered from 2. False when the
// printer could not be written to.
bool PrintPages(QTextDocument& document, QPrinter& printer, int firstPage, int lastPage, const QDate& printed,
                const ui::ChartPainting& chart = {});

}  // namespace quillora
