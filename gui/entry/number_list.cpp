#include "gui/entry/number_list.h"

#include <QApplication>
#include <QKeyEvent>

namespace quillora {

NumberList::NumberList(const char* name, int first, int last, QWidget* parent) : QComboBox(parent) {
  setObjectName(QString::fromLatin1(name));
  for (int n = first; n <= last; ++n) addItem(QString::number(n));
  setCurrentIndex(0);
}

int NumberList::entryFor(const QString& digits) const {
  const int exact = findText(digits, Qt::MatchExactly);
  return exact >= 0 ? exact : findText(digits, Qt::MatchStartsWith);
}

void NumberList::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool digit = text.size() == 1 && text.front().isDigit() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (!digit) {
    typed_.clear();
    QComboBox::keyPressEvent(event);
    return;
  }
  // Digits typed in quick succession make one number, as in a text box.
  if (!sinceLastDigit_.isValid() || sinceLastDigit_.elapsed() > QApplication::keyboardInputInterval())
    typed_.clear();
  sinceLastDigit_.restart();
  typed_ += text;
  int index = entryFor(typed_);
  if (index < 0) {
    // No entry goes on like this: the digit starts a new number.
    typed_ = text;
    index = entryFor(typed_);
  }
  if (index >= 0 && index != currentIndex()) {
    setCurrentIndex(index);
    emit activated(index);
  }
  event->accept();
}

}  // namespace quillora
