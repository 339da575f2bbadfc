#pragma once
// "Click Here To Find Latitude && Longitude": checks the place typed in the
// input window and opens the built-in browser on a web search for its
// coordinates. The user reads them off the page and types them in.
#include <QString>
#include <QUrl>

class QLineEdit;
class QWidget;

namespace quillora {

// The web addresses the browser uses.
struct BrowserAddresses {
  QUrl searchFormAction;  // where the embedded search form is sent
  QUrl searchHomePage;    // the toolbar's "Search"
  QUrl homePage;          // the toolbar's "Home"
};
// The program's own addresses.
BrowserAddresses DefaultBrowserAddresses();
// Tests point the browser at a local server; windows opened later use these.
void SetBrowserAddresses(const BrowserAddresses& addresses);

// "Latitude Longitude " followed by city, state and country as typed, each
// separated by one space.
QString SearchWords(const QString& city, const QString& state, const QString& country);

// The three place checks, in order, each with its message and the focus on the
// empty box; then the browser: `previous`, the one open, is closed first, and a
// new one searches for the current place. Returns the new window, or nullptr
// when a check failed or the browser could not be started.
QWidget* OpenCoordinateSearch(QLineEdit* city, QLineEdit* state, QLineEdit* country, QWidget* parent,
                              QWidget* previous = nullptr);

// The built-in browser showing `page`, a file on this machine (the user
// guide, when no other program shows web pages). Null when the browser
// cannot be started.
QWidget* OpenLocalPageInBrowser(const QUrl& page);

// Called before the application object is made: what the web engine needs
// to start later from its module without complaining on standard error.
void PrepareForBrowserModule();

// True once the browser library (and with it the web engine) has been loaded.
bool BrowserLibraryLoaded();
// The file the browser library was loaded from; empty before.
QString BrowserLibraryFile();

// Where to look for the browser library instead of the program's own folders:
// for test programs, which do not run from where the program is installed.
void SetBrowserLibraryFolder(const QString& folder);

}  // namespace quillora
