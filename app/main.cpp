// mivex: the FreeCell assistant.

#include <QApplication>
#include <cstdio>

#include "app/CTavrinApp.h"
#include "platform/Termination.h"
#include "platform/x11/X11Desktop.h"

int main(int argc, char** argv) {
  platform::X11Desktop desktop;
  if (!desktop.isOpen()) {
    std::fprintf(stderr, "mivex: needs an X11 display: %s\n", desktop.openError().c_str());
    return 1;
  }
  // The assistant drives an X11 desktop, so its own windows live there too.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  platform::quitEventLoopsOnTermination();
  CTavrinApp theApp;
  theApp.InitInstance(desktop);
  return 0;
}
