#pragma once
// fcsim --serve: the stand-in table as a web page. A small HTTP server on the
// loopback address runs the same game session and renderer as the window program;
// the page (TablePage.cpp) draws each rendered frame on an 848 x 600 canvas at one
// canvas pixel per CSS pixel and sends the browser's presses, double clicks and
// pointer moves back. Finished deals go to the results file as in the window; once
// --games deals have finished it emits gamesDone().
//
// Requests (all answered with "Connection: close"):
//   GET  /?deal=N&popup=P...   the page; a query starts a new session with those
//                              options on top of the command line's
//   GET  /frame?since=V        the page's pixels as 848 x 600 RGBA once their version
//                              differs from V (header X-Page-Version); waits up to
//                              a few seconds, then answers 204
//   POST /press?x=X&y=Y        a press; /double the second press of a double click;
//   POST /hover?x=X&y=Y        /hover the pointer over (X, Y), (-1, -1) off the page

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>
#include <memory>
#include <vector>

#include "platform/PixelView.h"
#include "sim/game/Options.h"
#include "sim/game/ResultsRecorder.h"
#include "sim/game/Session.h"

class QTcpSocket;

namespace sim {

class PageServer : public QObject {
  Q_OBJECT

 public:
  explicit PageServer(const Options& options, QObject* parent = nullptr);
  ~PageServer() override;

  // Listens on 127.0.0.1:port (0: any free port). False with a reason on failure.
  bool listen(int port, QString& error);
  quint16 port() const { return server_.serverPort(); }
  // Whether a finished deal of any session could not be written to the results file.
  bool resultsFailed() const { return resultsFailed_; }

  // Options of a page request: the command line's, with the allowed query items
  // (deal, deals, seed, noise, face-down, hide-suits, popup, interstitial) on top.
  // False with a reason for an unknown item or a bad value.
  static bool optionsForQuery(const Options& base, const QUrlQuery& query, Options& out,
                              std::string& error);

 signals:
  void gamesDone();

 private:
  struct Waiting {
    QPointer<QTcpSocket> socket;
    quint64 since;
    qint64 deadlineMs;
  };

  void startSession(const Options& options);
  void readRequest(QTcpSocket* socket);
  void handle(QTcpSocket* socket, const QByteArray& method, const QUrl& url);
  void answerFrames();
  void sendFrame(QTcpSocket* socket);

  Options base_;
  Options current_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<ResultsRecorder> recorder_;
  bool resultsFailed_ = false;
  QTcpServer server_;
  QElapsedTimer clock_;
  QTimer animation_;
  QTimer waitCheck_;
  QHash<QTcpSocket*, QByteArray> pending_;
  std::vector<Waiting> waiting_;
  platform::PixelView page_;
  QByteArray rgba_;
  quint64 rgbaVersion_ = 0;
  bool rgbaValid_ = false;
};

}  // namespace sim
