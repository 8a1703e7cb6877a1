#pragma once
// Helpers of the tests that run the stand-in table as a web page in Debian's
// Chromium on the test's own X display: the table server, the browser with a
// private profile, screenshots, and finding the page's exact pixels on the screen.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PixelView.h"
#include "screen/Geometry.h"
#include "tests/support/ChildProcess.h"

namespace browsertest {

namespace fs = std::filesystem;

// A folder of its own for one test, removed at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

fs::path binary(const std::string& name);

// A TCP port of the loopback address that was free a moment ago.
int freeLoopbackPort();

// fcsim --serve on a free port with the given options; waits until it answers.
class TableServer {
 public:
  explicit TableServer(const std::vector<std::string>& options);
  bool ready() const { return ready_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  testsupport::ChildProcess& process() { return *process_; }

 private:
  int port_ = 0;
  std::unique_ptr<testsupport::ChildProcess> process_;
  bool ready_ = false;
};

// Debian's Chromium with a private profile showing `url`, its outer window at
// (x, y) with the given size. window() is its X window id once it has appeared.
class Chromium {
 public:
  Chromium(const std::string& url, int x, int y, int width, int height);
  ~Chromium();
  const std::string& window() const { return window_; }
  pid_t pid() const { return pid_; }

 private:
  std::unique_ptr<TempFolder> profile_;
  std::unique_ptr<testsupport::ChildProcess> process_;
  pid_t pid_ = -1;
  std::string window_;
};

// The whole screen now; empty when it could not be taken.
platform::PixelView screenshot();

// Where the top-left corner of an exact copy of `page` lies on `screen`.
std::optional<screen::Point> findPage(const platform::PixelView& screen, const platform::PixelView& page);

// fcsim --frame with the given options, read back.
platform::PixelView renderedFrame(const std::vector<std::string>& options);

// Calls `condition` every half second until it answers true or `seconds` passed.
bool waitFor(int seconds, const std::function<bool()>& condition);

// Outer geometry of an X window as xdotool reports it: x, y, width, height.
struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};
std::optional<WindowGeometry> windowGeometry(const std::string& window);

// The mouse pointer to the screen's bottom-right corner, away from every page.
void parkPointer();

// Seconds of processor time used so far by a process and all its descendants.
double cpuSeconds(pid_t root);

}  // namespace browsertest
