/*
 * Serves one shared game session over HTTP, driven by Qt's event loop. Bytes collect per socket in
 * readRequest until the headers are complete, then handle either answers at once or queues a frame
 * request in waiting_. Presses, animation ticks, new sessions and a short timer all call
 * answerFrames, which replies to queued requests whose version is out of date or whose time is up.
 * Connected browsers see the same session, so a page request with a query replaces it for all of
 * them.
 */
#include "sim/fcsim/PageServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstdio>

#include "sim/fcsim/FrameMode.h"
#include "sim/fcsim/TablePage.h"
#include "sim/game/SceneBuilder.h"
#include "sim/render/Renderer.h"

namespace sim {

namespace {

// Covered suit corners and pixel noise change this often, like an animation.
constexpr int kAnimationMs = 400;
// How long a frame request waits for a change before it is answered "no change".
constexpr qint64 kFrameWaitMs = 5000;
// A timed-out request is noticed at the next check, so its answer can come about this much after
// the deadline.
constexpr int kWaitCheckMs = 20;
// A request line with its headers never needs more; longer requests are refused.
constexpr int kRequestLimit = 16384;

// Query items a page may choose; everything else stays as the command line says
// (the results file, above all, is never named by a page).
constexpr std::array<const char*, 8> kPageOptions = {
    "deal", "deals", "seed", "noise", "face-down", "hide-suits", "popup", "interstitial"};

// Sends a complete response and closes the connection once the written data has gone out. Lines in
// extraHeaders must each end with "\r\n", because Content-Length follows directly. An empty type
// leaves out the Content-Type header.
void respond(QTcpSocket* socket, const char* status, const QByteArray& type, const QByteArray& body,
             const QByteArray& extraHeaders = {}) {
  QByteArray head = QByteArray("HTTP/1.1 ") + status + "\r\nConnection: close\r\nCache-Control: no-store\r\n";
  if (!type.isEmpty()) head += "Content-Type: " + type + "\r\n";
  head += extraHeaders;
  head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
  socket->write(head);
  socket->write(body);
  socket->disconnectFromHost();
}

// False when a coordinate is absent or not an integer; handle then falls through to its 404
// answer.
bool pointOf(const QUrlQuery& q, int& x, int& y) {
  bool okX = false, okY = false;
  x = q.queryItemValue("x").toInt(&okX);
  y = q.queryItemValue("y").toInt(&okY);
  return okX && okY;
}

}  // namespace

PageServer::PageServer(const Options& options, QObject* parent)
    : QObject(parent), base_(options) {
  clock_.start();
  startSession(options);
  connect(&server_, &QTcpServer::newConnection, this, [this]() {
    // One newConnection signal may stand for several sockets, so the queue is emptied.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { readRequest(socket); });
      connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
        pending_.remove(socket);
        // The socket is still emitting its own signal here, so it must not be deleted directly.
        socket->deleteLater();
      });
    }
  });
  connect(&animation_, &QTimer::timeout, this, [this]() {
    session_->tick();
    answerFrames();
  });
  connect(&waitCheck_, &QTimer::timeout, this, [this]() { answerFrames(); });
  waitCheck_.start(kWaitCheckMs);
}

PageServer::~PageServer() {
  // Connections still open are the server's children: deleted with it, they would
  // report their disconnection to handlers that use members already gone.
  for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>()) {
    socket->disconnect(this);
    delete socket;
  }
}

bool PageServer::listen(int port, QString& error) {
  if (server_.listen(QHostAddress::LocalHost, static_cast<quint16>(port))) return true;
  error = server_.errorString();
  return false;
}

// Turns the query into command-line arguments, deal=5 becoming "--deal" "5", so that parseOptions
// does the checking. `out` is written only on success.
bool PageServer::optionsForQuery(const Options& base, const QUrlQuery& query, Options& out,
                                 std::string& error) {
  std::vector<std::string> args;
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
    const std::string name = key.toStdString();
    if (std::find(kPageOptions.begin(), kPageOptions.end(), name) == kPageOptions.end()) {
      error = "the page cannot choose " + name;
      return false;
    }
    args.push_back("--" + name);
    args.push_back(value.toStdString());
  }
  Options options = base;
  if (!parseOptions(args, options, error)) return false;
  out = options;
  return true;
}

// Replaces the session and its recorder. Frame requests already waiting stay queued and are
// answered from the new session at the end.
void PageServer::startSession(const Options& options) {
  current_ = options;
  // A new session restarts its version count: the generation keeps the page's
  // version moving forward.
  rgbaVersion_ += quint64{1} << 40;
  // The cache must be dropped by hand: if the old session was drawn at version 5, the sum above
  // also ends in 5, and the old pixels would pass for the new session's version 5.
  rgbaValid_ = false;
  session_ = std::make_unique<Session>(options);
  recorder_ = std::make_unique<ResultsRecorder>(options);
  if (options.screenGiven || options.randomMoves > 0) prepareFrameSession(*session_, options);
  // Set after the preparation, so the random moves made there do not call it. A failed write is
  // remembered across later sessions.
  session_->setFinishedHandler([this](const GameRecord& r) {
    std::string error;
    if (!recorder_->record(r, &error)) {
      std::fprintf(stderr, "fcsim: %s\n", error.c_str());
      resultsFailed_ = true;
    }
    if (recorder_->done()) emit gamesDone();
  });
  // The previous session may have been animated while the new options ask for no animation.
  animation_.stop();
  if (options.hideSuits > 0 || options.noise > 0) animation_.start(kAnimationMs);
  answerFrames();
}

