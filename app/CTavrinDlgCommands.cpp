// The main dialog's menus, tray icon and commands.

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QWindow>

#include "app/CTavrinDlg.h"
#include "app/LoopDiagnostics.h"
#include "app/MenuIds.h"
#include "platform/Png.h"
#include "settings/CProgramOptions.h"
#include "settings/Config.h"
#include "settings/ProgramFolder.h"
#include "settings/Settings.h"
#include "support/Support.h"
#include "support/SupportSources.h"
#include "support/WebAddress.h"
#include "ui/CAboutDlg.h"

using namespace app;
using namespace app::menu;

// Fills commands_, which MenuCommand searches, and creates the tray icon without showing it;
// HideToTray does that. Runs once from the constructor, after `icon` is set.
void CTavrinDlg::BuildMenus() {
  auto add = [this](QMenu* menu, int id, const char* text, void (CTavrinDlg::*handler)()) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    // One action per id: a second add with the same id would replace the first in the map, though
    // both would still work in their menus. The tray's Options and Statistics therefore have ids
    // of their own.
    commands_[id] = action;
  };
  auto* bar = mainMenu_ = new QMenuBar(this);
  QMenu* options = bar->addMenu(QStringLiteral("&Options"));
  add(options, ID_OPTIONS, "Program options", &CTavrinDlg::OnOptions);
  options->addSeparator();
  add(options, ID_REQUEST_FEATURE, "Request a feature", &CTavrinDlg::OnRequestFeature);
  QMenu* rooms = bar->addMenu(QStringLiteral("&Rooms"));
  add(rooms, ID_ROOM_POGO, "Pogo", &CTavrinDlg::OnRoomPogo);
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  add(help, ID_ABOUT, "About Freecell Mivex", &CTavrinDlg::OnAbout);
  help->addSeparator();
  add(help, ID_WEBSITE, "Website", &CTavrinDlg::OnWebsite);
  add(help, ID_INSTRUCTIONS, "Instructions", &CTavrinDlg::OnInstructions);
  help->addSeparator();
  add(help, ID_BUG_REPORT, "&Submit a bug report", &CTavrinDlg::OnBugReport);
  add(help, ID_STATISTICS, "Statistics", &CTavrinDlg::OnStatistics);
  bar->hide();  // attached above the skin by OnInitDialog

  trayMenu_ = new QMenu(QStringLiteral("POPUP"), this);
  add(trayMenu_, ID_RESTORE, "Restore", &CTavrinDlg::OnRestore);
  trayMenu_->addSeparator();
  add(trayMenu_, ID_TRAY_OPTIONS, "Options", &CTavrinDlg::OnOptions);
  add(trayMenu_, ID_TRAY_STATISTICS, "Statistics", &CTavrinDlg::OnStatistics);
  trayMenu_->addSeparator();
  QAction* exit = trayMenu_->addAction(QStringLiteral("Exit"));
  exit->setData(ID_APP_EXIT);
  // Goes through closeEvent, which has a branch for a dialog hidden in the tray.
  connect(exit, &QAction::triggered, this, [this] { close(); });
  commands_[ID_APP_EXIT] = exit;

  tray_ = new QSystemTrayIcon(icon, this);
  tray_->setToolTip(QString::fromLatin1(kTrayTip));
  tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Other clicks on the icon do not restore the dialog.
    if (reason != QSystemTrayIcon::DoubleClick) return;
    OnRestore();
    activateWindow();
  });

  // The text is made when the diagnostics are asked for, but the picture is read only when
  // savePicture runs, so it can show a later screen than the text describes. With no snapshot yet,
  // savePicture returns false and writes no file. The destructor clears this source because it
  // captures the dialog.
  support::sources().diagnostics = [this] {
    support::Diagnostics d;
    d.text = DiagnosticsText(loop_.gameScreen());
    d.savePicture = [this](const std::string& path) {
      const platform::PixelView& snapshot = loop_.gameScreen().snapshot();
      return !snapshot.empty() && platform::writePngFile(path, snapshot);
    };
    return d;
  };
}

QAction* CTavrinDlg::MenuCommand(int id) const {
  auto it = commands_.find(id);
  return it == commands_.end() ? nullptr : it->second;
}

