#pragma once
// A list of whole numbers (days, years, hours, minutes) that takes typed
// numbers as a person types them: "1" then "9" picks 19, "1962" picks 1962.
#include <QComboBox>
#include <QElapsedTimer>
#include <QString>

namespace quillora {

class NumberList : public QComboBox {
  Q_OBJECT
 public:
  // first..last, in plain decimal, the first chosen.
  NumberList(const char* name, int first, int last, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The entry the digits typed so far pick: the one that reads as them, else
  // the first that begins with them; -1 when none does.
  int entryFor(const QString& digits) const;

  QString typed_;
  QElapsedTimer sinceLastDigit_;
};

}  // namespace quillora