// A request can arrive in pieces, so this may run several times before the blank line that ends
// the headers. Anything after that line is ignored.
void PageServer::readRequest(QTcpSocket* socket) {
  QByteArray& buffer = pending_[socket];
  buffer += socket->readAll();
  const int end = buffer.indexOf("\r\n\r\n");
  if (end < 0) {
    if (buffer.size() > kRequestLimit) {
      pending_.remove(socket);
      respond(socket, "431 Request Header Fields Too Large", "text/plain", "too large\n");
    }
    return;
  }
  // Copied before the removal below, which destroys the array that `buffer` refers to.
  const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
  pending_.remove(socket);
  const QList<QByteArray> parts = line.split(' ');
  // Expects three parts, as in "GET /frame?since=0 HTTP/1.1".
  if (parts.size() != 3 || !parts[2].startsWith("HTTP/")) {
    respond(socket, "400 Bad Request", "text/plain", "bad request\n");
    return;
  }
  handle(socket, parts[0], QUrl(QString::fromLatin1(parts[1])));
}

void PageServer::handle(QTcpSocket* socket, const QByteArray& method, const QUrl& url) {
  const QString path = url.path();
  const QUrlQuery query(url);
  if (method == "GET" && (path == "/" || path == "/index.html")) {
    // A plain reload without a query keeps the running session.
    if (!query.isEmpty()) {
      Options options;
      std::string error;
      // Starts from base_, not current_, so options chosen by an earlier page request do not
      // linger.
      if (!optionsForQuery(base_, query, options, error)) {
        respond(socket, "400 Bad Request", "text/plain; charset=utf-8",
                QByteArray::fromStdString(error) + "\n");
        return;
      }
      startSession(options);
    }
    respond(socket, "200 OK", "text/html; charset=utf-8", tablePageHtml());
    return;
  }
  if (method == "GET" && path == "/frame") {
    bool ok = false;
    // A missing or malformed number counts as 0. Versions start at 2^40, so such a request gets a
    // frame at once.
    const quint64 since = query.queryItemValue("since").toULongLong(&ok);
    waiting_.push_back({socket, ok ? since : 0, clock_.elapsed() + kFrameWaitMs});
    answerFrames();
    return;
  }
  int x = 0, y = 0;
  if (method == "POST" && (path == "/press" || path == "/double" || path == "/hover") &&
      pointOf(query, x, y)) {
    const auto now = static_cast<std::uint64_t>(clock_.elapsed());
    if (path == "/press") {
      session_->press(x, y, now);
    } else if (path == "/double") {
      session_->doublePress(x, y, now);
    } else {
      // Every position outside the page is reported as the same point, (-1, -1).
      const bool onPage = x >= 0 && y >= 0 && x < kPageWidth && y < kPageHeight;
      session_->hover(onPage ? x : -1, onPage ? y : -1);
    }
    respond(socket, "204 No Content", {}, {});
    answerFrames();
    return;
  }
  respond(socket, "404 Not Found", "text/plain", "not found\n");
}

void PageServer::answerFrames() {
  if (waiting_.empty()) return;
  // Answering may close a connection at once; work on a list of our own.
  std::vector<Waiting> list;
  list.swap(waiting_);
  // The bits from 40 up hold the generation and the lower ones the session's own count. In the
  // second session, count 7 gives 2 x 2^40 + 7. The mask removes the count left from the last
  // drawn frame.
  const quint64 version = (rgbaVersion_ & ~((quint64{1} << 40) - 1)) + session_->version();
  const qint64 now = clock_.elapsed();
  for (const Waiting& w : list) {
    // The client has gone and its socket was deleted; the request is dropped.
    if (w.socket.isNull()) continue;
    if (w.since != version) {
      // Drawn at most once per version, however many requests are waiting for it.
      if (!rgbaValid_ || rgbaVersion_ != version) {
        drawPage(buildScene(*session_), page_);
        rgba_.resize(static_cast<qsizetype>(page_.width()) * page_.height() * 4);
        auto* out = reinterpret_cast<std::uint8_t*>(rgba_.data());
        for (int y = 0; y < page_.height(); ++y) {
          const std::uint8_t* in = page_.row(y);
          for (int x = 0; x < page_.width(); ++x, in += 3, out += 4) {
            // The page holds three bytes per pixel with red last, the canvas wants red first plus
            // opacity: 10, 20, 30 becomes 30, 20, 10, 255.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 255;
          }
        }
        rgbaVersion_ = version;
        rgbaValid_ = true;
      }
      respond(w.socket, "200 OK", "application/octet-stream", rgba_,
              "X-Page-Version: " + QByteArray::number(version) + "\r\nX-Page-Size: " +
                  QByteArray::number(page_.width()) + "x" + QByteArray::number(page_.height()) + "\r\n");
    } else if (now >= w.deadlineMs) {
      respond(w.socket, "204 No Content", {}, {});
    } else {
      // Queued again with its original deadline, so repeated checks do not prolong the wait.
      waiting_.push_back(w);
    }
  }
}

}  // namespace sim
