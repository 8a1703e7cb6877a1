#include "app/SingleCopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

namespace app {

namespace {

constexpr char kFrontRequest[] = "front\n";
constexpr qint64 kLongestRequest = 64;
constexpr int kAskForMs = 5000;  // a copy that just took the lock may not listen yet
constexpr int kWaitMs = 500;

// The user's own folder for run-time files (owner-only access, checked by Qt).
QString runtimeFolder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

}  // namespace

QString SingleCopy::NameFor(const QString& display) {
  QString name = display;
  // ":0.1" and ":0" are the same display.
  static const QRegularExpression screenNumber(QStringLiteral("(:\\d+)\\.\\d+$"));
  name.replace(screenNumber, QStringLiteral("\\1"));
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
  name.replace(unsafe, QStringLiteral("_"));
  return QStringLiteral("mivex-") + name;
}

SingleCopy::SingleCopy(const QString& display, QObject* parent)
    : QObject(parent),
      socketPath_(QDir(runtimeFolder()).filePath(NameFor(display))),
      lock_(socketPath_ + QStringLiteral(".lock")) {
  // Held for the whole run: only a dead owner makes the lock stale, never its age.
  lock_.setStaleLockTime(0);
  connect(&server_, &QLocalServer::newConnection, this, &SingleCopy::OnConnection);
}

SingleCopy::~SingleCopy() {
  server_.close();
  lock_.unlock();
}

bool SingleCopy::Claim() {
  if (!lock_.tryLock(0)) {
    if (lock_.error() != QLockFile::LockFailedError) {
      // No lock can be taken at all (an unwritable folder): better two copies than none.
      std::fprintf(stderr, "mivex: cannot take the lock file %s; running anyway\n", qPrintable(lock_.fileName()));
      return true;
    }
    if (!AskRunningCopy()) std::fprintf(stderr, "mivex: another copy runs on this display but did not answer\n");
    return false;
  }
  // The lock is ours, so a socket left here belongs to a copy that has ended.
  QLocalServer::removeServer(socketPath_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(socketPath_))
    std::fprintf(stderr, "mivex: cannot listen on %s: %s\n", qPrintable(socketPath_),
                 qPrintable(server_.errorString()));
  return true;
}

bool SingleCopy::AskRunningCopy() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kAskForMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(kWaitMs)) {
      socket.write(kFrontRequest);
      const bool sent = socket.waitForBytesWritten(kWaitMs);
      socket.disconnectFromServer();
      return sent;
    }
    QThread::msleep(100);
  }
  return false;
}

void SingleCopy::OnConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLongestRequest) socket->abort();
        return;
      }
      const bool asked = socket->readLine(kLongestRequest) == kFrontRequest;
      socket->disconnectFromServer();
      if (asked) emit frontRequested();
    });
  }
}

}  // namespace app
