#pragma once
// For the tests of mivex.exe under wine: a copy of the program in a folder of its own
// with its settings file, started and found on wine's desktop, and its dialogs' items
// read and clicked from outside, as a user or a screen reader meets them.

#include <gtest/gtest.h>

#include <functional>
#include <process.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AbsoluteCoords.h"
#include "platform/Files.h"
#include "platform/win32/Win32ChildProcess.h"
#include "platform/win32/Win32DialogItems.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32TestWindow.h"
#include "tests/support/PollUntil.h"

namespace win32test {

inline constexpr const char* kDialogTitle = "Freecell Mivex 3.7 - Pogo version";
// Fast steps, no hints while watching, no sound, one game after another.
inline constexpr const char* kFastSettings =
    "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
    "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart:=0\nSoundFile:=Zelkor.wav\n";

inline std::string besideTests(const char* program) {
  return platform::files::executableFolder() + "/" + program;
}

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/', which is no part of a folder's name.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    dir = std::filesystem::temp_directory_path() / ("mivex_win32_" + name + "_" + std::to_string(_getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The program with the support library it loads at start, as installed.
    for (const char* file : {"mivex.exe", "libBRDlg.dll"}) std::filesystem::copy_file(besideTests(file), dir / file);
    writeSettings(kFastSettings);
    // The programs started keep their history of games in the test's folder, not in
    // the user's.
    _putenv_s("LOCALAPPDATA", (dir / "data").string().c_str());
  }
  void TearDown() override {
    assistant.reset();
    table.reset();
    decoy.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  void writeSettings(const std::string& text) { std::ofstream(dir / "Zelkor.ini", std::ios::binary) << text; }
  std::string settingsText() const {
    std::ifstream in(dir / "Zelkor.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Starts the copy of mivex.exe and waits for its main dialog.
  platform::WindowId startAssistant() {
    assistant = std::make_unique<platform::Win32ChildProcess>((dir / "mivex.exe").string(), std::vector<std::string>{});
    if (!assistant->started()) return platform::kNoWindow;
    return waitForWindow(kDialogTitle, assistant->processId(), 20);
  }

  // A visible top-level window titled `title` of process `process`.
  platform::WindowId findWindow(const std::string& title, std::uint32_t process) {
    for (const platform::ListedWindow& w : desktop.topLevelWindowFacts())
      if (w.facts.title == title && desktop.windowProcessId(w.id) == process && desktop.isVisible(w.id)) return w.id;
    return platform::kNoWindow;
  }

  platform::WindowId waitForWindow(const std::string& title, std::uint32_t process, int seconds) {
    for (int waited = 0; waited < seconds * 10; ++waited) {
      if (const platform::WindowId w = findWindow(title, process); w != platform::kNoWindow) return w;
      pump(100);
    }
    return platform::kNoWindow;
  }

  // Waits, while the decoy window (if any) takes its messages.
  void pump(int ms) {
    if (decoy)
      decoy->pump(ms);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  std::string text(platform::WindowId dialog, int item) {
    return platform::windowText(platform::dialogItem(dialog, item));
  }

  // Whether `condition` holds within `seconds`: the program under test takes a click
  // in its own time, later still on a busy machine.
  bool eventually(const std::function<bool()>& condition, int seconds = 10) {
    return testsupport::pollUntil(condition, std::chrono::seconds(seconds), [this] { pump(100); });
  }

  bool waitForText(platform::WindowId dialog, int item, const std::string& expected, int seconds) {
    for (int waited = 0; waited < seconds * 5; ++waited) {
      if (text(dialog, item) == expected) return true;
      pump(200);
    }
    return false;
  }

  // A left click in the middle of item `item` of `dialog`, as the user makes it.
  void clickItem(platform::WindowId dialog, int item) {
    platform::WindowRect r;
    ASSERT_TRUE(desktop.windowRect(platform::dialogItem(dialog, item), r)) << "no item " << item;
    click(r);
  }

  void click(const platform::WindowRect& r) {
    const platform::ScreenSize size = desktop.screenSize();
    desktop.sendAbsoluteMouseMove(platform::pixelToNormalised((r.left + r.right) / 2, size.width),
                                  platform::pixelToNormalised((r.top + r.bottom) / 2, size.height));
    pump(100);
    desktop.sendMouseButton(platform::MouseButton::Left, true);
    pump(50);
    desktop.sendMouseButton(platform::MouseButton::Left, false);
    pump(200);
  }

  std::filesystem::path dir;
  platform::Win32Desktop desktop;
  // Ended by force, if still running, whichever way the test ends.
  std::unique_ptr<platform::Win32ChildProcess> table;
  std::unique_ptr<platform::Win32ChildProcess> assistant;
  std::unique_ptr<platform::Win32TestWindow> decoy;
};

}  // namespace win32test
