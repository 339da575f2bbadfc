#pragma once
// The boundary between the program and the browser library. The program knows
// only this header; the library, and with it the web engine, is loaded when
// the browser is first opened, so the input window's start-up never pays for it.
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace quillora {

// What a new browser window needs from the program.
struct BrowserOptions {
  QString searchQuery;       // the words put into the embedded form's "q"
  QUrl searchFormAction;     // where the embedded form is sent
  QUrl searchHomePage;       // the toolbar's "Search"
  QUrl homePage;             // the toolbar's "Home"
  QString searchClient;      // hidden field "client"
  QString searchLayout;      // hidden field "cof"
  std::function<void()> openMakerSite;  // the link label Label61
  // When set, a page on this machine (the user guide) shown instead of the
  // search; the one local page the window opens.
  QUrl localPage;
};

class BrowserFactory {
 public:
  virtual ~BrowserFactory() = default;
  // A new browser window, not yet shown, that deletes itself when closed.
  // Showing it starts the load: "about:blank", then the search.
  virtual QWidget* createBrowser(const BrowserOptions& options) = 0;
};

}  // namespace quillora

#define QUILLORA_BROWSER_FACTORY_IID "org.quillora.BrowserFactory/1.0"
Q_DECLARE_INTERFACE(quillora::BrowserFactory, QUILLORA_BROWSER_FACTORY_IID)
