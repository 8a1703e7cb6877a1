#pragma once
// One running copy of the assistant per user and X display: two copies would watch,
// and click, the same table. The first copy holds a lock file and listens on a
// local socket; a later start finds the lock taken, asks the running copy through
// the socket to come to the front, and ends. The lock belongs to a live process
// only, so a copy that crashed blocks no later start.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace app {

class SingleCopy : public QObject {
  Q_OBJECT

 public:
  // `display`: the X display's name as in $DISPLAY; its screen number is ignored.
  explicit SingleCopy(const QString& display, QObject* parent = nullptr);
  ~SingleCopy() override;

  // True when this is the running copy: it holds the lock and emits frontRequested
  // whenever a later start asks. False when another copy runs; that copy has been
  // asked to come to the front (if it answers within a few seconds).
  bool Claim();

  // The lock file's and the socket's name for a display: "mivex-" and the display
  // name without its screen number, with characters other than letters, digits,
  // '.', '-' and '_' replaced by '_'.
  static QString NameFor(const QString& display);

 signals:
  void frontRequested();

 private:
  void OnConnection();
  bool AskRunningCopy();

  QString socketPath_;
  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace app
