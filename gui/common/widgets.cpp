/*
 * Builds the shared pieces the windows use: the program fonts, SVG pictures drawn sharp at the
 * screen's pixel ratio and optionally recoloured, standard shortcuts, a scroll area holding each
 * window's content with the sizing that fits it to the screen, window titles, and two labels.
 * ResourcePicture is the base that InkedPicture recolours, and it registers the compiled-in
 * pictures before any lookup. WantedWindowSize measures, ResizeToShow applies, and FitToScreen
 * chains the two. ElidedLabel keeps the whole text in full_ and shows a middle-cut copy that is
 * worked out again on each resize or font change. LinkLabel turns mouse, key and screen-reader
 * presses into one clicked signal.
 */
#include "gui/common/widgets.h"

#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>
#include <algorithm>

// Must live outside any namespace: the macro declares the generated function.
static void RegisterPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace quillora::ui {

QFont ProgramFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont ChartNumberFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The system's fixed face stays last in the list, so a system with neither named face still gets
  // a monospace one.
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"), font.family()});
  font.setStyleHint(QFont::Monospace);
  // Same point size as the body text, so the numbers line up with the words around them.
  font.setPointSizeF(ProgramFont().pointSizeF());
  return font;
}

void InitResources() {
  // A function-local static is initialised once per process, so the registration runs on the first
  // call only, however many windows ask.
  static const bool done = [] {
    RegisterPictureResources();
    return true;
  }();
  (void)done;
}

QString SignPicturePath(int pictureNumber) {
  // Zero-padded to two digits: picture 3 gives ":/pictures/sign03.svg".
  return QStringLiteral(":/pictures/sign%1.svg").arg(pictureNumber, 2, 10, QLatin1Char('0'));
}

QPixmap ResourcePicture(const QString& path, QSize logicalSize, qreal devicePixelRatio) {
  InitResources();
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  // The pixmap has physical pixels: a 24x24 logical size at ratio 1.5 gives 36x36. The ratio is
  // set only after painting, so the painter works in those physical pixels.
  QPixmap pixmap(logicalSize * devicePixelRatio);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the drawing's proportions inside the square.
    QSizeF drawn = renderer.defaultSize();
    // A drawing with no size of its own fills the whole square.
    if (drawn.isEmpty()) drawn = QSizeF(pixmap.size());
    drawn.scale(QSizeF(pixmap.size()), Qt::KeepAspectRatio);
    // Centres the scaled drawing: a 100x50 drawing in a 36x36 pixmap scales to 36x18 and starts at
    // (0, 9).
    const QPointF origin((pixmap.width() - drawn.width()) / 2, (pixmap.height() - drawn.height()) / 2);
    renderer.render(&painter, QRectF(origin, drawn));
  }
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  // Only Quit gets a fallback; any other key with no binding returns an empty list.
  if (keys.isEmpty() && key == QKeySequence::Quit) keys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
  return keys;
}

QAction* AddStandardShortcut(QWidget* window, const char* name, QKeySequence::StandardKey key,
                             QAbstractButton* button) {
  // The action is parented to the window, so it is deleted with it.
  auto* action = new QAction(window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(StandardKeys(key));
  action->setShortcutContext(Qt::WindowShortcut);
  window->addAction(action);
  if (button) {
    QObject::connect(action, &QAction::triggered, button, &QAbstractButton::click);
    // shortcut() is the first of the keys, so the tip names one key even when the platform binds
    // several.
    button->setToolTip(action->shortcut().toString(QKeySequence::NativeText));
  }
  return action;
}

QPixmap InkedPicture(const QString& path, QSize logicalSize, qreal devicePixelRatio, const QColor& ink) {
  QPixmap pixmap = ResourcePicture(path, logicalSize, devicePixelRatio);
  if (pixmap.isNull()) return pixmap;
  QPainter painter(&pixmap);
  // SourceIn keeps the picture's alpha and takes the colour from the fill, so every drawn pixel
  // becomes `ink` and transparent ones stay transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  // The pixmap already carries its pixel ratio, so the painter works in logical units and the
  // rectangle must be the device-independent size.
  painter.fillRect(QRectF(QPointF(0, 0), pixmap.deviceIndependentSize()), ink);
  return pixmap;
}

QScrollArea* SetScrollingContent(QMainWindow* window, QWidget* content) {
  auto* area = new QScrollArea(window);
  area->setFrameShape(QFrame::NoFrame);
  // Tab goes from control to control; the area scrolls to the one in focus.
  area->setFocusPolicy(Qt::NoFocus);
  // The content grows to fill the area when the window is larger than it needs.
  area->setWidgetResizable(true);
  area->setWidget(content);
  window->setCentralWidget(area);
  return area;
}

QSize WantedWindowSize(QMainWindow* window, QScrollArea* area) {
  // Sizes are only right once the style has seen every widget, and a window
  // not shown yet keeps the sizes its layouts cached before it was filled.
  window->ensurePolished();
  for (QLayout* layout : window->findChildren<QLayout*>()) layout->invalidate();
  QWidget* content = area->widget();
  QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint());
  // A menu bar sits outside the scroll area, so its height is added separately.
  const int bar = window->menuWidget() ? window->menuWidget()->sizeHint().height() : 0;
  // Leave room for the window's frame and the desktop's panels.
  const QScreen* screen = window->screen();
  // Example: an available area of 1366x728 leaves room for 1350x680. With no screen the room is
  // unbounded.
  const QSize room = screen ? screen->availableGeometry().size() - QSize(16, 48) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  wanted.setWidth(std::min(wanted.width(), room.width()));
  // Texts that wrap need more lines in a narrower window.
  if (content->hasHeightForWidth())
    wanted.setHeight(std::max(wanted.height(), content->heightForWidth(wanted.width())));
  wanted.rheight() += bar;
  // The scroll bars need room of their own.
  if (content->minimumSizeHint().width() > room.width())
    wanted.rheight() += area->horizontalScrollBar()->sizeHint().height();
  // Example: content 900x800 plus a 22-pixel menu bar is 822 high, over a room of 680, so the
  // width grows by the vertical bar's width and the result is bounded to 680 high.
  if (wanted.height() > room.height()) wanted.rwidth() += area->verticalScrollBar()->sizeHint().width();
  return wanted.boundedTo(room);
}

