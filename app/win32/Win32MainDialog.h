#pragma once
// The main dialog of the Windows program: the Win32 view of the game loop
// (app/DialogLoop.h). Dialog 102 from the resource script, painted from the skin
// with its four picture buttons, six status texts and the move display; its menu bar
// (129), tray icon and tray menu (137) run the commands.

#include <array>
#include <string>

#include "app/DialogLoop.h"
#include "app/DialogView.h"
#include "app/MovePicture.h"
#include "platform/Desktop.h"
#include "platform/win32/Win32DialogWindow.h"

namespace app {

class Win32MainDialog : private DialogView, private platform::DialogEvents {
 public:
  // Works through `desktop`, which must outlive the dialog.
  explicit Win32MainDialog(platform::Desktop& desktop);
  Win32MainDialog(const Win32MainDialog&) = delete;
  Win32MainDialog& operator=(const Win32MainDialog&) = delete;

  // Shows the dialog and runs it until it is closed; the program's exit code.
  int Run();

 private:
  // --- DialogView ---
  void ShowText(int slot, const std::string& text) override;
  void ShowAutoPlayOn(bool on) override;
  void ShowReport(const std::string& report) override;
  void ShowActions(const engine::ActionList& actions) override;
  void ClearMoveDisplay() override;
  void ArmTimer(int id, int ms) override;
  void KillTimer(int id) override;
  LocalTime LocalNow() override;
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

  // --- platform::DialogEvents ---
  void onOpen() override;
  void onCommand(int id, int code) override;
  void onTimer(int id) override;
  void onMinimized() override;
  bool onClose() override;
  void onTray(platform::TrayMouse mouse) override;
  void paintClient(platform::PixelView& client, std::vector<platform::DialogText>& texts) override;
  void paintItem(int id, platform::ItemLook look, platform::PixelView& out) override;

  void PlaceBesideGame();
  void OnCollapse();
  void OnRestore();
  void OnRoomPogo();
  void OnAbout();
  void OnInstructions();
  // Opens a web page in the default browser; the status line says so when it cannot.
  void OpenPage(const std::string& address, const char* what);
  void Close();
  void ApplyAlwaysOnTop();
  void InvalidateSlot(int slot);

  platform::Desktop& desktop_;
  platform::Win32DialogWindow window_;
  DialogLoop loop_;
  MovePicture display_;
  platform::PixelView skin_;
  std::array<std::string, 6> texts_;
  bool expanded_ = true;
  int collapseHeight_ = 0;
  bool autoPlayLook_ = false;
};

}  // namespace app
