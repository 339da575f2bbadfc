#pragma once
// Small pieces the windows share: the program's faces, link labels and the
// sign pictures.
#include <QAbstractButton>
#include <QAction>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QPixmap>
#include <QString>

namespace quillora::ui {

// Verdana where the system has it, else DejaVu Sans, else its sans face.
QFont ProgramFont();
// The chart's sign numbers: Courier New, else a monospace face.
QFont ChartNumberFont();

// Registers the compiled-in pictures; the GUI library is static, so its
// resources are only linked when something asks for them.
void InitResources();

// ":/pictures/signNN.svg" for picture number 1..12.
QString SignPicturePath(int pictureNumber);
// An SVG resource drawn at `logicalSize` for a screen with `devicePixelRatio`,
// so it stays sharp at any scale. Null when the resource is missing.
QPixmap ResourcePicture(const QString& path, QSize logicalSize, qreal devicePixelRatio);
// The same drawn in one colour, `ink`: the sign pictures take the text colour
// of the palette, so they stay as visible as the text on a dark one.
QPixmap InkedPicture(const QString& path, QSize logicalSize, qreal devicePixelRatio, const QColor& ink);

// The platform's keys for a standard command; Quit falls back to Ctrl+Q where
// the desktop names none (the generic and offscreen platforms).
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key);

// A window-wide command on a standard key (Save, Print, Close) for a window
// without a menu: the action lives on `window` as `name`, and `button`, when
// given, shows the key in its tip and is clicked by it.
QAction* AddStandardShortcut(QWidget* window, const char* name, QKeySequence::StandardKey key,
                             QAbstractButton* button);

// Wraps `content` in a frameless scroll area as the window's central widget,
// so a small screen or a large scale scrolls the window instead of cutting it.
QScrollArea* SetScrollingContent(QMainWindow* window, QWidget* content);
// Sizes the window to show all of its scrolling content, within the screen.
void FitToScreen(QMainWindow* window, QScrollArea* area);
// The parts of FitToScreen, for a window whose content changes (its tabs):
// the size that shows the content as it is now, within the screen, and the
// resize to a size that is also the least a remembered size may be.
QSize WantedWindowSize(QMainWindow* window, QScrollArea* area);
void ResizeToShow(QMainWindow* window, QSize size);

// "PRIYA - Reading - Quillora v1.10": whose window and which, so the task bar
// and Alt+Tab tell the windows apart. A long name is cut short; no name
// gives "Reading - Quillora v1.10".
QString WindowTitle(const QString& name, const QString& kind);

// One line of text that gives way when space is short: cut with "..." in the
// middle of the line, the whole text in its tooltip and for screen readers.
// It asks for no more width than `minimumCharacters` take.
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget* parent = nullptr, int minimumCharacters = 12);
  void setFullText(const QString& text);
  QString fullText() const { return full_; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();
  QString full_;
  int minimumCharacters_;
};

// A caption that reads and behaves like a web link: pointing hand, underline,
// reachable with Tab and activated with Enter or Space as well as the mouse.
// Screen readers meet it as a link they can press.
class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace quillora::ui