void ResizeToShow(QMainWindow* window, QSize size) {
  window->resize(size);
  // The size is also kept as a property, so it can serve as the least a remembered size may be.
  window->setProperty(kNeededSizeProperty, size);
}

void FitToScreen(QMainWindow* window, QScrollArea* area) { ResizeToShow(window, WantedWindowSize(window, area)); }

QString WindowTitle(const QString& name, const QString& kind) {
  // A person's name on a printout takes at most 40 characters; older saved
  // readings may hold longer ones.
  constexpr int kShownCharacters = 40;
  QString shown = name.simplified();
  // Example: a 45-character name keeps its first 39 characters, trims trailing spaces and adds an
  // ellipsis, so it is at most 40 characters.
  if (shown.size() > kShownCharacters) shown = shown.left(kShownCharacters - 1).trimmed() + QChar(0x2026);
  const QString program = QString::fromLatin1(kWindowCaption);
  // An empty or all-space name leaves out the name part.
  return shown.isEmpty() ? QStringLiteral("%1 - %2").arg(kind, program)
                         : QStringLiteral("%1 - %2 - %3").arg(shown, kind, program);
}

ElidedLabel::ElidedLabel(QWidget* parent, int minimumCharacters)
    : QLabel(parent), minimumCharacters_(minimumCharacters) {
  // Plain text, so a name holding "<" is never read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  setToolTip(text);
  // The tooltip and the accessible name carry the whole text even while the shown text is cut.
  setAccessibleName(text);
  elide();
  updateGeometry();
}

QSize ElidedLabel::minimumSizeHint() const {
  const QMargins m = contentsMargins();
  // The smaller of the whole text and `minimumCharacters_` average characters: a 300-pixel text
  // with 7-pixel characters and 12 characters gives 84 pixels plus margins.
  const int width = std::min(fontMetrics().horizontalAdvance(full_),
                             fontMetrics().averageCharWidth() * minimumCharacters_);
  return QSize(width + m.left() + m.right() + 2 * margin(), QLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const {
  const QMargins m = contentsMargins();
  // The whole text's width, so the layout offers room to show it uncut.
  return QSize(fontMetrics().horizontalAdvance(full_) + m.left() + m.right() + 2 * margin() + 1,
               QLabel::sizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A new font changes every width, so the cut is worked out again.
  if (event->type() == QEvent::FontChange) elide();
}

void ElidedLabel::elide() {
  const int room = contentsRect().width() - 2 * margin();
  // QLabel::setText, not setFullText, so full_ keeps the whole text and text() holds only what is
  // shown. A negative room is clamped to zero.
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(room, 0));
  // Sets the text only when it changed, which avoids a needless relayout and repaint on each
  // resize.
  if (shown != text()) QLabel::setText(shown);
}

namespace {

// A link label as screen readers should meet it: a link, named by its text,
// that Enter or the reader's "press" follows.
class LinkLabelAccessible : public QAccessibleWidget {
 public:
  explicit LinkLabelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Link) {}
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    // Falls back to the label's shown text only when no accessible name was set.
    if (t == QAccessible::Name && own.isEmpty()) return static_cast<const QLabel*>(widget())->text();
    return own;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // A screen reader's press goes through the same clicked signal as a mouse click.
    if (action == pressAction()) emit static_cast<LinkLabel*>(widget())->clicked();
  }
};

QAccessibleInterface* LinkLabelFactory(const QString& className, QObject* object) {
  // Answers only for this class name; nullptr leaves every other object to the other factories.
  if (className == QLatin1String("quillora::ui::LinkLabel") && object && object->isWidgetType())
    return new LinkLabelAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // The factory is installed once per process, on the first LinkLabel made.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(LinkLabelFactory);
    return true;
  }();
  (void)factoryInstalled;
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  // The palette's link colour, light or dark theme, followed when the theme changes.
  setForegroundRole(QPalette::Link);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  // Remembers a left press so that the release can tell a click from a drag that started
  // elsewhere.
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press and a left release inside the label, so dragging off the label
  // before letting go cancels it.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // The event is not passed on, so Enter on the link does not reach the window's own Enter
      // handling.
      emit clicked();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // Enter opens the page, so the focus must show; a plain label draws none.
  QStyleOptionFocusRect option;
  option.initFrom(this);
  // Styles that draw the focus frame only after keyboard navigation draw it here too.
  option.state |= QStyle::State_KeyboardFocusChange;
  // The frame hugs the text, widened by 2 pixels each side and clipped to the widget.
  option.rect = style()->itemTextRect(fontMetrics(), contentsRect(), static_cast<int>(alignment()), isEnabled(), text())
                    .adjusted(-2, 0, 2, 0)
                    .intersected(rect());
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace quillora::ui
