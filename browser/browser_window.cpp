// The web engine's headers are costly to compile: keep every use of them in
// this one file.
#include "browser/browser_window.h"
#include "core/common/version.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSizePolicy>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

// Qt's hook for the drawing context the web engine shares its pages with.
// Programs usually make one before the application object exists; this
// program starts without the engine, so the browser provides it on first use.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quillora {
namespace {

constexpr auto& kCaption = kProgramCaption;
constexpr char kWorking[] = "Working...";
constexpr char kBlank[] = "about:blank";
constexpr char kRefused[] = "Only web addresses (http:// or https://) can be opened here.";
constexpr int kStatusMs = 6000;

bool IsBlank(const QUrl& url) { return url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank"); }

bool IsWebUrl(const QUrl& url) {
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// A typed address. Text without a scheme is a web host ("example.com/page",
// "localhost:8080"); a scheme other than http or https gives an empty address.
QUrl AddressFromText(const QString& text) {
  const QString typed = text.trimmed();
  if (typed.compare(QLatin1String(kBlank), Qt::CaseInsensitive) == 0) return QUrl(QString::fromLatin1(kBlank));
  // "host:8080" is a port, not a scheme.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:(?![0-9])"));
  const QUrl url = scheme.match(typed).hasMatch() ? QUrl(typed) : QUrl(QStringLiteral("http://") + typed);
  return IsWebUrl(url) ? url : QUrl();
}

// Pages may only take the window to web addresses; a frame inside a page may
// also hold the page's own generated content.
class BrowserPage : public QWebEnginePage {
 public:
  BrowserPage(QWebEngineProfile* profile, const QUrl& localPage, QObject* parent)
      : QWebEnginePage(profile, parent), localPage_(localPage.adjusted(QUrl::RemoveFragment)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (IsWebUrl(url) || IsBlank(url)) return true;
    // The guide's own headings link within it.
    if (!localPage_.isEmpty() && url.adjusted(QUrl::RemoveFragment) == localPage_) return true;
    if (isMainFrame) return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("about") || scheme == QLatin1String("data") || scheme == QLatin1String("blob");
  }

 private:
  const QUrl localPage_;
};

// Links that ask for a new window open in this one: the browser has one page.
class BrowserView : public QWebEngineView {
 public:
  using QWebEngineView::QWebEngineView;

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

QWebEngineProfile* BrowserProfile() {
  // The default profile keeps nothing on disk; pages get no reach into local files.
  static QWebEngineProfile* profile = [] {
    QWebEngineProfile* p = QWebEngineProfile::defaultProfile();
    p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    p->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    p->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    return p;
  }();
  return profile;
}

void ProvideSharedDrawingContext() {
  if (QOpenGLContext::globalShareContext()) return;
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  // Without a display that can draw with OpenGL this fails, and the engine draws in software.
  context->create();
  qt_gl_set_global_share_context(context);
}

QIcon ToolIcon(QStyle* style, const char* themeName, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(QString::fromLatin1(themeName), style->standardIcon(fallback));
}

QString EmbeddedSearchPage(const BrowserOptions& o) {
  QFile file(QStringLiteral(":/browser/search_page.html"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll())
      .arg(o.searchFormAction.toString().toHtmlEscaped(), o.searchClient.toHtmlEscaped(),
           o.searchLayout.toHtmlEscaped(), o.searchHomePage.toString().toHtmlEscaped());
}

}  // namespace

BrowserWindow::BrowserWindow(const BrowserOptions& options, QWidget* parent) : QMainWindow(parent), options_(options) {
  setObjectName(QStringLiteral("frmBrowser"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setAttribute(Qt::WA_DeleteOnClose);

  buildToolBar();
  auto* closeAction = new QAction(this);
  closeAction->setObjectName(QStringLiteral("actClose"));
  closeAction->setShortcuts(QKeySequence::Close);
  addAction(closeAction);
  connect(closeAction, &QAction::triggered, this, &QWidget::close);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(4);

  picAddress = new QWidget(central);
  picAddress->setObjectName(QStringLiteral("picAddress"));
  auto* strip = new QHBoxLayout(picAddress);
  strip->setContentsMargins(0, 0, 0, 0);
  lblAddress = new QLabel(QStringLiteral("&Address:"), picAddress);
  lblAddress->setObjectName(QStringLiteral("lblAddress"));
  cboAddress = new QComboBox(picAddress);
  cboAddress->setObjectName(QStringLiteral("cboAddress"));
  cboAddress->setEditable(true);
  // The window keeps the list itself: newest first, each address once.
  cboAddress->setInsertPolicy(QComboBox::NoInsert);
  cboAddress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  cboAddress->lineEdit()->installEventFilter(this);
  lblAddress->setBuddy(cboAddress);
  strip->addWidget(lblAddress);
  strip->addWidget(cboAddress, 1);
  connect(cboAddress, &QComboBox::activated, this, &BrowserWindow::addressChosen);

  auto* view = new BrowserView(central);
  view->setPage(new BrowserPage(BrowserProfile(), options_.localPage, view));
  brwWebBrowser = view;
  brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
  brwWebBrowser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(brwWebBrowser, &QWebEngineView::loadStarted, this, [this] {
    loading_ = true;
    // Only the user's own navigations say "Working..."; the blank page and the
    // search the window sends itself keep the caption until a title arrives.
    if (workingCaption_) setWindowTitle(QString::fromLatin1(kWorking));
  });
  connect(brwWebBrowser, &QWebEngineView::loadFinished, this, &BrowserWindow::documentLoaded);
  connect(brwWebBrowser, &QWebEngineView::titleChanged, this, [this] {
    if (!loading_ && !IsBlank(brwWebBrowser->url())) showLocationName();
  });
  connect(brwWebBrowser, &QWebEngineView::urlChanged, this, [this] {
    QWebEngineHistory* history = brwWebBrowser->history();
    tbToolBar->findChild<QAction*>(QStringLiteral("Back"))->setEnabled(history->canGoBack());
    tbToolBar->findChild<QAction*>(QStringLiteral("Forward"))->setEnabled(history->canGoForward());
  });

  layout->addWidget(picAddress);
  layout->addWidget(brwWebBrowser, 1);
  setCentralWidget(central);
  statusBar()->setSizeGripEnabled(true);
  resize(900, 680);
}

BrowserWindow::~BrowserWindow() = default;

void BrowserWindow::buildToolBar() {
  tbToolBar = addToolBar(QStringLiteral("Navigation"));
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar->setMovable(false);
  tbToolBar->setFloatable(false);
  tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
  struct Button {
    const char* key;
    const char* themeIcon;
    QStyle::StandardPixmap fallback;
  };
  static constexpr Button kButtons[] = {
      {"Back", "go-previous", QStyle::SP_ArrowBack},       {"Forward", "go-next", QStyle::SP_ArrowForward},
      {"Stop", "process-stop", QStyle::SP_BrowserStop},    {"Refresh", "view-refresh", QStyle::SP_BrowserReload},
      {"Home", "go-home", QStyle::SP_DirHomeIcon},          {"Search", "edit-find", QStyle::SP_FileDialogContentsView},
  };
  for (const Button& b : kButtons) {
    const QString key = QString::fromLatin1(b.key);
    QAction* action = tbToolBar->addAction(ToolIcon(style(), b.themeIcon, b.fallback), key);
    action->setObjectName(key);
    action->setToolTip(key);
    connect(action, &QAction::triggered, this, [this, key] { toolBarClicked(key); });
  }
  auto* spacer = new QWidget(tbToolBar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  tbToolBar->addWidget(spacer);
  Label61 = new QLabel(tbToolBar);
  Label61->setObjectName(QStringLiteral("Label61"));
  Label61->setText(QStringLiteral(
      "<a href=\"home\">Visit our web site</a>"));
  Label61->setTextInteractionFlags(Qt::TextBrowserInteraction);
  Label61->setOpenExternalLinks(false);
  Label61->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label61->setContentsMargins(0, 0, 8, 0);
  connect(Label61, &QLabel::linkActivated, this, [this] {
    if (options_.openMakerSite) options_.openMakerSite();
  });
  tbToolBar->addWidget(Label61);
}

bool BrowserWindow::navigateTo(const QString& text) {
  const QUrl url = AddressFromText(text);
  if (url.isEmpty()) {
    statusBar()->showMessage(QString::fromLatin1(kRefused), kStatusMs);
    return false;
  }
  statusBar()->clearMessage();
  workingCaption_ = true;
  brwWebBrowser->setUrl(url);
  return true;
}

void BrowserWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (started_) return;
  started_ = true;
  if (options_.localPage.isValid()) {
    searchSubmitted_ = true;
    brwWebBrowser->setUrl(options_.localPage);
    return;
  }
  brwWebBrowser->setUrl(QUrl(QString::fromLatin1(kBlank)));
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cboAddress->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Handled here so the box does not also pick a matching entry and load it twice.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      navigateTo(cboAddress->lineEdit()->text());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void BrowserWindow::toolBarClicked(const QString& key) {
  workingCaption_ = key != QLatin1String("Stop");
  if (key == QLatin1String("Back")) {
    brwWebBrowser->back();
  } else if (key == QLatin1String("Forward")) {
    brwWebBrowser->forward();
  } else if (key == QLatin1String("Refresh")) {
    brwWebBrowser->reload();
  } else if (key == QLatin1String("Home")) {
    brwWebBrowser->setUrl(options_.homePage);
  } else if (key == QLatin1String("Search")) {
    brwWebBrowser->setUrl(options_.searchHomePage);
  } else if (key == QLatin1String("Stop")) {
    brwWebBrowser->stop();
    loading_ = false;
    showLocationName();
  }
}

void BrowserWindow::addressChosen(int index) {
  if (addressListUpdating_ || index < 0) return;
  navigateTo(cboAddress->itemText(index));
}

void BrowserWindow::documentLoaded(bool) {
  loading_ = false;
  workingCaption_ = false;
  const QUrl url = brwWebBrowser->url();
  const bool firstDocument = !searchSubmitted_;
  if (firstDocument) {
    searchSubmitted_ = true;
    if (IsBlank(url)) submitEmbeddedSearch();
  }
  const QString address = url.toString();
  if (!address.contains(QLatin1String(kBlank))) {
    showLocationName();
    rememberAddress(address);
  } else if (!firstDocument) {
    showLocationName();
  }
}

void BrowserWindow::submitEmbeddedSearch() {
  const QString markup = EmbeddedSearchPage(options_);
  const QJsonArray values{markup, options_.searchQuery};
  const QString arguments = QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
  // Without both form elements nothing is sent and the blank page stays.
  const QString script = QStringLiteral(
                             "(function (v) {"
                             "  document.body.innerHTML = v[0];"
                             "  var q = document.getElementsByName('q')[0];"
                             "  var sa = document.getElementsByName('sa')[0];"
                             "  if (!q || !sa) return false;"
                             "  q.value = v[1];"
                             "  sa.click();"
                             "  return true;"
                             "})(%1);")
                             .arg(arguments);
  brwWebBrowser->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void BrowserWindow::rememberAddress(const QString& address) {
  addressListUpdating_ = true;
  const int existing = cboAddress->findText(address, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (existing >= 0) cboAddress->removeItem(existing);
  cboAddress->insertItem(0, address);
  cboAddress->setCurrentIndex(0);
  cboAddress->setEditText(address);
  cboAddress->lineEdit()->setCursorPosition(0);  // a long address shows its host
  addressListUpdating_ = false;
}

void BrowserWindow::showLocationName() {
  const QString title = brwWebBrowser->title();
  setWindowTitle(title.isEmpty() ? brwWebBrowser->url().toString() : title);
}

// The program loads this library by name and asks it for windows.
class BrowserPlugin : public QObject, public BrowserFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QUILLORA_BROWSER_FACTORY_IID)
  Q_INTERFACES(quillora::BrowserFactory)

 public:
  QWidget* createBrowser(const BrowserOptions& options) override {
    // The engine's sandbox cannot start for the superuser; only then is it left off.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ProvideSharedDrawingContext();
    // Pages must go before the engine's profile, which the application's end
    // takes down; a window closed just before the end is not deleted yet.
    static const QMetaObject::Connection atQuit =
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
          for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<BrowserWindow*>(widget)) delete widget;
        });
    Q_UNUSED(atQuit);
    return new BrowserWindow(options);
  }
};

}  // namespace quillora

#include "browser_window.moc"
