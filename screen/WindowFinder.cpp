/*
 * Chooses the game window among the desktop's top-level windows and answers related questions
 * about child windows, ancestors and screen positions. FindGameWindow first tries the window
 * remembered in the state; if that is unusable, it takes the first listed window that passes
 * isCandidate and is neither the program's own nor the desktop. When an origin is set, that window
 * must also be the remembered one or be found on the screen at the origin point. The state carries
 * the remembered window from one call to the next, so the result of a call can depend on the one
 * before.
 */
#include "screen/WindowFinder.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace screen {

using platform::Desktop;
using platform::WindowId;
using platform::kNoWindow;

// Each entry is a fragment looked for anywhere in the class name, with case respected, so
// "tooltips_class" also rules out "tooltips_class32". Keep the array size equal to the number of
// entries: a spare slot would be a null pointer, which isCandidate hands to find.
const std::array<const char*, 40> windowSkipClasses = {
    "ThumbnailClass", "Button", "Shell_TrayWnd", "Progman", "SysListView32",
    "SHELLDLL_DefView", "SysHeader", "CabinetWClass", "Desktop User Picture", "DV2ControlHost",
    "SideBar", "tooltips_class", "WorkerW", "Internet Explorer_Hidden", "ComboLBox",
    "ThumbnailStackClass", "#32770", "libBRDlg", "TCallMonitorForm", "HwndWrapper",
    "WindowsForms", "ACMON", "CorvelMivexMain", "ROCKETDOCK", "wndclass NumLock OSD",
    "BasicWindow", "TStarForm", "RfFloatingBar", "TForm1", "Afx:0000000000400000:0",
    "CompatWindowDesktop", "StartMenuSearchPane", "MagnifierWindow", "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass", "OSKMainClass", "CisMainWizard", "OtakuSoftware", "Qt5QWindow",
};

