#pragma once
// The about box: program icon, title, description and a link to the maker's site.
#include <QDialog>

class QLabel;
class QPushButton;

namespace quillora {

namespace ui {
class LinkLabel;
}

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QLabel* picIcon;
  QLabel* Label2;
  QLabel* Label1;
  ui::LinkLabel* lblHomePage;
  // Empty and hidden until someone has credits to give.
  QLabel* lblCredits;
  QPushButton* cmdOK;
};

}  // namespace quillora
