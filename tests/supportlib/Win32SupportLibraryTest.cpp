// libBRDlg.dll under wine, loaded as a program that does not link it loads it: its
// four entry points are exported by their plain names, and BugReport shows its
// window of class "libBRDlg" titled "Send Bug Report" for as long as the window is
// open, returning once it is closed.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/AbsoluteCoords.h"
#include "platform/Files.h"
#include "platform/win32/LoadedLibrary.h"
#include "platform/win32/Win32Desktop.h"
#include "tests/support/PollUntil.h"

namespace {

using platform::kNoWindow;
using platform::WindowId;
using BugReportEntry = void (*)(const char*, std::uint64_t);

bool waitUntil(const std::function<bool()>& condition, int ms) {
  return testsupport::pollUntil(condition, std::chrono::milliseconds(ms));
}

class Win32SupportLibraryTest : public ::testing::Test {
 protected:
  // The open report window; kNoWindow when none is listed.
  WindowId reportWindow() {
    for (WindowId w : desktop.topLevelWindows())
      if (desktop.windowClass(w) == "libBRDlg" && desktop.windowTitle(w) == "Send Bug Report") return w;
    return kNoWindow;
  }

  // Calls BugReport on a thread of its own, as the main program's window thread
  // calls it, and waits for its window.
  WindowId openReport(BugReportEntry bugReport) {
    caller = std::thread([this, bugReport] {
      bugReport("hlpmenu", 0x1234);
      returned = true;
    });
    WindowId w = kNoWindow;
    waitUntil([&] { return (w = reportWindow()) != kNoWindow; }, 15000);
    return w;
  }

  // The window's own child window of class `className` titled `title`.
  WindowId child(WindowId parent, const std::string& className, const std::string& title) {
    for (WindowId c : desktop.descendants(parent))
      if (desktop.windowClass(c) == className && desktop.windowTitle(c) == title) return c;
    return kNoWindow;
  }

  // A left click in the middle of the window `w`, as the user clicks.
  void click(WindowId w) {
    platform::WindowRect r;
    ASSERT_TRUE(desktop.windowRect(w, r));
    const platform::ScreenSize size = desktop.screenSize();
    desktop.sendAbsoluteMouseMove(platform::pixelToNormalised((r.left + r.right) / 2, size.width),
                                  platform::pixelToNormalised((r.top + r.bottom) / 2, size.height));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    desktop.sendMouseButton(platform::MouseButton::Left, true);
    desktop.sendMouseButton(platform::MouseButton::Left, false);
  }

  void TearDown() override {
    // A call that never returned would hang the test's end: it is left behind.
    if (caller.joinable()) {
      if (returned) caller.join();
      else caller.detach();
    }
  }

  platform::win32::LoadedLibrary library{platform::files::executableFolder() + "/libBRDlg.dll"};
  platform::Win32Desktop desktop;
  std::thread caller;
  std::atomic<bool> returned{false};
};

TEST_F(Win32SupportLibraryTest, ExportsTheFourEntryPoints) {
  ASSERT_TRUE(library.loaded());
  for (const char* name : {"HelpFile", "Forum", "RequestAFeature", "BugReport"})
    EXPECT_NE(library.entry(name), nullptr) << name;
}

TEST_F(Win32SupportLibraryTest, BugReportShowsItsWindowUntilItIsClosed) {
  ASSERT_TRUE(library.loaded());
  auto bugReport = reinterpret_cast<BugReportEntry>(library.entry("BugReport"));
  ASSERT_NE(bugReport, nullptr);
  ASSERT_EQ(reportWindow(), kNoWindow);
  const WindowId w = openReport(bugReport);
  ASSERT_NE(w, kNoWindow) << "no window of class libBRDlg titled \"Send Bug Report\"";
  EXPECT_TRUE(desktop.isVisible(w));
  // The window is modal: the call waits for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(returned);
  EXPECT_EQ(reportWindow(), w);
  ASSERT_TRUE(platform::win32::requestClose(w));
  EXPECT_TRUE(waitUntil([&] { return returned.load(); }, 10000)) << "BugReport did not return after its window closed";
  EXPECT_FALSE(desktop.windowExists(w));
}

TEST_F(Win32SupportLibraryTest, EscapeClosesTheWindowAsCancelDoes) {
  ASSERT_TRUE(library.loaded());
  auto bugReport = reinterpret_cast<BugReportEntry>(library.entry("BugReport"));
  ASSERT_NE(bugReport, nullptr);
  const WindowId w = openReport(bugReport);
  ASSERT_NE(w, kNoWindow);
  ASSERT_TRUE(waitUntil([&] { return desktop.foregroundWindow() == w; }, 5000)) << "the window did not take the focus";
  desktop.sendKey(platform::Key::Escape, true);
  desktop.sendKey(platform::Key::Escape, false);
  EXPECT_TRUE(waitUntil([&] { return returned.load(); }, 10000)) << "Escape did not close the window";
  EXPECT_EQ(reportWindow(), kNoWindow);
}

TEST_F(Win32SupportLibraryTest, SaveAsksForAFolderAndCancellingItKeepsTheReportOpen) {
  ASSERT_TRUE(library.loaded());
  auto bugReport = reinterpret_cast<BugReportEntry>(library.entry("BugReport"));
  ASSERT_NE(bugReport, nullptr);
  const WindowId w = openReport(bugReport);
  ASSERT_NE(w, kNoWindow);
  const WindowId save = child(w, "Button", "Save...");
  ASSERT_NE(save, kNoWindow) << "no Save... button";
  ASSERT_NE(child(w, "Edit", ""), kNoWindow) << "no text box for the report";
  click(save);
  // The shell's folder dialog, a dialog-class window of this process.
  WindowId picker = kNoWindow;
  waitUntil(
      [&] {
        for (WindowId t : desktop.topLevelWindows())
          if (desktop.windowClass(t) == "#32770" && desktop.isVisible(t) &&
              desktop.windowProcessId(t) == desktop.windowProcessId(w))
            picker = t;
        return picker != kNoWindow;
      },
      10000);
  ASSERT_NE(picker, kNoWindow) << "Save opened no folder dialog";
  ASSERT_TRUE(platform::win32::requestClose(picker));
  ASSERT_TRUE(waitUntil([&] { return !desktop.windowExists(picker); }, 5000));
  // Nothing was chosen: the report stays open for another try.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(returned);
  EXPECT_EQ(reportWindow(), w);
  ASSERT_TRUE(platform::win32::requestClose(w));
  EXPECT_TRUE(waitUntil([&] { return returned.load(); }, 10000));
}

}  // namespace
