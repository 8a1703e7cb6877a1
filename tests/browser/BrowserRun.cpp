/*
 * Runs the table program and Chromium as child processes and lets a test see and steer them on the
 * X display. What is on the screen is judged by pixels: a frame rendered by the table program is
 * searched for in a screenshot of the whole display. Windows and the pointer are handled with
 * xdotool through the shell. Nothing here is signalled when it is done, so start-up and page
 * changes are awaited by polling. Failures come back as empty views, empty optionals or false,
 * which the tests must check.
 */
#include "tests/browser/BrowserRun.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/Png.h"

namespace browsertest {

using testsupport::ChildProcess;
using testsupport::commandOutput;

namespace {

// Together with the process id this keeps folder names apart, both within a run and between test
// programs running side by side.
int counter = 0;

// A completed TCP connection to the loopback address is the whole check; no request is sent and no
// reply is read.
bool answersHttp(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

}  // namespace

TempFolder::TempFolder(const std::string& name)
    : path_(fs::temp_directory_path() /
            ("mivex_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter))) {
  // A folder left by an earlier process that had the same id would otherwise bring its old files
  // into this run.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw on a failed removal, which in a destructor
  // would end the program.
  fs::remove_all(path_, ignored);
}

fs::path binary(const std::string& name) { return fs::path(MIVEX_BINARY_DIR) / "bin" / name; }

// Binding to port 0 lets the system choose a free port, and getsockname reads back which one it
// was. The socket is closed again so that the server can bind the port itself. Returns 0 on
// failure.
int freeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

TableServer::TableServer(const std::vector<std::string>& options) : port_(freeLoopbackPort()) {
  std::vector<std::string> args{binary("fcsim").string(), "--serve", std::to_string(port_)};
  args.insert(args.end(), options.begin(), options.end());
  process_ = std::make_unique<ChildProcess>(args);
  // The order matters: without a port or a started process there is nothing to wait for. Inside
  // the wait, running() comes first so that an answer counts only while the server is alive.
  ready_ = port_ > 0 && process_->started() &&
           waitFor(20, [this] { return process_->running() && answersHttp(port_); });
}

Chromium::Chromium(const std::string& url, int x, int y, int width, int height)
    : profile_(std::make_unique<TempFolder>("chromium")) {
  // Chromium's sandbox cannot start as root or in most containers, so it runs
  // without; --test-type keeps the warning bar about that away, which would
  // otherwise lie over the top of the page. The colour profile is sRGB so that the
  // canvas shows the page's exact pixels.
  process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
      "/usr/bin/chromium", "--no-sandbox", "--test-type", "--user-data-dir=" + profile_->path().string(),
      "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--disable-sync",
      "--disable-features=Translate,MediaRouter", "--disable-background-networking",
      "--disable-component-update", "--password-store=basic", "--force-device-scale-factor=1",
      "--force-color-profile=srgb",
      "--window-position=" + std::to_string(x) + "," + std::to_string(y),
      "--window-size=" + std::to_string(width) + "," + std::to_string(height), url},
      testsupport::EndCheck::None);
  // On this path and when the wait below runs out, window_ stays empty, which is how a caller
  // learns that no browser window appeared.
  if (!process_->started()) return;
  pid_ = process_->pid();
  // xdotool's search ends at the first window that vanishes under it, and the
  // browser opens and closes helper windows while it starts: search again and again.
  waitFor(60, [this] {
    window_ = commandOutput("xdotool search --onlyvisible --class Chromium 2>/dev/null | head -n 1");
    return !window_.empty();
  });
}

// Dropping the process here, before the members are destroyed, makes sure that the profile folder
// outlives it whatever the order of the members.
Chromium::~Chromium() { process_.reset(); }

platform::PixelView screenshot() {
  TempFolder dir("shot");
  const fs::path file = dir.path() / "screen.png";
  platform::PixelView view;
  commandOutput("import -window root '" + file.string() + "' 2>/dev/null");
  // A failed capture becomes an empty view, in which findPage finds nothing, so a polling caller
  // simply tries again.
  if (!platform::readPngFile(file.string(), view)) view.reset(0, 0);
  return view;
}

// Returns the top-left corner of the first exact match, going row by row from the top. One
// differing byte rules a place out, so a zoomed, covered or partly hidden page is not found.
std::optional<screen::Point> findPage(const platform::PixelView& screen, const platform::PixelView& page) {
  const int w = page.width();
  const int h = page.height();
  if (page.empty() || screen.width() < w || screen.height() < h) return std::nullopt;
  // Pixels are three bytes each, here and in the offsets below.
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
  // The page's top row is checked first at every place; the rest only where it fits.
  for (int y = 0; y + h <= screen.height(); ++y) {
    const std::uint8_t* screenRow = screen.row(y);
    // The bound includes the last place that fits: a page 848 wide on a screen 1280 wide is tried
    // at x from 0 to 432.
    for (int x = 0; x + w <= screen.width(); ++x) {
      if (std::memcmp(screenRow + static_cast<std::size_t>(x) * 3, page.row(0), rowBytes) != 0) continue;
      bool all = true;
      for (int r = 1; r < h && all; ++r)
        all = std::memcmp(screen.row(y + r) + static_cast<std::size_t>(x) * 3, page.row(r), rowBytes) == 0;
      if (all) return screen::Point{x, y};
    }
  }
  return std::nullopt;
}

platform::PixelView renderedFrame(const std::vector<std::string>& options) {
  TempFolder dir("frame");
  const fs::path file = dir.path() / "frame.png";
  std::string command = "'" + binary("fcsim").string() + "' --frame '" + file.string() + "'";
  // The quotes keep each option one word for the shell, so an option must not contain a single
  // quote itself.
  for (const auto& o : options) command += " '" + o + "'";
  commandOutput(command);
  platform::PixelView view;
  if (!platform::readPngFile(file.string(), view)) view.reset(0, 0);
  return view;
}

// The condition is tested before the deadline, so it runs at least once even with 0 seconds, and
// once more after the last sleep. A call can therefore outlast its limit by about half a second
// plus the time the condition takes.
bool waitFor(int seconds, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
}

std::optional<WindowGeometry> windowGeometry(const std::string& window) {
  // --shell prints X=, Y=, WIDTH=, HEIGHT= lines.
  std::istringstream out(commandOutput("xdotool getwindowgeometry --shell " + window + " 2>/dev/null"));
  std::map<std::string, int> values;
  std::string line;
  while (std::getline(out, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // stoi throws on text that is no number or does not fit; such a line is skipped and the others
    // still count.
    try {
      values[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    } catch (...) {
    }
  }
  if (!values.count("X") || !values.count("Y") || !values.count("WIDTH") || !values.count("HEIGHT"))
    return std::nullopt;
  return WindowGeometry{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

// Moves the pointer to what is the last pixel of a 1280 by 1024 screen, away from the page and its
// hover effects.
void parkPointer() { commandOutput("xdotool mousemove 1279 1023"); }

// The sum covers the processes alive now, as a browser spreads its work over many. The figure is a
// running total, so usage over a period is the difference between two calls.
double cpuSeconds(pid_t root) {
  // Parent of every process, then the sum over root's subtree.
  std::map<pid_t, pid_t> parent;
  std::map<pid_t, double> used;
  const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    // A process can end between the listing and this read; it is then left out.
    if (!std::getline(in, stat)) continue;
    // Fields after the command name, which ends with the last ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    // Skipping the bracket and the space makes f[0] the state and f[1] the parent. A command name
    // may itself hold spaces or brackets, so splitting the whole line would shift the fields.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    std::vector<std::string> f;
    while (fields >> field) f.push_back(field);
    if (f.size() < 13) continue;
    const pid_t pid = std::stoi(name);
    parent[pid] = std::stoi(f[1]);
    used[pid] = (std::stod(f[11]) + std::stod(f[12])) / ticks;  // utime, stime
  }
  double total = 0;
  for (const auto& [pid, seconds] : used) {
    // Climbs from each process towards the top and counts it if root is on the way: with root 100,
    // process 300 whose parent is 200, a child of 100, is added. The climb stops at process 1 or
    // at a parent that was not read.
    for (pid_t p = pid; p > 1; p = parent.count(p) ? parent[p] : 0) {
      if (p == root) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

}  // namespace browsertest
