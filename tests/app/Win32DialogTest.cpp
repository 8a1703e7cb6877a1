// The dialogs of mivex.exe under wine, driven from outside as a user drives them: the
// options dialog applies its rules and saves what it shows (or nothing on Cancel),
// Collapse hides the move display and gives the space back, with "Minimize to tray" a
// minimized dialog goes to the tray and comes back on a double click there, large fonts
// make the dialog larger, and the Help menu's bug report opens the support library's
// window.
#include <utility>

#include "Win32ProgramFixture.h"

namespace {

using platform::kNoWindow;
using platform::WindowId;
using platform::WindowRect;

// Window messages the test posts, as the window system would send them.
constexpr unsigned kCommand = 0x0111;        // WM_COMMAND
constexpr unsigned kSystemCommand = 0x0112;  // WM_SYSCOMMAND
constexpr std::uintptr_t kMinimize = 0xF020;  // SC_MINIMIZE
constexpr unsigned kTrayMessage = 1049;
constexpr std::intptr_t kDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK

constexpr int kProgramOptions = 32771;
// Items of the options dialog.
constexpr int kOk = 1, kCancel = 2, kSpeedGroup = 1001, kSoundFile = 1040, kPlayTime = 1041,
              kAlwaysPlayAgain = 1042, kAlwaysOnTop = 1043, kPlaySoundOnStart = 1047, kDefault = 1161;
// Items of the main dialog.
constexpr int kCollapse = 1006, kDisplay = 1009, kShowHint = 1004;

using Win32DialogTest = win32test::ProgramFixture;

bool enabled(WindowId dialog, int item) { return platform::windowEnabled(platform::dialogItem(dialog, item)); }

TEST_F(Win32DialogTest, OptionsDialogFollowsItsRulesAndSavesWhatItShowsOnOkOnly) {
  const WindowId dialog = startAssistant();
  ASSERT_NE(dialog, kNoWindow) << "the assistant's dialog did not appear";
  const std::uint32_t process = assistant->processId();

  // Cancel writes nothing, whatever was changed.
  ASSERT_TRUE(platform::postWindowMessage(dialog, kCommand, kProgramOptions, 0));
  WindowId options = waitForWindow("Program options", process, 10);
  ASSERT_NE(options, kNoWindow) << "Options > Program options opened no dialog";
  clickItem(options, kAlwaysOnTop);
  clickItem(options, kCancel);
  for (int i = 0; i < 30 && findWindow("Program options", process) != kNoWindow; ++i) pump(100);
  EXPECT_EQ(findWindow("Program options", process), kNoWindow);
  EXPECT_EQ(settingsText(), win32test::kFastSettings) << "Cancel changed the settings file";

  ASSERT_TRUE(platform::postWindowMessage(dialog, kCommand, kProgramOptions, 0));
  options = waitForWindow("Program options", process, 10);
  ASSERT_NE(options, kNoWindow);
  // The file's values, and the rules between the controls.
  EXPECT_EQ(text(options, kSpeedGroup), "Play Speed        1  ");
  EXPECT_EQ(text(options, kPlayTime), "Never Stop");
  EXPECT_FALSE(enabled(options, kSoundFile)) << "the sound file can be edited with the start sound off";
  clickItem(options, kPlaySoundOnStart);
  EXPECT_TRUE(eventually([&] { return enabled(options, kSoundFile); }));
  EXPECT_TRUE(enabled(options, kPlayTime));
  clickItem(options, kAlwaysPlayAgain);
  EXPECT_TRUE(eventually([&] { return !enabled(options, kPlayTime); }))
      << "a play time can be chosen without playing again";
  EXPECT_EQ(text(options, kPlayTime), "Never Stop");

  // Default puts the defaults in the controls; OK writes them.
  clickItem(options, kDefault);
  EXPECT_TRUE(waitForText(options, kSpeedGroup, "Play Speed        2  ", 10)) << text(options, kSpeedGroup);
  EXPECT_FALSE(enabled(options, kSoundFile));
  EXPECT_TRUE(enabled(options, kPlayTime));
  clickItem(options, kOk);
  for (int i = 0; i < 30 && findWindow("Program options", process) != kNoWindow; ++i) pump(100);
  EXPECT_EQ(findWindow("Program options", process), kNoWindow) << "OK did not close the dialog";
  const std::string saved = settingsText();
  for (const char* line : {"PlaySpeed:=2", "AlwaysHint:=1", "MinimizeToTray:=0", "AlwaysOnTop:=1",
                           "AlwaysPlayAgain:=1", "PlayTime:=6", "PlaySoundOnStart:=0", "SoundFile:=Zelkor.wav"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " is not in the saved file:\n" << saved;
  EXPECT_EQ(findWindow(win32test::kDialogTitle, process), dialog) << "the main dialog went with the options";
}

TEST_F(Win32DialogTest, CollapseHidesTheDisplayAndExpandGivesBackTheSameSize) {
  const WindowId dialog = startAssistant();
  ASSERT_NE(dialog, kNoWindow);
  WindowRect expanded, collapsed, again;
  ASSERT_TRUE(desktop.windowRect(dialog, expanded));
  EXPECT_TRUE(desktop.isVisible(platform::dialogItem(dialog, kDisplay)));
  clickItem(dialog, kCollapse);
  EXPECT_TRUE(eventually([&] { return !desktop.isVisible(platform::dialogItem(dialog, kDisplay)); }));
  ASSERT_TRUE(desktop.windowRect(dialog, collapsed));
  EXPECT_EQ(expanded.height() - collapsed.height(), 232);
  EXPECT_FALSE(enabled(dialog, kShowHint)) << "Show Hint stays usable without its display";
  clickItem(dialog, kCollapse);  // the button moved up with the dialog's lower part
  EXPECT_TRUE(eventually([&] { return desktop.isVisible(platform::dialogItem(dialog, kDisplay)); }));
  ASSERT_TRUE(desktop.windowRect(dialog, again));
  EXPECT_EQ(again, expanded);
  EXPECT_TRUE(desktop.isVisible(platform::dialogItem(dialog, kDisplay)));
  EXPECT_TRUE(enabled(dialog, kShowHint));
}

TEST_F(Win32DialogTest, MinimizedToTheTrayTheDialogHidesAndADoubleClickThereBringsItBack) {
  std::string settings = win32test::kFastSettings;
  settings.replace(settings.find("MinimizeToTray:=0"), 17, "MinimizeToTray:=1");
  writeSettings(settings);
  const WindowId dialog = startAssistant();
  ASSERT_NE(dialog, kNoWindow);
  ASSERT_TRUE(platform::postWindowMessage(dialog, kSystemCommand, kMinimize, 0));
  bool hidden = false;
  for (int i = 0; i < 30 && !hidden; ++i) {
    pump(100);
    hidden = !desktop.isVisible(dialog);
  }
  ASSERT_TRUE(hidden) << "the minimized dialog did not go to the tray";
  ASSERT_TRUE(platform::postWindowMessage(dialog, kTrayMessage, 1, kDoubleClick));
  bool back = false;
  for (int i = 0; i < 30 && !back; ++i) {
    pump(100);
    back = desktop.isVisible(dialog) && !desktop.isMinimized(dialog);
  }
  EXPECT_TRUE(back) << "a double click on the tray icon did not bring the dialog back";
}

TEST_F(Win32DialogTest, AboutBoxShowsTheProjectsLinksAndClosesWithOk) {
  const WindowId dialog = startAssistant();
  ASSERT_NE(dialog, kNoWindow);
  const std::uint32_t process = assistant->processId();
  constexpr int kAbout = 32774, kWebsiteLink = 1062, kContactLink = 1063;
  ASSERT_TRUE(platform::postWindowMessage(dialog, kCommand, kAbout, 0));
  const WindowId about = waitForWindow("About Freecell Mivex", process, 10);
  ASSERT_NE(about, kNoWindow) << "Help > About opened no about box";
  EXPECT_EQ(text(about, kWebsiteLink), "github.com/mivex-project");
  EXPECT_EQ(text(about, kContactLink), "mivex-project/mivex/issues");
  EXPECT_TRUE(desktop.isVisible(platform::dialogItem(about, kWebsiteLink)));
  clickItem(about, kOk);
  for (int i = 0; i < 30 && findWindow("About Freecell Mivex", process) != kNoWindow; ++i) pump(100);
  EXPECT_EQ(findWindow("About Freecell Mivex", process), kNoWindow) << "OK did not close the about box";
  EXPECT_EQ(findWindow(win32test::kDialogTitle, process), dialog);
}

// The dialog of a screen at normal font size is the skin's size; with large fonts
// (120 logical pixels per inch, Windows' 125 %) it grows to 233 x 389 and its display to
// 220 x 180, as the skin of 227 x 330 gives them.
TEST_F(Win32DialogTest, LargeFontsMakeTheDialogAndItsDisplayLarger) {
  const auto reg = [](const std::vector<std::string>& arguments) {
    platform::Win32ChildProcess run("C:\\windows\\system32\\reg.exe", arguments);
    int exitCode = -1;
    return run.started() && run.waitForExit(20000, exitCode) && exitCode == 0;
  };
  const std::vector<std::string> key{"HKCU\\Control Panel\\Desktop", "/v", "LogPixels"};
  const auto withKey = [&](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), key.begin(), key.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Normal font size, whatever an earlier run left.
  reg(withKey({"delete"}, {"/f"}));
  // Client sizes as (width, height).
  using Size = std::pair<int, int>;
  const auto sizeOf = [](WindowId w) {
    const platform::ScreenSize s = platform::clientSize(w);
    return Size{s.width, s.height};
  };
  struct Sizes {
    Size dialog, display;
  };
  const auto shown = [&] {
    const WindowId dialog = startAssistant();
    EXPECT_NE(dialog, kNoWindow);
    Sizes s{sizeOf(dialog), sizeOf(platform::dialogItem(dialog, kDisplay))};
    assistant.reset();
    return s;
  };
  const Sizes normal = shown();
  EXPECT_EQ(normal.dialog, Size(227, 330));
  EXPECT_EQ(normal.display, Size(212, 167));

  ASSERT_TRUE(reg(withKey({"add"}, {"/t", "REG_DWORD", "/d", "120", "/f"}))) << "could not set large fonts";
  const Sizes large = shown();
  EXPECT_TRUE(reg(withKey({"delete"}, {"/f"}))) << "could not set normal fonts again";
  EXPECT_EQ(large.dialog, Size(233, 389));
  EXPECT_EQ(large.display, Size(220, 180));
}

// Help > Send bug report runs the support library's window (libBRDlg.dll, loaded with
// the program), which the game loop recognises by its class and title; the dialog
// answers again once it is closed.
TEST_F(Win32DialogTest, BugReportOpensTheSupportLibrarysWindowUntilItIsClosed) {
  constexpr int kBugReport = 32777;
  constexpr unsigned kClose = 0x0010;  // WM_CLOSE
  const WindowId dialog = startAssistant();
  ASSERT_NE(dialog, kNoWindow);
  const std::uint32_t process = assistant->processId();
  ASSERT_TRUE(platform::postWindowMessage(dialog, kCommand, kBugReport, 0));
  const WindowId report = waitForWindow("Send Bug Report", process, 10);
  ASSERT_NE(report, kNoWindow) << "Help > Send bug report opened no report window";
  std::string windowClass;
  for (const platform::ListedWindow& w : desktop.topLevelWindowFacts())
    if (w.id == report) windowClass = w.facts.windowClass;
  EXPECT_EQ(windowClass, "libBRDlg");
  ASSERT_TRUE(platform::postWindowMessage(report, kClose, 0, 0));
  for (int i = 0; i < 30 && findWindow("Send Bug Report", process) != kNoWindow; ++i) pump(100);
  EXPECT_EQ(findWindow("Send Bug Report", process), kNoWindow) << "the report window did not close";
  // The call returned: the dialog takes commands again (the about box opens).
  ASSERT_TRUE(platform::postWindowMessage(dialog, kCommand, 32774, 0));
  EXPECT_NE(waitForWindow("About Freecell Mivex", process, 10), kNoWindow) << "the dialog no longer answers";
}

TEST_F(Win32DialogTest, ExitFromTheTrayMenuAndEscapeEndTheProgram) {
  constexpr int kExit = 57665, kEscape = 2;
  for (const int command : {kExit, kEscape}) {
    const WindowId dialog = startAssistant();
    ASSERT_NE(dialog, kNoWindow);
    ASSERT_TRUE(platform::postWindowMessage(dialog, kCommand, static_cast<std::uintptr_t>(command), 0));
    int exitCode = -1;
    EXPECT_TRUE(assistant->waitForExit(10000, exitCode)) << "command " << command << " left the program running";
    EXPECT_EQ(exitCode, 0) << "command " << command;
  }
}

TEST_F(Win32DialogTest, ARightClickOnTheTrayIconShowsItsMenuWhoseExitEndsTheProgram) {
  constexpr std::intptr_t kRightButtonDown = 0x0204;  // WM_RBUTTONDOWN
  const WindowId dialog = startAssistant();
  ASSERT_NE(dialog, kNoWindow);
  const std::uint32_t process = assistant->processId();
  ASSERT_TRUE(platform::postWindowMessage(dialog, kTrayMessage, 1, kRightButtonDown));
  // The pop-up menu is a top-level window of the system's menu class.
  WindowId menu = kNoWindow;
  for (int i = 0; i < 50 && menu == kNoWindow; ++i) {
    for (const platform::ListedWindow& w : desktop.topLevelWindowFacts())
      if (w.facts.windowClass == "#32768" && desktop.isVisible(w.id) && desktop.windowProcessId(w.id) == process)
        menu = w.id;
    if (menu == kNoWindow) pump(100);
  }
  ASSERT_NE(menu, kNoWindow) << "no menu came up";
  WindowRect r;
  ASSERT_TRUE(desktop.windowRect(menu, r));
  // Restore, Options and Exit, with separators between them; Exit is the last item.
  click({r.left + 4, r.bottom - 12, r.right - 4, r.bottom - 4});
  int exitCode = -1;
  EXPECT_TRUE(assistant->waitForExit(10000, exitCode)) << "Exit in the tray menu left the program running";
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
