// fcsim for Windows: the stand-in FreeCell table in a Win32 window titled
// "FreeCell Table" (class "fcsim"), as the Linux program shows it; with --frame it
// draws one page into a PNG file without any window.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/win32/Win32ContentWindow.h"
#include "sim/fcsim/Start.h"
#include "sim/game/Screens.h"
#include "sim/host/Hosting.h"
#include "sim/render/Layout.h"

int main(int argc, char** argv) {
  sim::Options options;
  if (const auto done = sim::startWithoutWindow(argc, argv, options)) return *done;

  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  auto milliseconds = [started] {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());
  };
  sim::TableContent table(options, milliseconds);
  table.session().open(sim::screenFromName(options.start).value_or(sim::Screen::Welcome), 0);
  platform::Win32ContentWindow window(
      {sim::kTableWindowClass, sim::kTableWindowTitle, sim::kPageWidth, sim::kPageHeight, options.resizable}, table);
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
  if (!table.lastError().empty()) std::fprintf(stderr, "fcsim: %s\n", table.lastError().c_str());
  return 0;
}
