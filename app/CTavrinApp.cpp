#include "app/CTavrinApp.h"

#include <QApplication>
#include <QEventLoop>

#include "app/CTavrinDlg.h"
#include "input/Mouse.h"

bool CTavrinApp::InitInstance(platform::Desktop& desktop) {
  // Waits inside mouse actions keep the dialog responsive.
  input::setPumpCallback([] { QCoreApplication::processEvents(); });
  // The dialog may be hidden behind its tray icon while an options dialog opened from
  // the tray closes: that must not end the program.
  QApplication::setQuitOnLastWindowClosed(false);
  {
    CTavrinDlg dialog(desktop);
    // Runs until the dialog is closed (close box, Escape or the tray's Exit). A modal
    // exec() would also end when the dialog hides itself in the tray.
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
  }
  input::setPumpCallback({});
  return false;
}