namespace {

// Titles and class names are read into fixed buffers; longer texts are cut.
constexpr std::size_t kTitleChars = 249;
constexpr std::size_t kClassChars = 99;
constexpr std::size_t kChildClassChars = 16767;
// Both limits are exclusive: a window 450 wide is rejected and one 451 wide passes.
constexpr int kMinWidthExclusive = 450;
constexpr int kMinHeightExclusive = 400;

bool containsText(const std::string& text, const std::string& fragment, bool caseSensitive) {
  if (caseSensitive) return text.find(fragment) != std::string::npos;
  const auto equalNoCase = [](char a, char b) {
    // tolower is undefined for negative values other than EOF, and a plain char can be negative
    // for bytes above 127, hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), fragment.begin(), fragment.end(), equalNoCase) !=
         text.end();
}

// The tests on facts already read come first, so the desktop is asked for a rectangle only when a
// window has passed all of them.
bool isCandidate(Desktop& desktop, WindowId w, const platform::WindowFacts& facts) {
  if (!facts.visible) return false;
  if (facts.minimized) return false;
  const std::string title = facts.title.substr(0, kTitleChars);
  if (title.empty()) return false;
  const std::string cls = facts.windowClass.substr(0, kClassChars);
  for (const char* skip : windowSkipClasses) {
    if (cls.find(skip) != std::string::npos) return false;
  }
  if (title.find("Microsoft Store") != std::string::npos) return false;
  platform::WindowRect r;
  if (!desktop.windowRect(w, r)) return false;
  return r.width() > kMinWidthExclusive && r.height() > kMinHeightExclusive;
}

// The title, class and size filters of isCandidate are not applied here: a remembered window stays
// usable after shrinking below the minimum size, for example.
bool rememberedStillUsable(Desktop& desktop, WindowId w, std::string& windowClass) {
  if (w == kNoWindow) return false;
  platform::WindowFacts facts = desktop.windowFacts({w}).front();
  // Written even when the answer is false, so the caller passes a scratch string and copies it to
  // the state only on success.
  windowClass = std::move(facts.windowClass);
  return facts.exists && facts.visible && !facts.minimized && w != desktop.desktopWindow();
}

// The candidates with the class each was listed with.
std::vector<platform::ListedWindow> candidateWindows(Desktop& desktop) {
  std::vector<platform::ListedWindow> candidates;
  for (platform::ListedWindow& listed : desktop.topLevelWindowFacts()) {
    if (isCandidate(desktop, listed.id, listed.facts)) candidates.push_back(std::move(listed));
  }
  return candidates;
}

}  // namespace

bool isOwnWindow(const GameWindowState& state, const platform::ListedWindow& listed) {
  // The checks against kNoWindow here and 0 below keep an unset own window or process from
  // matching a listing that has the same empty value.
  if (listed.id != kNoWindow && listed.id == state.ownWindow) return true;
  return state.ownProcess != 0 && listed.facts.processId == state.ownProcess;
}

// Appends without clearing, and the result is the length of the whole list: with two entries
// already present and three candidates it returns 5.
int enumerateCandidateWindows(Desktop& desktop, std::vector<WindowId>& list) {
  for (const platform::ListedWindow& listed : candidateWindows(desktop)) list.push_back(listed.id);
  return static_cast<int>(list.size());
}

bool FindGameWindow(Desktop& desktop, GameWindowState& state) {
  // The result is cleared first so that a failed search leaves no stale window behind. The
  // remembered window is kept, since it is tried next.
  state.gameWindow = kNoWindow;
  state.gameWindowClass.clear();
  std::string rememberedClass;
  if (rememberedStillUsable(desktop, state.rememberedGameWindow, rememberedClass)) {
    state.gameWindow = state.rememberedGameWindow;
    state.gameWindowClass = std::move(rememberedClass);
    return true;
  }
  const WindowId desktopWindow = desktop.desktopWindow();
  // (0, 0) stands for "no origin". The first eligible candidate is then accepted without a
  // position check, and the remembered window is left as it was.
  const bool originSet = state.originX != 0 || state.originY != 0;
  for (const platform::ListedWindow& candidate : candidateWindows(desktop)) {
    const WindowId w = candidate.id;
    if (isOwnWindow(state, candidate) || w == desktopWindow) continue;
    state.gameWindow = w;
    state.gameWindowClass = candidate.facts.windowClass;
    // The candidate is confirmed by looking up which window lies at the origin point on the
    // screen. That may be a child, so its top-level ancestor is compared. If another window covers
    // the point, the candidate is not confirmed.
    if (originSet && state.rememberedGameWindow == kNoWindow) {
      const platform::ScreenPoint p = windowToScreen(desktop, w, state.originX, state.originY);
      if (topLevelAncestor(desktop, desktop.windowAt(p)) == w) state.rememberedGameWindow = w;
    }
    // Reached with a mismatch when the check above failed or when an unusable window was still
    // remembered. Forgetting it lets the next call run the origin check, which needs an empty
    // remembered window.
    if (originSet && state.rememberedGameWindow != state.gameWindow) {
      state.rememberedGameWindow = kNoWindow;
      state.gameWindow = kNoWindow;
      state.gameWindowClass.clear();
      return false;
    }
    // Only the first eligible candidate is examined; later ones are not tried, whether it is
    // accepted here or refused above.
    break;
  }
  return state.gameWindow != kNoWindow;
}

WindowId findChildWindowByClass(Desktop& desktop, WindowId parent,
                                const std::vector<std::string>& include,
                                const std::vector<std::string>& exclude, bool caseSensitive) {
  for (WindowId child : desktop.descendants(parent)) {
    const std::string cls = desktop.windowClass(child).substr(0, kChildClassChars);
    if (cls.empty()) continue;
    const auto has = [&](const std::string& f) { return containsText(cls, f, caseSensitive); };
    // All `include` fragments must occur and no `exclude` fragment may. An empty `include` accepts
    // any non-empty class, and an empty `exclude` rejects none; the first match in the desktop's
    // order wins.
    if (!std::all_of(include.begin(), include.end(), has)) continue;
    if (std::any_of(exclude.begin(), exclude.end(), has)) continue;
    return child;
  }
  return kNoWindow;
}

WindowId topLevelAncestor(Desktop& desktop, WindowId w) {
  if (w == kNoWindow) return kNoWindow;
  const WindowId desktopWindow = desktop.desktopWindow();
  // A broken parent chain (a cycle) must not hang the program: the chain of a real
  // window is short, so stop after a generous number of steps.
  for (int steps = 0; steps < 1000; ++steps) {
    const WindowId parent = desktop.parentOf(w);
    // The desktop window counts as no parent, so the answer is the window directly below it, which
    // is `w` itself when it is already top-level.
    if (parent == kNoWindow || parent == desktopWindow) return w;
    w = parent;
  }
  return w;
}

bool windowToScreen(Desktop& desktop, WindowId w, int x, int y, platform::ScreenPoint& out) {
  platform::WindowRect r;
  if (!desktop.windowRect(w, r)) return false;
  out = platform::ScreenPoint{r.left + x, r.top + y};
  return true;
}

platform::ScreenPoint windowToScreen(Desktop& desktop, WindowId w, int x, int y) {
  // Starts as the unshifted input because the call below leaves it alone when the window is gone:
  // x 5 in a window at left 100 gives 105, but 5 without a window. Callers that must tell the two
  // apart need the form that returns bool.
  platform::ScreenPoint p{x, y};
  windowToScreen(desktop, w, x, y, p);
  return p;
}

}  // namespace screen
