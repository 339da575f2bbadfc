#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstdio>

namespace quillora {
namespace {

// The first word of every request, so that a stray client is not taken for a start.
constexpr quint32 kRequestTag = 0x514c5231;  // "QLR1": the file
// "QLR2": the file and the desktop's activation token for the start.
constexpr quint32 kRequestWithTokenTag = 0x514c5232;
constexpr char kAnswer = 'K';
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 1000;
// How long a start waits for another start that is taking over right now.
constexpr int kTakeOverWaitMs = 5000;

bool OwnedByUserAlone(const QString& folder) {
  struct stat st {};
  const QByteArray native = QFile::encodeName(folder);
  if (::lstat(native.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The lock file, opened without following links; a link or a pipe at its
// path is removed first. A folder there is left alone, and the start goes on
// without the lock: the socket still tells whether a copy runs.
int OpenLockFile(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
      ::close(fd);
      ::unlink(native.constData());
      continue;
    }
    if (errno == EISDIR) {
      std::fprintf(stderr, "quillora: %s is a folder, not the lock file; it is left as it is\n",
                   native.constData());
      return -1;
    }
    if (errno == ELOOP || errno == ENXIO) {
      ::unlink(native.constData());
    } else {
      return -1;
    }
  }
  return -1;
}

// Holds the lock file while a start decides; never waits for ever.
class TakeOverLock {
 public:
  explicit TakeOverLock(const QString& path) : fd_(OpenLockFile(path)) {
    if (fd_ < 0) return;
    QDeadlineTimer deadline(kTakeOverWaitMs);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      // A start that hangs while holding it must not keep everyone out.
      if (deadline.hasExpired()) return;
      QThread::msleep(20);
    }
    locked_ = true;
  }
  ~TakeOverLock() {
    if (fd_ < 0) return;
    if (locked_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
  TakeOverLock(const TakeOverLock&) = delete;
  TakeOverLock& operator=(const TakeOverLock&) = delete;

  // Records the running copy's process number, for people looking.
  void writeOwner() {
    if (fd_ < 0) return;
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, text.constData(), static_cast<size_t>(text.size()), 0);
  }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

}  // namespace

QString DefaultInstanceFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isAbsolute() && OwnedByUserAlone(runtime)) return runtime;
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) return {};
  const QString folder = QDir(cache).filePath(QStringLiteral("quillora"));
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return OwnedByUserAlone(folder) ? folder : QString();
}

SingleInstance::SingleInstance(const QString& folder, const QString& fileToOpen) : folder_(folder) {
  // No private folder: run without the guard rather than not at all.
  if (folder_.isEmpty()) {
    first_ = true;
    return;
  }
  if (handOver(fileToOpen)) return;
  QDir().mkpath(folder_);
  TakeOverLock lock(lockPath());
  // Another start may have taken over while this one waited.
  if (handOver(fileToOpen)) return;
  if (!listen()) return;
  lock.writeOwner();
  first_ = true;
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

QString SingleInstance::lockPath() const { return QDir(folder_).filePath(QStringLiteral("quillora.lock")); }

QString SingleInstance::socketPath() const { return QDir(folder_).filePath(QStringLiteral("quillora.socket")); }

bool SingleInstance::handOver(const QString& fileToOpen) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath());
  if (!socket.waitForConnected(kConnectMs)) return false;
  // Something listens on this user's private socket: a copy runs. It is asked
  // to come forward; a copy too busy to answer in time still counts.
  QByteArray request;
  QDataStream out(&request, QIODevice::WriteOnly);
  // The plain request when there is no token, as copies before tokens read it.
  if (const QString token = ActivationTokenOfThisStart(); token.isEmpty())
    out << kRequestTag << fileToOpen;
  else
    out << kRequestWithTokenTag << fileToOpen << token;
  socket.write(request);
  socket.waitForBytesWritten(kConnectMs);
  socket.waitForReadyRead(kAnswerMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::listen() {
  // Nobody answered, so a socket or file left here belongs to a copy that
  // died. A folder is no copy's and stays; nobody can listen then.
  const QByteArray native = QFile::encodeName(socketPath());
  struct stat st {};
  if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
    socketInTheWay_ = socketPath();
    return false;
  }
  QLocalServer::removeServer(socketPath());
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketPath())) {
    std::fprintf(stderr, "quillora: cannot listen on %s (%s); a later start will not find this copy\n",
                 native.constData(), qPrintable(server_->errorString()));
    return true;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QLocalSocket::readyRead, this, &SingleInstance::readRequest);
    }
  });
  return true;
}

void SingleInstance::readRequest() {
  auto* client = qobject_cast<QLocalSocket*>(sender());
  if (!client) return;
  QDataStream in(client);
  in.startTransaction();
  quint32 tag = 0;
  QString file;
  QString token;
  in >> tag;
  if (tag == kRequestTag || tag == kRequestWithTokenTag) in >> file;
  if (tag == kRequestWithTokenTag) in >> token;
  if (!in.commitTransaction()) {
    // A path is short; anything this long is no request.
    if (client->bytesAvailable() > 1 << 20) client->abort();
    return;
  }
  if (tag != kRequestTag && tag != kRequestWithTokenTag) {
    client->abort();
    return;
  }
  client->write(&kAnswer, 1);
  client->flush();
  client->disconnectFromServer();
  emit activationRequested(file, token);
}

QString ActivationTokenOfThisStart() {
  // Kept from the first call: the X11 plugin takes its variable out of the
  // environment when the application object is made.
  static const QString token = [] {
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
  }();
  return token;
}

void UseActivationToken(const QString& token) {
  // Qt's Wayland plugin hands the token in the environment to the compositor
  // with the next window activation, and then drops it.
  if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

QString SocketInTheWayMessage(const QString& path) {
  return QCoreApplication::translate("Messages",
                                     "Quillora cannot tell whether another copy of it is running: its socket's place, "
                                     "%1, is taken by a folder. Remove that folder, then start Quillora again.")
      .arg(path);
}

}  // namespace quillora
