/*
 * Opens the built-in browser, which lives in a separately loaded Qt plugin, either on a web search
 * for a typed place's coordinates or on a page on this machine. Both entry points get the factory
 * through Factory, which finds the plugin file, loads it once through a loader kept for the whole
 * run, and records whether it loaded and from which file. They then fill BrowserOptions from the
 * current addresses and show the returned window with its geometry remembered. The addresses, the
 * library folder and the load state are file-level state that the setters change for windows
 * opened later.
 */
#include "gui/browser/coordinate_search.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QWidget>
#include <string_view>

#include "gui/common/openers.h"
#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "core/common/text.h"
#include "core/common/web_pages.h"
#include "gui/browser/browser_plugin.h"
#include "core/entry/input_validation.h"

namespace quillora {

namespace {

constexpr char kLibraryName[] = "quillora_browser";
constexpr std::string_view kNotAvailable = "The built-in browser could not be started.";

QUrl WebUrl(std::string_view address) {
  return QUrl(QString::fromUtf8(address));
}

BrowserAddresses& Addresses() {
  // Initialised on first use; SetBrowserAddresses overwrites this copy, and only windows created
  // afterwards see the change.
  static BrowserAddresses addresses = DefaultBrowserAddresses();
  return addresses;
}

// Set only by Factory, and stays false until the plugin's object casts to BrowserFactory.
bool g_loaded = false;
QString g_loadedFile;

QString& LibraryFolderOverride() {
  static QString folder;
  return folder;
}

// Installed, the library sits in the program's private library folder; in the
// build tree, next to the program.
QString LibraryPath() {
  QStringList folders;
  // An override replaces both default folders rather than being searched alongside them.
  if (!LibraryFolderOverride().isEmpty()) {
    folders << LibraryFolderOverride();
  } else {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The private module folder, relative to the program's folder, is tried first and then the
    // program's own folder; the first folder that holds the file wins.
    folders << programFolder.filePath(QStringLiteral(QUILLORA_MODULE_FROM_BIN)) << programFolder.path();
  }
  for (const QString& folder : folders) {
    // The file name is "lib" + kLibraryName + ".so", so only a library built under that exact name
    // is found.
    const QString path = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(QLatin1String(kLibraryName)));
    // The canonical path resolves links, and BrowserLibraryFile reports that resolved name.
    if (QFileInfo::exists(path)) return QFileInfo(path).canonicalFilePath();
  }
  return {};
}

BrowserFactory* Factory() {
  // Loaded once and never unloaded: the web engine cannot be shut down and started again.
  static QPluginLoader* loader = nullptr;
  // The loader is created only once a file is found; while none is found it stays null and every
  // call searches again.
  if (!loader) {
    const QString path = LibraryPath();
    if (path.isEmpty()) {
      qWarning("quillora: the browser library %s was not found", kLibraryName);
      return nullptr;
    }
    // Owned by the application object and never unloaded.
    loader = new QPluginLoader(path, qApp);
  }
  // The first call loads the library and makes its root object; later calls return that same
  // object.
  QObject* instance = loader->instance();
  if (!instance) {
    qWarning("quillora: %s", qPrintable(loader->errorString()));
    return nullptr;
  }
  auto* factory = qobject_cast<BrowserFactory*>(instance);
  // The cast fails when the loaded plugin does not declare the BrowserFactory interface ID, and
  // g_loaded then stays false.
  g_loaded = factory != nullptr;
  if (g_loaded) g_loadedFile = loader->fileName();
  return factory;
}

QWidget* ShowBrowser(QWidget* window) {
  // Kept from here: the module does not link the windows' library.
  ui::RememberGeometry(window);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

// A box holding only spaces counts as empty.
bool IsEmptyBox(const QLineEdit* box) { return TrimSpaces(box->text().toStdString()).empty(); }

}  // namespace

BrowserAddresses DefaultBrowserAddresses() {
  return {WebUrl(web::kSearchFormAction), WebUrl(web::kSearchHomePage), WebUrl(web::kHomePage)};
}

void SetBrowserAddresses(const BrowserAddresses& addresses) { Addresses() = addresses; }

QString SearchWords(const QString& city, const QString& state, const QString& country) {
  // City "Springfield", state "Illinois" and country "USA" give "Latitude Longitude Springfield
  // Illinois USA".
  return QStringLiteral("Latitude Longitude ") + city + QLatin1Char(' ') + state + QLatin1Char(' ') + country;
}

QWidget* OpenCoordinateSearch(QLineEdit* city, QLineEdit* state, QLineEdit* country, QWidget* parent,
                              QWidget* previous) {
  const struct {
    QLineEdit* box;
    std::string_view message;
  } checks[] = {{city, messages::kEnterCity}, {state, messages::kEnterState}, {country, messages::kEnterCountry}};
  for (const auto& check : checks) {
    if (IsEmptyBox(check.box)) {
      ui::showMessage(parent, check.message, ui::Icon::Information);
      check.box->setFocus(Qt::OtherFocusReason);
      return nullptr;
    }
  }
  if (previous) previous->close();

  BrowserFactory* factory = Factory();
  if (!factory) {
    ui::showMessage(parent, kNotAvailable, ui::Icon::Error);
    return nullptr;
  }
  BrowserOptions options;
  options.searchQuery = SearchWords(city->text(), state->text(), country->text());
  options.searchFormAction = Addresses().searchFormAction;
  options.searchHomePage = Addresses().searchHomePage;
  options.homePage = Addresses().homePage;
  options.searchClient = QString::fromUtf8(web::kSearchClient);
  options.searchLayout = QString::fromUtf8(web::kSearchLayout);
  options.openMakerSite = [] { OpenHomePage(); };

  return ShowBrowser(factory->createBrowser(options));
}

QWidget* OpenLocalPageInBrowser(const QUrl& page) {
  BrowserFactory* factory = Factory();
  // Unlike OpenCoordinateSearch, no message is shown here; the caller decides what a null result
  // means.
  if (!factory) return nullptr;
  BrowserOptions options;
  // The search query and the hidden form fields stay empty; a set localPage tells the browser to
  // show that page instead of the search.
  options.localPage = page;
  options.searchHomePage = Addresses().searchHomePage;
  options.homePage = Addresses().homePage;
  options.openMakerSite = [] { OpenHomePage(); };
  return ShowBrowser(factory->createBrowser(options));
}

void PrepareForBrowserModule() {
  // The engine, loaded from a module after start, asks for shared drawing
  // contexts and otherwise prints a warning and its set-up on every start.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

bool BrowserLibraryLoaded() { return g_loaded; }

void SetBrowserLibraryFolder(const QString& folder) { LibraryFolderOverride() = folder; }

QString BrowserLibraryFile() { return g_loadedFile; }

}  // namespace quillora
