#include "app/CTavrinApp.h"

#include <QCoreApplication>

#include "app/CTavrinDlg.h"
#include "input/Mouse.h"

bool CTavrinApp::InitInstance(platform::Desktop& desktop) {
  // Waits inside mouse actions keep the dialog responsive.
  input::setPumpCallback([] { QCoreApplication::processEvents(); });
  {
    CTavrinDlg dialog(desktop);
    dialog.exec();
  }
  input::setPumpCallback({});
  return false;
}
