#pragma once
// The main dialog and its timer-driven game loop: it finds and reads the game,
// asks the engine for the next action, and shows it or plays it.

#include <QDateTime>
#include <QIcon>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/LoopRules.h"
#include "app/TimerSet.h"
#include "engine/Engine.h"
#include "gamescreen/GameScreen.h"
#include "platform/Desktop.h"
#include "ui/CSkinDialog.h"
#include "ui/MivexDisplay.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSoundEffect;
class QSystemTrayIcon;

class CTavrinDlg : public CSkinDialog {
  Q_OBJECT

 public:
  // Works through `desktop` (the X11 desktop in the program, a virtual one in tests),
  // which must outlive the dialog.
  explicit CTavrinDlg(platform::Desktop& desktop, QWidget* parent = nullptr);
  ~CTavrinDlg() override;

  // Timer handler: one id of app/LoopRules.h per call.
  void OnTimer(int id);
  // Buttons.
  void OnAutoPlay();   // 1003: starts or stops auto-play
  void OnShowHint();   // 1004: shows the next move once
  void OnPlayHint();   // 1005: plays the next move once
  void OnCollapse();   // 1006: hides or shows the display area
  void OnTest() {}     // 1011: hidden, does nothing

  // Shows `text` on the status line for `ms` milliseconds of the desktop's clock,
  // before the loop's own status texts come back: what failed and what to do.
  void ShowNotice(const QString& text, std::uint32_t ms = kNoticeMs);
  static constexpr std::uint32_t kNoticeMs = 20000;

  // Counts a finished game once per end and writes the games and wins lines.
  void UpdateStatistics(const std::string& report);

  // Commands of the menu bar (menu 129) and the tray menu (menu 137).
  void OnOptions();         // 32771, 32791: the options dialog; OK reloads the settings
  void OnRequestFeature();  // 32772
  void OnAbout();           // 32774
  void OnWebsite();         // 32775
  void OnBugReport();       // 32777: the report window, with the screen state in slot 3
  void OnRoomPogo();        // 32778: the game's page in the browser
  void OnInstructions();    // 32781
  void OnRestore();         // 32789: the dialog back from the tray
  // The menu command with a command id, or nullptr.
  QAction* MenuCommand(int id) const;
  QSystemTrayIcon* trayIcon() const { return tray_; }
  QMenu* trayMenu() const { return trayMenu_; }
  // How the options dialog ended.
  enum class OptionsResult { Cancelled, Saved, NotSaved };
  // Runs the options dialog; tests replace it (default: CProgramOptions, modal).
  std::function<OptionsResult()> runOptionsDialog;

  // --- state, for the loop's users and tests ---
  bool clockEnabled() const { return clockEnabled_; }
  bool stepReady() const { return stepReady_; }
  bool isExpanded() const { return expanded != 0; }
  int gamesPlayed() const { return gamesPlayed_; }
  int gamesWon() const { return gamesWon_; }
  const app::TimerSet& timers() const { return timers_; }
  // For simulated runs: the timers (to put them on a manual clock) and the engine.
  app::TimerSet& timers() { return timers_; }
  engine::Engine& gameEngine() { return engine; }
  gamescreen::GameScreen& gameScreen() { return screen; }
  MivexDisplay& moveDisplay() { return display; }

  // Sources the dialog reads; tests replace them before the dialog is shown.
  std::function<QDateTime()> localNow = [] { return QDateTime::currentDateTime(); };
  std::function<int()> fontDpiSum;  // default: the screen's logical pixels per inch, x + y
  // The address Rooms > Pogo opens; default: "Pogo:" in section "ROOMS" of the
  // settings file, else the game's page.
  std::function<std::string()> pogoAddress;

 protected:
  bool OnInitDialog() override;
  void changeEvent(QEvent* event) override;  // a minimize arms the tray-hide timer
  void closeEvent(QCloseEvent* event) override;

 private:
  void RefreshFromScreen();
  void AutoPlayStep();
  void ArmPlayTimeLimit();
  void OnWatchTick();
  void OnAutoPlayTick();
  void OnPlayWhenSolved();
  void OnShowWhenSolved();
  void OnClockTick();
  void OnKeepFrontTick();
  void PlayStartSound();
  bool BugReportOpen();
  bool CursorOnAutoPlayButton(const platform::ScreenPoint& p) const;
  // The loop's status texts; they wait while a notice or the hold-to-stop text shows.
  void SetStatus(const char* text);
  void SetUpKeys();
  void BuildMenus();
  void HideToTray();
  void ApplyAlwaysOnTop();
  OptionsResult RunProgramOptions();

  platform::Desktop& desktop_;
  engine::Engine engine;
  gamescreen::GameScreen screen;
  MivexDisplay display;
  QIcon icon;
  bool clockEnabled_ = false;
  bool stepReady_ = true;
  QDateTime runStart;

  app::TimerSet timers_;
  app::HoldToStop holdToStop_;
  bool holding_ = false;  // the mouse button held during auto-play, away from its button
  std::uint32_t noticeStart_ = 0;
  std::uint32_t noticeMs_ = 0;
  bool frontWait_ = false;
  // Reports kept for the program run, one per reader of the screen.
  std::string watchReport_;
  std::string stepReport_;
  std::string hintReport_;
  // Game counting.
  int gamesPlayed_ = 0;
  int gamesWon_ = 0;
  // Set only by a game seen in play, so that a play-again screen already showing
  // at start is not counted as a game.
  bool gameInProgress_ = false;

  std::map<int, QAction*> commands_;
  QMenuBar* mainMenu_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  QMenu* trayMenu_ = nullptr;

  QLabel* hiddenText_ = nullptr;
  QPushButton* testButton_ = nullptr;
  QSoundEffect* startSound_ = nullptr;
};
