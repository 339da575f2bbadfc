#pragma once
// The about box: program icon, title, description and a link to the maker's site.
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
  // Where the place and time-zone data come from, and their licences.
  QLabel* lblCredits;
  QPushButton* cmdOK;
};

}  // namespace quillora
