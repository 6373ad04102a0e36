/*
 * Accepts loopback connections through Qt signals, gathers the bytes of a socket until one whole
 * request is there, records it and writes back what the handler returns. All of this runs in the
 * event loop of the thread that created the server, so a test has to let that loop run while it
 * waits for an answer. The request is recorded before the handler is called, so unanswered
 * requests are listed too.
 */
#pragma once
#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace tovak::test {

// A plain HTTP server on 127.0.0.1 that answers each request from a function; an answer
// of nullopt is never sent (the connection stays silent).
class FixtureServer {
 public:
  struct Request {
    QByteArray method;
    QByteArray path;
    QByteArray body;
  };
  using Handler = std::function<std::optional<QByteArray>(const Request&)>;

  explicit FixtureServer(Handler handler) : handler_(std::move(handler)) {
    // No port is given, so the system picks a free one, which site() reports.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { readFrom(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  const std::vector<Request>& requests() const { return requests_; }

 private:
  void readFrom(QTcpSocket* s) {
    QByteArray& buf = buffers_[s];
    buf += s->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    qsizetype length = 0;
    for (const QByteArray& l : lines)
      if (l.toLower().startsWith("content-length:")) length = l.mid(15).trimmed().toLongLong();
    // The 4 is the blank line that ends the headers. A body shorter than its Content-Length waits
    // for the next readyRead; without that header the length stays 0.
    if (buf.size() < end + 4 + length) return;
    const QList<QByteArray> first = lines[0].trimmed().split(' ');
    Request r{first.value(0), first.value(1), buf.mid(end + 4, length)};
    // r already holds its own copy of the body, so the buffer behind buf can go.
    buffers_.remove(s);
    requests_.push_back(r);
    const auto page = handler_(r);
    if (!page) return;
    s->write(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
        "Content-Length: " +
        QByteArray::number(page->size()) + "\r\n\r\n" + *page);
    s->disconnectFromHost();
  }

  QTcpServer server_;
  Handler handler_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  std::vector<Request> requests_;
};

}  // namespace tovak::test
