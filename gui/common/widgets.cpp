#include "gui/common/widgets.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>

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
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"), font.family()});
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(ProgramFont().pointSizeF());
  return font;
}

void InitResources() {
  static const bool done = [] {
    RegisterPictureResources();
    return true;
  }();
  (void)done;
}

QString SignPicturePath(int pictureNumber) {
  return QStringLiteral(":/pictures/sign%1.svg").arg(pictureNumber, 2, 10, QLatin1Char('0'));
}

QPixmap ResourcePicture(const QString& path, QSize logicalSize, qreal devicePixelRatio) {
  InitResources();
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  QPixmap pixmap(logicalSize * devicePixelRatio);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the drawing's proportions inside the square.
    QSizeF drawn = renderer.defaultSize();
    if (drawn.isEmpty()) drawn = QSizeF(pixmap.size());
    drawn.scale(QSizeF(pixmap.size()), Qt::KeepAspectRatio);
    const QPointF origin((pixmap.width() - drawn.width()) / 2, (pixmap.height() - drawn.height()) / 2);
    renderer.render(&painter, QRectF(origin, drawn));
  }
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty() && key == QKeySequence::Quit) keys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
  return keys;
}

QAction* AddStandardShortcut(QWidget* window, const char* name, QKeySequence::StandardKey key,
                             QAbstractButton* button) {
  auto* action = new QAction(window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(StandardKeys(key));
  action->setShortcutContext(Qt::WindowShortcut);
  window->addAction(action);
  if (button) {
    QObject::connect(action, &QAction::triggered, button, &QAbstractButton::click);
    button->setToolTip(action->shortcut().toString(QKeySequence::NativeText));
  }
  return action;
}

QPixmap InkedPicture(const QString& path, QSize logicalSize, qreal devicePixelRatio, const QColor& ink) {
  QPixmap pixmap = ResourcePicture(path, logicalSize, devicePixelRatio);
  if (pixmap.isNull()) return pixmap;
  QPainter painter(&pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(QRectF(QPointF(0, 0), pixmap.deviceIndependentSize()), ink);
  return pixmap;
}

QScrollArea* SetScrollingContent(QMainWindow* window, QWidget* content) {
  auto* area = new QScrollArea(window);
  area->setFrameShape(QFrame::NoFrame);
  // Tab goes from control to control; the area scrolls to the one in focus.
  area->setFocusPolicy(Qt::NoFocus);
  area->setWidgetResizable(true);
  area->setWidget(content);
  window->setCentralWidget(area);
  return area;
}

void FitToScreen(QMainWindow* window, QScrollArea* area) {
  QSize wanted = area->widget()->sizeHint();
  if (QWidget* bar = window->menuWidget()) wanted.rheight() += bar->sizeHint().height();
  const QScreen* screen = window->screen();
  if (screen) {
    // Leave room for the window's frame and the desktop's panels; the
    // scroll bars then need room of their own.
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    if (wanted.width() > room.width()) wanted.rheight() += area->horizontalScrollBar()->sizeHint().height();
    if (wanted.height() > room.height()) wanted.rwidth() += area->verticalScrollBar()->sizeHint().width();
    wanted = wanted.boundedTo(room);
  }
  window->resize(wanted);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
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
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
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
  option.state |= QStyle::State_KeyboardFocusChange;
  option.rect = style()->itemTextRect(fontMetrics(), contentsRect(), static_cast<int>(alignment()), isEnabled(), text())
                    .adjusted(-2, 0, 2, 0)
                    .intersected(rect());
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace quillora::ui
