// The watch loop and auto-play of the real main dialog on an X11 display, beside
// the stand-in table (fcsim, started from this executable's folder):
//  - BM_WatchMemory: resident memory of the process after 100 and after 10,000
//    watch ticks at the card table with the default settings (locate, read, look
//    up, repaint), the ticks delivered back to back on a manual clock;
//  - BM_AutoPlayStep: CPU time of this thread for each auto-play step that read
//    the screen (read, look-up, clicks), paced on real time, median and 99th
//    percentile over the steps of a few games.
// Needs a display with a window manager and xdotool. Figures are counters.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayFlags.h"
#include "app/CTavrinDlg.h"
#include "app/LoopRules.h"
#include "engine/Engine.h"
#include "gamescreen/GameScreen.h"
#include "platform/x11/X11Desktop.h"
#include "settings/Settings.h"

namespace {

constexpr int kLocateTicks = 200;

double residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::uint32_t nowMs() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The table and the dialog side by side, the table in front, the dialog's timers
// on a clock the benchmark controls.
class Scene {
 public:
  explicit Scene(const QStringList& tableArgs) {
    table_.start(QCoreApplication::applicationDirPath() + "/fcsim", tableArgs);
    if (!table_.waitForStarted(10000)) {
      error = "fcsim did not start";
      return;
    }
    // Move it left and give it the focus, as a user would click into the game.
    if (QProcess::execute("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^FreeCell Table$",
                                      "windowmove", "10", "30", "windowactivate"}) != 0) {
      error = "the table window did not appear (is xdotool installed?)";
      return;
    }
    app::autoPlayOn = false;
    app::playHintPending = false;
    dialog_ = std::make_unique<CTavrinDlg>(desktop_);
    dialog_->historyFile.clear();  // simulated games are not the user's
    dialog_->timers().UseManualClock([this] { return clock_; });
    dialog_->move(900, 30);
    dialog_->show();
    QCoreApplication::processEvents();
    settings::settingsRecord = settings::SettingsRecord{};  // the defaults, whatever the file said
  }
  ~Scene() {
    if (dialog_ && app::autoPlayOn) dialog_->OnAutoPlay();
    while (engine::solverBusy.load()) QThread::msleep(5);
    dialog_.reset();
    table_.kill();
    table_.waitForFinished(5000);
  }

  // Delivers the next due timer at once (the clock jumps to it); its id.
  int fireNext() {
    int id = 0;
    std::uint32_t inMs = 0;
    if (!dialog_->timers().NextDue(id, inMs)) return -1;
    clock_ += inMs;
    dialog_->timers().FireNext(id);
    QCoreApplication::processEvents();
    return id;
  }
  // Waits in real time until the next timer is due, then delivers it, measuring
  // this thread's CPU time of the delivery in `cpuMs`.
  int fireNextOnTime(double& cpuMs) {
    int id = 0;
    std::uint32_t inMs = 0;
    if (!dialog_->timers().NextDue(id, inMs)) return -1;
    const std::uint32_t due = clock_ + inMs;
    while (static_cast<std::int32_t>(due - nowMs()) > 0) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(1);
    }
    clock_ = nowMs();
    const double before = threadCpuMs();
    dialog_->timers().FireNext(id);
    cpuMs = threadCpuMs() - before;
    QCoreApplication::processEvents();
    return id;
  }
  bool locate() {
    for (int i = 0; i < kLocateTicks && !dialog_->gameScreen().IsGameAreaKnown(); ++i) {
      fireNext();
      QThread::msleep(20);
    }
    return dialog_->gameScreen().IsGameAreaKnown();
  }
  CTavrinDlg& dialog() { return *dialog_; }

  std::string error;

 private:
  platform::X11Desktop desktop_;
  QProcess table_;
  std::unique_ptr<CTavrinDlg> dialog_;
  std::uint32_t clock_ = nowMs();
};

void BM_WatchMemory(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene({"--deal", "1", "--start", "table"});
    if (!scene.error.empty() || !scene.locate()) {
      state.SkipWithError(scene.error.empty() ? "the game area was not found" : scene.error.c_str());
      return;
    }
    long long watchTicks = 0;
    double after100 = 0;
    while (watchTicks < 10000) {
      const int id = scene.fireNext();
      if (id < 0) {
        state.SkipWithError("no timer armed");
        return;
      }
      if (id == app::TIMER_WATCH && ++watchTicks == 100) after100 = residentKiB();
    }
    const double after10000 = residentKiB();
    state.counters["rss_100_KiB"] = after100;
    state.counters["rss_10000_KiB"] = after10000;
    state.counters["growth_KiB"] = after10000 - after100;
    state.counters["table_read"] = scene.dialog().gameScreen().screenState() == gamescreen::kStateTable;
  }
}

void BM_AutoPlayStep(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Scene scene({"--deals", "1-1000", "--start", "table"});
    if (!scene.error.empty() || !scene.locate()) {
      state.SkipWithError(scene.error.empty() ? "the game area was not found" : scene.error.c_str());
      return;
    }
    auto& s = settings::settingsRecord;
    s.PlaySpeed = 1;
    s.AlwaysPlayAgain = true;
    s.PlayTime = 6;  // never stop
    scene.dialog().OnAutoPlay();
    if (!app::autoPlayOn) {
      state.SkipWithError("auto-play did not start");
      return;
    }
    std::vector<double> steps;
    while (static_cast<int>(steps.size()) < wanted) {
      const long long reads = scene.dialog().gameScreen().readsDone();
      double cpuMs = 0;
      const int id = scene.fireNextOnTime(cpuMs);
      if (id < 0 || !app::autoPlayOn) {
        state.SkipWithError("auto-play stopped");
        return;
      }
      if (id == app::TIMER_AUTOPLAY_STEP && scene.dialog().gameScreen().readsDone() > reads) steps.push_back(cpuMs);
    }
    std::sort(steps.begin(), steps.end());
    state.counters["steps"] = static_cast<double>(steps.size());
    state.counters["median_cpu_ms"] = steps[steps.size() / 2];
    state.counters["p99_cpu_ms"] = steps[std::min(steps.size() - 1, steps.size() * 99 / 100)];
    state.counters["max_cpu_ms"] = steps.back();
  }
}

}  // namespace

BENCHMARK(BM_WatchMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AutoPlayStep)->Arg(300)->ArgName("steps")->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  // The dialog lives on the X11 display it reads, as in the program.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
