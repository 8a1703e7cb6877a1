// fcsim: the stand-in FreeCell table. Without --frame it opens the "FreeCell Table"
// window; with --frame it draws one page into a PNG file without any display.

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/Termination.h"
#include "sim/fcsim/PageServer.h"
#include "sim/fcsim/Start.h"
#include "sim/fcsim/TableWidget.h"
#include "sim/game/Options.h"

int main(int argc, char** argv) {
  sim::Options options;
  const sim::WindowModes modes{.browserWindow = false, .serve = true, .movesFile = true};
  if (const auto done = sim::startWithoutWindow(argc, argv, modes, options)) return *done;
  if (options.servePort >= 0) {
    QCoreApplication app(argc, argv);
    platform::quitEventLoopsOnTermination();
    sim::PageServer server(options);
    QString listenError;
    if (!server.listen(options.servePort, listenError)) {
      std::fprintf(stderr, "fcsim: cannot serve on 127.0.0.1:%d: %s\n", options.servePort,
                   listenError.toLocal8Bit().constData());
      return 1;
    }
    std::printf("fcsim: serving the table at http://127.0.0.1:%u/\n", unsigned{server.port()});
    std::fflush(stdout);
    // The last frame still reaches the page before the program ends.
    QObject::connect(&server, &sim::PageServer::gamesDone, &app,
                     [&app]() { QTimer::singleShot(1000, &app, &QCoreApplication::quit); });
    const int status = app.exec();
    return status != 0 ? status : server.resultsFailed() ? 1 : 0;
  }
  // The page is shown pixel for pixel, as the assistant reads it: no display scaling.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  platform::quitEventLoopsOnTermination();
  sim::TableWidget window(options);
  window.setWindowTitle("FreeCell Table");
  QObject::connect(&window, &sim::TableWidget::gamesDone, &app, &QApplication::quit, Qt::QueuedConnection);
  window.show();
  const int status = app.exec();
  // Each failed write was reported as it happened; the run fails with it.
  return status != 0 ? status : window.resultsFailed() ? 1 : 0;
}
