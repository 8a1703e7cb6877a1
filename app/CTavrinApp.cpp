#include "app/CTavrinApp.h"

#include <QApplication>
#include <QEventLoop>
#include <cstdio>

#include "app/CTavrinDlg.h"
#include "app/SingleCopy.h"
#include "input/Mouse.h"
#include "settings/Config.h"
#include "settings/DialogPlace.h"
#include "settings/ProgramFolder.h"

namespace {

// The dialog's place, kept in the program's settings file.
CTavrinDlg::PlaceStore settingsFilePlace() {
  CTavrinDlg::PlaceStore store;
  store.load = [] { return settings::LoadDialogPlace(settings::CConfig(settings::settingsFilePath())); };
  store.save = [](const settings::DialogPlace& place) {
    settings::CConfig config(settings::settingsFilePath());
    settings::SaveDialogPlace(config, place);
  };
  return store;
}

}  // namespace

bool CTavrinApp::InitInstance(platform::Desktop& desktop) {
  app::SingleCopy single(qEnvironmentVariable("DISPLAY"));
  if (!single.Claim()) {
    std::printf("mivex: already running on this display; brought it to the front\n");
    return false;
  }
  // Waits inside mouse actions keep the dialog responsive.
  input::setPumpCallback([] { QCoreApplication::processEvents(); });
  // The dialog may be hidden behind its tray icon while an options dialog opened from
  // the tray closes: that must not end the program.
  QApplication::setQuitOnLastWindowClosed(false);
  {
    CTavrinDlg dialog(desktop);
    dialog.placeStore = settingsFilePlace();
    QObject::connect(&single, &app::SingleCopy::frontRequested, &dialog, &CTavrinDlg::BringToFront);
    // Runs until the dialog is closed (close box, Escape or the tray's Exit). A modal
    // exec() would also end when the dialog hides itself in the tray.
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
    dialog.KeepPlace();
  }
  input::setPumpCallback({});
  return false;
}
