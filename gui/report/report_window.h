#pragma once
// The report window: the long-form report of one reading, printing, and the
// "&Save" command that writes the reading's saved-reading file.
#include <QDialog>
#include <QString>

#include "core/reading/reading.h"
#include "core/report/report_model.h"

class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;
class QUrl;

namespace quillora {

namespace ui {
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

  QPushButton* cmdSave = nullptr;
  QPushButton* cmdPrint = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label14 = nullptr;
  ui::ReadingHeading* heading = nullptr;
  QTextBrowser* RTB = nullptr;

 public slots:
  void save();
  void print();

 private slots:
  void openLink(const QUrl& url);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QString leftOutQuestion(const BirthData& birth);
  void writeReport(const ReportDocument& report);

  Reading reading_;
};

// Fills `document` with the report's runs in the report box's look; web
// addresses become links.
void WriteReportDocument(QTextDocument& document, const ReportDocument& report);

}  // namespace quillora