void CTavrinDlg::changeEvent(QEvent* event) {
  CSkinDialog::changeEvent(event);
  // The same event also comes when the window is restored or maximized, so the minimized bit is
  // tested too.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) loop_.OnMinimized();
}

void CTavrinDlg::HideToTray() {
  // Without a tray there would be no way back to a hidden window: it stays minimized.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  // Taken before hiding; KeepPlace uses it as the dialog's place for as long as the dialog is in
  // the tray.
  trayPlace_ = geometry().topLeft();
  hide();
  tray_->show();
}

void CTavrinDlg::OnRestore() {
  // Shown again, a dialog the window system has forgotten would be placed anew.
  if (isHidden() && trayPlace_) setGeometry(QRect(PlaceOnScreen(*trayPlace_), size()));
  // From here on KeepPlace reads the live geometry again, so later moves of the dialog count.
  trayPlace_.reset();
  showNormal();
  tray_->hide();
}

// The tray icon goes first, whichever way the dialog closes.
void CTavrinDlg::closeEvent(QCloseEvent* event) {
  tray_->hide();
  if (isHidden()) {
    // Closed from the tray: a hidden dialog ends its run here.
    event->accept();
    // QDialog's own handler only rejects a visible dialog; for a hidden one it would emit no
    // finished signal, and the event loop in InitInstance, which waits for that signal, would run
    // on.
    done(QDialog::Rejected);
    return;
  }
  CSkinDialog::closeEvent(event);
}

// OK alone does not mean the settings were written: saved() tells Saved from NotSaved, and any
// other ending is Cancelled.
CTavrinDlg::OptionsResult CTavrinDlg::RunProgramOptions() {
  settings::CProgramOptions options(this);
  options.SetSoundIcons(playSoundIcon_, browseSoundIcon_);
  if (options.exec() != QDialog::Accepted) return OptionsResult::Cancelled;
  return options.saved() ? OptionsResult::Saved : OptionsResult::NotSaved;
}

CTavrinDlg::OptionsResult CTavrinDlg::RunOptionsDialog() {
  return runOptionsDialog ? runOptionsDialog() : RunProgramOptions();
}

void CTavrinDlg::OnOptions() { loop_.OnOptions(); }

// The order matters, as ApplyAlwaysOnTop reads the record that LoadSettings fills.
void CTavrinDlg::ReloadSettings() {
  settings::LoadSettings();
  ApplyAlwaysOnTop();
}

void CTavrinDlg::ApplyAlwaysOnTop() {
  const bool on = settings::settingsRecord.AlwaysOnTop;
  // Through the native window, so that the dialog is neither hidden nor moved.
  overrideWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint);
  // overrideWindowFlags changes only what Qt remembers, so the native window needs the flag set as
  // well. Before that window exists there is no handle, and the remembered flags are enough.
  if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void CTavrinDlg::OnRequestFeature() { RequestAFeature(); }
void CTavrinDlg::OnWebsite() { Forum(); }
void CTavrinDlg::OnInstructions() { HelpFile(); }

void CTavrinDlg::OnRoomPogo() {
  // An address from pogoAddress takes the place of the settings file but passes the same check
  // below.
  const std::string address = pogoAddress ? pogoAddress()
                                            : settings::CConfig(settings::settingsFilePath())
                                                  .GetString("ROOMS", "Pogo:", kPogoPage);
  // The settings file is anyone's to edit: only a web page goes to the browser.
  const QUrl page = support::webAddress(QString::fromStdString(address));
  // An empty result means the address was turned down: the user gets a notice and no page opens.
  if (page.isEmpty()) {
    ShowNotice(QStringLiteral("Pogo: the settings file's Pogo:= is no http or https address; "
                              "correct it or remove the line"));
    return;
  }
  support::openPage(page, QStringLiteral("Pogo"));
}

void CTavrinDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

// The detour through the loop adds the game's window, which OpenBugReport receives together with
// the topic.
void CTavrinDlg::OnBugReport() { loop_.OnBugReport(kBugReportTopic); }

void CTavrinDlg::OpenBugReport(const char* topic, platform::WindowId game) { BugReport(topic, game); }
