#pragma once
// The about box: program icon, title, description, a link to the maker's
// site, the data's credits and the program's licence.
#include <QDialog>

class QLabel;
class QPushButton;

namespace quillora {

namespace ui {
class LinkLabel;
}

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);

  QLabel* picIcon;
  QLabel* Label2;
  QLabel* Label1;
  ui::LinkLabel* lblHomePage;
  // Where the place and time-zone data and the sky's positions come from,
  // and their licences.
  QLabel* lblCredits;
  // The copyright, the licence and the notice that there is no warranty.
  QLabel* lblLicense;
  // Shows the licence's whole text in a window of its own (frmLicense).
  QPushButton* cmdLicense;
  QPushButton* cmdOK;

  // The licence's text as it ships with the program: the GNU GPL, version 3.
  static QString LicenseText();

 private:
  void showLicense();
};

}  // namespace quillora
