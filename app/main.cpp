// mivex: the FreeCell assistant.

#include <QApplication>
#include <cstdio>

#include "app/CTavrinApp.h"
#include "app/CommandLine.h"
#include "platform/Termination.h"
#include "platform/x11/X11Desktop.h"

// Help and version return before the desktop is opened, so both work without an X display.
int main(int argc, char** argv) {
  switch (app::ReadCommandLine({argv + 1, argv + argc})) {
    case app::CommandLineAction::Help: std::fputs(app::HelpText().c_str(), stdout); return 0;
    case app::CommandLineAction::Version: std::fputs(app::VersionText().c_str(), stdout); return 0;
    case app::CommandLineAction::Run: break;
  }
  platform::X11Desktop desktop;
  if (!desktop.isOpen()) {
    std::fprintf(stderr, "mivex: needs an X11 display: %s\n", desktop.openError().c_str());
    return 1;
  }
  // The assistant drives an X11 desktop, so its own windows live there too.
  qputenv("QT_QPA_PLATFORM", "xcb");
  // Built after qputenv, because Qt reads the platform choice while QApplication is constructed.
  QApplication application(argc, argv);
  platform::quitEventLoopsOnTermination();
  // Declared last, so it is destroyed first, while the desktop and the application still exist.
  CTavrinApp theApp;
  theApp.InitInstance(desktop);
  return 0;
}
