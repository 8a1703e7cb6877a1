#pragma once
// Command ids of the main dialog's menu bar (menu 129) and tray menu (menu 137).

namespace app::menu {

constexpr int kMainMenu = 129;
constexpr int kTrayMenu = 137;

constexpr int ID_OPTIONS = 32771;
constexpr int ID_REQUEST_FEATURE = 32772;
constexpr int ID_ABOUT = 32774;
constexpr int ID_WEBSITE = 32775;
constexpr int ID_BUG_REPORT = 32777;
constexpr int ID_ROOM_POGO = 32778;
constexpr int ID_INSTRUCTIONS = 32781;
constexpr int ID_RESTORE = 32789;
constexpr int ID_TRAY_OPTIONS = 32791;
constexpr int ID_APP_EXIT = 57665;
// The Statistics window, from the Help menu and from the tray menu.
constexpr int ID_STATISTICS = 32801;
constexpr int ID_TRAY_STATISTICS = 32802;

// The tray icon's tip.
constexpr const char* kTrayTip = "Freecell Mivex";
// Topic of the bug report opened from the Help menu.
constexpr const char* kBugReportTopic = "hlpmenu";
// The game page that Rooms > Pogo opens; the settings file may name another one
// ("Pogo:" in section "ROOMS").
constexpr const char* kPogoPage = "https://www.pogo.com/games/freecell";

}  // namespace app::menu
