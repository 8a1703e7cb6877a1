#pragma once
// The QApplication of a widget test, waiting until a window is on the screen, and
// counting paints. Tests that include it are built with MIVEX_BINARY_DIR.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace qtsupport {

// Counts the paints a widget receives, installed as its event filter.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

inline QApplication& app() {
  // The programs keep their history of games in the user's data folder; a test
  // run by hand, outside CTest, keeps it in the build tree as CTest does.
  const QByteArray testData = QByteArray(MIVEX_BINARY_DIR) + "/test-data";
  if (!qgetenv("XDG_DATA_HOME").startsWith(testData)) qputenv("XDG_DATA_HOME", testData + "/by-hand");
  static int argc = 1;
  static char name[] = "mivex_test";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

// Handles events for `ms` milliseconds.
inline void pump(int ms) {
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  } while (t.elapsed() < ms);
}

// Handles events until `condition` holds; false when it still fails after `ms`.
inline bool waitFor(const std::function<bool()>& condition, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    pump(20);
  }
  return true;
}

// Shows the widget and waits (at most 5 s) until the window system has exposed it.
inline bool showAndWait(QWidget& w) {
  w.show();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (w.windowHandle() != nullptr && w.windowHandle()->isExposed()) {
      pump(50);
      return true;
    }
    QThread::msleep(5);
  }
  return false;
}

}  // namespace qtsupport
