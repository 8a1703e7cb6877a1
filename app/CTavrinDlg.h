#pragma once
// The main dialog: the Qt view of the game loop (app/DialogLoop.h), which finds and
// reads the game, asks the engine for the next action, and shows it or plays it.
// The dialog hands the loop its timers, buttons and menu commands.

#include <QDateTime>
#include <QIcon>
#include <QPointer>
#include <QMargins>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CStatisticsDlg.h"
#include "app/DialogLoop.h"
#include "app/DialogView.h"
#include "app/HistoryLocation.h"
#include "app/LoopRules.h"
#include "app/TimerSet.h"
#include "engine/Engine.h"
#include "gamescreen/GameScreen.h"
#include "platform/Desktop.h"
#include "screen/OwnWindows.h"
#include "settings/DialogPlace.h"
#include "ui/CSkinDialog.h"
#include "ui/MivexDisplay.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSoundEffect;
class QSystemTrayIcon;

class CTavrinDlg : public CSkinDialog, private app::DialogView {
  Q_OBJECT

 public:
  // Works through `desktop` (the X11 desktop in the program, a virtual one in tests),
  // which must outlive the dialog.
  explicit CTavrinDlg(platform::Desktop& desktop, QWidget* parent = nullptr);
  ~CTavrinDlg() override;

  // Timer handler: one id of app/LoopRules.h per call.
  void OnTimer(int id) { loop_.OnTimer(id); }
  // Buttons.
  void OnAutoPlay();   // 1003: starts or stops auto-play
  void OnShowHint();   // 1004: shows the next move once
  void OnPlayHint();   // 1005: plays the next move once
  void OnCollapse();   // 1006: hides or shows the display area
  void OnTest() {}     // 1011: hidden, does nothing

  // Shows `text` on the status line for `ms` milliseconds of the desktop's clock,
  // before the loop's own status texts come back: what failed and what to do.
  void ShowNotice(const QString& text, std::uint32_t ms = kNoticeMs);
  static constexpr std::uint32_t kNoticeMs = app::DialogLoop::kNoticeMs;

  // Counts a finished game once per end, writes the games and wins lines and adds
  // the game to the history of games.
  void UpdateStatistics(const std::string& report) { loop_.UpdateStatistics(report); }

  // Commands of the menu bar (menu 129) and the tray menu (menu 137).
  void OnOptions();         // 32771, 32791: the options dialog; OK reloads the settings
  void OnRequestFeature();  // 32772
  void OnAbout();           // 32774
  void OnWebsite();         // 32775
  void OnBugReport();       // 32777: the report window, with the screen state in slot 3
  void OnRoomPogo();        // 32778: the game's page in the browser
  void OnInstructions();    // 32781
  void OnRestore();         // 32789: the dialog back from the tray
  void OnStatistics();      // the Statistics window (Help menu and tray menu)
  // The menu command with a command id, or nullptr.
  QAction* MenuCommand(int id) const;
  QSystemTrayIcon* trayIcon() const { return tray_; }
  QMenu* trayMenu() const { return trayMenu_; }
  // How the options dialog ended.
  using OptionsResult = app::OptionsResult;
  // Runs the options dialog; tests replace it (default: CProgramOptions, modal).
  std::function<OptionsResult()> runOptionsDialog;

  // Where the dialog's place is kept between runs. Unset (in tests), the dialog
  // opens where its creator put it and keeps nothing.
  struct PlaceStore {
    std::function<std::optional<settings::DialogPlace>()> load;
    std::function<void(const settings::DialogPlace&)> save;
  };
  PlaceStore placeStore;
  // Hands the dialog's place (where it was last shown) to placeStore.save.
  void KeepPlace();
  // Shows the dialog where it was, also from the tray, raised and active.
  void BringToFront();

