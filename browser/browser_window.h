#pragma once
// The built-in browser: a small web browser that starts on a web search for
// the birth place's coordinates and then follows the user.
#include <QMainWindow>
#include <QUrl>

#include "gui/browser/browser_plugin.h"

class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class QWebEngineView;

namespace quillora {

class BrowserWindow : public QMainWindow {
  Q_OBJECT
  Q_PROPERTY(QString SearchQuery READ searchQuery CONSTANT)
  Q_PROPERTY(bool SearchSubmitted READ searchSubmitted)
  Q_PROPERTY(bool AddressListUpdating READ addressListUpdating)
 public:
  explicit BrowserWindow(const BrowserOptions& options, QWidget* parent = nullptr);
  ~BrowserWindow() override;

  QString searchQuery() const { return options_.searchQuery; }
  bool searchSubmitted() const { return searchSubmitted_; }
  bool addressListUpdating() const { return addressListUpdating_; }

  // The address typed or chosen, as the user wrote it; only web addresses
  // (http, https, "about:blank") are opened, anything else is refused with a
  // note in the status bar. False when refused.
  bool navigateTo(const QString& text);

  QWidget* picAddress;
  QLabel* lblAddress;
  QComboBox* cboAddress;
  QToolBar* tbToolBar;
  QWebEngineView* brwWebBrowser;
  QLabel* Label61;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildToolBar();
  void toolBarClicked(const QString& key);
  void addressChosen(int index);
  void documentLoaded(bool ok);
  void submitEmbeddedSearch();
  void rememberAddress(const QString& address);
  void showLocationName();

  BrowserOptions options_;
  bool started_ = false;
  bool searchSubmitted_ = false;
  bool addressListUpdating_ = false;
  bool loading_ = false;
  bool workingCaption_ = false;  // a load the user started: "Working..." until it ends
};

}  // namespace quillora
