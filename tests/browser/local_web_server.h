/*
 * A loopback HTTP server for the browser tests, listening on a port the system picks when it is
 * constructed. The bytes of each accepted connection are buffered until the header ends. The
 * request line's target is then recorded with its decoded form fields and answered with one page
 * before the socket closes. For paths under /slow/ the answer waits until release(). Each page
 * includes the newest "q" value sent for its path, and favicon look-ups get a 404 without being
 * recorded.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the browser tests: answers every GET
// with a page titled after its path, and records what it was asked. Paths
// under /slow/ are held until release(), so a test can see a page loading.
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QStringList>
#include <utility>
#include <vector>

namespace quillora::testing {

class LocalWebServer : public QObject {
 public:
  struct Request {
    QString path;
    QString rawQuery;                              // as sent, still encoded
    std::vector<std::pair<QString, QString>> fields;  // form fields, decoded

    // Gives every value sent under name, in the order they were sent, or an empty list if the name
    // is absent. A field sent twice therefore yields two entries, which lets a test tell one
    // submission of a field from a repeated one.
    QStringList values(const QString& name) const {
      QStringList out;
      for (const auto& [key, value] : fields)
        if (key == name) out << value;
      return out;
    }
  };

  LocalWebServer() {
    // Port 0 lets the system pick a free port; if listening fails, listening() reports it and the
    // fixture stops before any test runs.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // The lambda holds the raw socket. deleteLater on disconnect frees it, so anything kept
        // longer, like held_, must guard it with QPointer.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  bool listening() const { return server_.isListening(); }
  QUrl url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(pathAndQuery));
  }
  QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

  // Every request but the engine's own favicon look-ups, in order of arrival.
  std::vector<Request> requests;

  int count(const QString& path) const {
    int n = 0;
    for (const Request& r : requests) n += r.path == path;
    return n;
  }

  static QString titleFor(const QString& path) {
    return path == QLatin1String("/search") ? QStringLiteral("Search results") : QStringLiteral("Page ") + path;
  }

  void release() {
    for (const QPointer<QTcpSocket>& socket : held_)
      if (socket) answer(socket, heldPaths_.value(socket));
    held_.clear();
    heldPaths_.clear();
  }

 private:
  // Only the header is needed: nothing is parsed until the blank line "\r\n\r\n" has arrived, and
  // any body is ignored. The buffer is dropped once the header is complete. A request line with
  // fewer than two space-separated parts gets no reply and is simply disconnected.
  void read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffers_.remove(socket);
    if (requestLine.size() < 2) return socket->disconnectFromHost();
    const QUrl target = QUrl::fromEncoded(requestLine[1]);
    const QString path = target.path();
    if (path == QLatin1String("/favicon.ico")) return reply(socket, "404 Not Found", {});
    requests.push_back({path, target.query(QUrl::FullyEncoded), FormFields(target)});
    if (path.startsWith(QLatin1String("/slow/"))) {
      held_.push_back(socket);
      heldPaths_.insert(socket, path);
      return;
    }
    answer(socket, path);
  }

  // A form's query: '+' is a space, the rest percent-encoded UTF-8.
  static std::vector<std::pair<QString, QString>> FormFields(const QUrl& target) {
    std::vector<std::pair<QString, QString>> fields;
    const QByteArray query = target.query(QUrl::FullyEncoded).toLatin1();
    for (const QByteArray& pair : query.split('&')) {
      if (pair.isEmpty()) continue;
      const qsizetype eq = pair.indexOf('=');
      auto decode = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
      fields.emplace_back(decode(pair.left(eq < 0 ? pair.size() : eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1)));
    }
    return fields;
  }

  void answer(QTcpSocket* socket, const QString& path) {
    QString query;
    // Scans newest first and stops at the first request to this path with a non-empty q, so a page
    // shows the latest search, not the first.
    for (auto r = requests.rbegin(); r != requests.rend() && query.isEmpty(); ++r)
      if (r->path == path) query = r->values(QStringLiteral("q")).join(QLatin1Char(' '));
    // All three inserted texts are HTML-escaped, so typed quotes, '&' or '<' show as text instead
    // of changing the page.
    const QString page = QStringLiteral("<html><head><title>%1</title></head><body><h3>%1</h3><p>%2</p><p>%3</p></body></html>")
                             .arg(titleFor(path).toHtmlEscaped(), path.toHtmlEscaped(), query.toHtmlEscaped());
    reply(socket, "200 OK", page.toUtf8());
  }

  static void reply(QTcpSocket* socket, const char* status, const QByteArray& body) {
    // Content-Length counts the UTF-8 bytes of the body, and "Connection: close" matches the
    // disconnect that follows, so each connection carries exactly one request.
    QByteArray head = QByteArray("HTTP/1.1 ") + status +
                      "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close"
                      "\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  // QPointer turns null if the browser drops a held connection, and release() skips such sockets.
  // heldPaths_ is keyed by the raw pointer and is cleared at the same time as held_.
  std::vector<QPointer<QTcpSocket>> held_;
  QHash<QTcpSocket*, QString> heldPaths_;
};

}  // namespace quillora::testing
