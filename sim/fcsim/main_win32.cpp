// fcsim for Windows: the stand-in FreeCell table in a Win32 window titled
// "FreeCell Table" (class "fcsim"), as the Linux program shows it; with
// --browser-window as the page of a browser-like window, zoomed by --zoom until
// Ctrl+0; with --frame it draws one page into a PNG file without any window.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/virtual/PageZoom.h"
#include "platform/win32/Win32ContentWindow.h"
#include "sim/fcsim/Start.h"
#include "sim/game/Screens.h"
#include "sim/host/Hosting.h"
#include "sim/render/Layout.h"

namespace {
// The browser window's toolbar strip above the page area.
constexpr int kToolbarHeight = 64;
}  // namespace

int main(int argc, char** argv) {
  sim::Options options;
  const sim::WindowModes modes{.browserWindow = true, .serve = false, .movesFile = false};
  if (const auto done = sim::startWithoutWindow(argc, argv, modes, options)) return *done;

  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  auto milliseconds = [started] {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());
  };
  sim::TableContent table(options, milliseconds);
  table.session().open(sim::screenFromName(options.start).value_or(sim::Screen::Welcome), 0);
  // In a browser window the page area opens just large enough for the page at 100 %.
  platform::ZoomedContent page(table, options.zoom);
  platform::Win32ContentWindow::Look look;
  look.className = sim::kTableWindowClass;
  look.title = sim::kTableWindowTitle;
  look.clientWidth = sim::kPageWidth;
  look.clientHeight = sim::kPageHeight;
  look.resizable = options.resizable;
  if (options.browserWindow) {
    look.className = sim::kBrowserWindowClass;
    look.title = sim::kBrowserTitle;
    look.pageClassName = sim::kBrowserPageClass;
    look.toolbarHeight = kToolbarHeight;
  }
  platform::Win32ContentWindow window(look, options.browserWindow ? static_cast<platform::WindowContent&>(page)
                                                                  : static_cast<platform::WindowContent&>(table));
  if (!window.isOpen()) {
    std::fprintf(stderr, "fcsim: the table's window could not be opened\n");
    return 1;
  }
  // After the last of --games deals the last picture still shows for a second.
  std::optional<std::uint32_t> doneAt;
  constexpr std::uint32_t kLastPictureMs = 1000;
  constexpr int kTickMs = 16;  // sliding cards move on about sixty times a second
  window.run(
      [&] {
        if (!table.gamesDone()) return false;
        if (!doneAt) doneAt = milliseconds();
        return milliseconds() - *doneAt >= kLastPictureMs;
      },
      kTickMs);
  // A results file that could not be written fails the run: its reader would
  // otherwise count games that were never recorded.
  if (!table.lastError().empty()) {
    std::fprintf(stderr, "fcsim: %s\n", table.lastError().c_str());
    return 1;
  }
  return 0;
}
