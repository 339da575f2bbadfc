#pragma once
// One copy of the program per user. The running copy listens on a local
// socket in a folder only this user can write; a copy runs exactly when
// something answers there. A later start hands its file (or just a request
// to come to the front) to the running copy and ends.
//
// The lock file beside the socket only keeps two simultaneous starts from
// both taking over; it is held for the few milliseconds of the start and
// says nothing about whether a copy runs, so a damaged one cannot lock the
// user out. A folder at either path is never removed: the program did not
// make it.
#include <QObject>
#include <QString>

class QLocalServer;

namespace quillora {

// This user's own folder for the lock and the socket: $XDG_RUNTIME_DIR when
// it is set and belongs to the user alone, otherwise the user's cache folder
// (created readable and writable by the user only). Never a shared temp folder.
QString DefaultInstanceFolder();

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // Decides at once whether this copy is the first. A second copy hands
  // `fileToOpen` (an absolute path, or empty) to the running one.
  explicit SingleInstance(const QString& folder, const QString& fileToOpen = {});
  ~SingleInstance() override;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this copy listens: no other copy answered. Also true, without
  // the guard, when there is no private folder or the socket cannot be made
  // for another reason than the two below.
  bool isFirst() const { return first_; }
  // Set, with isFirst() false, when something that is no socket (a folder)
  // sits at the socket's path: no copy can listen there, so none may run
  // without the guard. The path, for the message.
  const QString& socketInTheWay() const { return socketInTheWay_; }

  QString lockPath() const;
  QString socketPath() const;

 signals:
  // A later start asked this copy to come to the front and, when `file` is
  // not empty, to open that saved reading. `activationToken` is the one the
  // desktop gave that start (empty when none), with which a window may take
  // the focus.
  void activationRequested(const QString& file, const QString& activationToken);

 private:
  bool handOver(const QString& fileToOpen) const;
  // False when something that is no socket blocks the socket's path.
  bool listen();
  void readRequest();

  QString folder_;
  QLocalServer* server_ = nullptr;
  bool first_ = false;
  QString socketInTheWay_;
};

// The token the desktop gave this start to raise a window with:
// XDG_ACTIVATION_TOKEN (Wayland), else DESKTOP_STARTUP_ID (X11); empty when
// none. First called before the application object is made.
QString ActivationTokenOfThisStart();
// Lets the next window activation use `token`, one handed over by a later start.
void UseActivationToken(const QString& token);

// The message a second copy shows before it ends.
inline constexpr char kAlreadyRunning[] = "Application is already running";
// What a start says, before it ends, when the socket's path is taken.
QString SocketInTheWayMessage(const QString& path);

}  // namespace quillora