  // --- state, for the loop's users and tests ---
  bool clockEnabled() const { return loop_.clockEnabled(); }
  bool stepReady() const { return loop_.stepReady(); }
  bool isExpanded() const { return expanded != 0; }
  int gamesPlayed() const { return loop_.gamesPlayed(); }
  int gamesWon() const { return loop_.gamesWon(); }
  const app::TimerSet& timers() const { return timers_; }
  // For simulated runs: the timers (to put them on a manual clock) and the engine.
  app::TimerSet& timers() { return timers_; }
  engine::Engine& gameEngine() { return loop_.gameEngine(); }
  gamescreen::GameScreen& gameScreen() { return loop_.gameScreen(); }
  MivexDisplay& moveDisplay() { return display; }
  // The Statistics window once opened, or nullptr.
  CStatisticsDlg* statisticsWindow() const { return statistics_; }

  // Sources the dialog reads; tests replace them before the dialog is shown.
  std::function<QDateTime()> localNow = [] { return QDateTime::currentDateTime(); };
  std::function<int()> fontDpiSum;  // default: the screen's logical pixels per inch, x + y
  // A window of the program (the dialog or another) as the desktop names it, or
  // kNoWindow where the desktop does not show it; default: its native window.
  std::function<platform::WindowId(const QWidget*)> desktopWindowOf;
  // The address Rooms > Pogo opens; default: "Pogo:" in section "ROOMS" of the
  // settings file, else the game's page.
  std::function<std::string()> pogoAddress;

 protected:
  bool OnInitDialog() override;
  void changeEvent(QEvent* event) override;  // a minimize arms the tray-hide timer
  void closeEvent(QCloseEvent* event) override;

 private:
  // --- app::DialogView ---
  void ShowText(int slot, const std::string& text) override;
  void ShowAutoPlayOn(bool on) override;
  void ShowReport(const std::string& report) override;
  void ShowActions(const engine::ActionList& actions) override;
  void ClearMoveDisplay() override;
  void ArmTimer(int id, int ms) override;
  void KillTimer(int id) override;
  app::LocalTime LocalNow() override;
  void PlayStartSound() override;
  void HideToTray() override;
  std::vector<screen::KnownOwnWindow> OwnWindowsShown() override;
  bool CursorOnAutoPlayButton(const platform::ScreenPoint& p) override;
  OptionsResult RunOptionsDialog() override;
  void ReloadSettings() override;
  void OpenBugReport(const char* topic, platform::WindowId game) override;
  void ShowStatistics(const StatisticsFigures& figures) override;
  bool StatisticsWindowOpen() override;
  void RefreshStatistics(const StatisticsFigures& figures) override;

  platform::WindowId DesktopWindowOf(const QWidget* window) const;
  platform::WindowId OwnDesktopWindow() const;
  // Places are the top-left corner of the dialog's client area, inside the window
  // manager's frame, as the window system places a window not yet shown.
  void PlaceOnOpen();
  // The place nearest to `place` that keeps the whole dialog, frame included, on a screen.
  QPoint PlaceOnScreen(QPoint place) const;
  QMargins FrameMargins() const;
  void SetUpKeys();
  void BuildMenus();
  void ApplyAlwaysOnTop();
  OptionsResult RunProgramOptions();

  platform::Desktop& desktop_;
  // Declared before the windows that show what it reads, so that it outlives them.
  app::DialogLoop loop_;

 public:
  // The file of the history of games (the loop's); tests give their own before a
  // game ends, and simulated runs none (empty: no history is kept).
  std::string& historyFile;

 private:
  MivexDisplay display;
  QIcon icon;
  // The options dialog's sound-button icons (resources 133 and 134 at 16 x 16).
  QIcon playSoundIcon_;
  QIcon browseSoundIcon_;

  app::TimerSet timers_;
  QPointer<CStatisticsDlg> statistics_;

  std::map<int, QAction*> commands_;
  QMenuBar* mainMenu_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  QMenu* trayMenu_ = nullptr;

  QLabel* hiddenText_ = nullptr;
  QPushButton* testButton_ = nullptr;
  QSoundEffect* startSound_ = nullptr;
  // Where the dialog was when it went into the tray, while it is there.
  std::optional<QPoint> trayPlace_;
};
