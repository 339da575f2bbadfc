#pragma once
// The report window: the long-form report of one reading, printing, a PDF
// copy, and the "&Save" command that writes the reading's saved-reading file.
#include <QDialog>
#include <QString>
#include <utility>

#include "core/reading/reading.h"
#include "core/report/report_model.h"
#include "gui/report/report_output.h"

class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;
class QUrl;

namespace quillora {

namespace ui {
class LinkLabel;
class ReadingHeading;
}

class ReportWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ReportWindow(const quillora::Reading& reading, QWidget* parent = nullptr);

  // The path of the last successful save of this program run, offered by the
  // next save dialog; empty at start.
  static QString lastSavedPath();
  static void forgetLastSavedPath();

  // The chart the printout and the PDF copy open with: the one on show in
  // the reading window; none by default.
  void setChart(ui::ChartPainting chart) { chart_ = std::move(chart); }

  QPushButton* cmdSave = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdExportPdf = nullptr;
  ui::LinkLabel* Label1 = nullptr;
  ui::ReadingHeading* heading = nullptr;
  QTextBrowser* RTB = nullptr;

 public slots:
  void save();
  void print();
  void exportPdf();

 private slots:
  void openLink(const QUrl& url);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void writeReport(const ReportDocument& report);

  Reading reading_;
  ui::ChartPainting chart_;
};

}  // namespace quillora
