// Locating the game: the game window, the browser's size and zoom, the anchor
// that fixes the game-area origin, and the screen state.

#include <array>
#include <string>

#include "gamescreen/BrowserFit.h"
#include "gamescreen/GameScreen.h"
#include "input/Mouse.h"
#include "screen/Capture.h"
#include "screen/ImageSearch.h"

namespace gamescreen {

namespace {

// Browser frame classes that take Ctrl+0 as "page zoom 100 %": the Windows
// browsers' frames, then the X11 browsers' classes.
constexpr std::array<const char*, 11> kZoomResetClasses = {
    "IEFrame",  "Chrome_WidgetWin_1", "MozillaWindowClass", "Chromium",
    "chromium", "Google-chrome",      "firefox",            "Firefox",
    "firefox-esr", "Microsoft-edge",  "Brave-browser"};
constexpr std::size_t kFirstX11BrowserClass = 3;
constexpr const char* kResizableBrowserClass = "Chrome_WidgetWin_1";
constexpr const char* kPageAreaClass = "Chrome_RenderWidgetHostHWND";
constexpr std::uint32_t kZoomResetDelayMs = 3000;
constexpr std::size_t kClassNameLimit = 100;

constexpr int kHomeIconTemplate = 988;
// Where the game's page draws the home icon's centre.
constexpr Point kHomeIconOnPage{831, 110};

struct Anchor {
  int templateId;
  int tolerance;
  int percentage;  // 0: exact match
  int state;
  bool inCycle1;   // top-left quarter
  bool inCycle3;   // bottom-left quarter
  Point onPage;    // where the game's page draws the anchor's centre
};

// Tried in this order; the first found wins. Cycle 7 (around the last anchor)
// tries them all.
constexpr std::array<Anchor, 5> kAnchors = {{
    {214, 20, 5, kStateReady, false, true, {120, 460}},
    {209, 35, 0, kStateScore, true, false, {150, 90}},
    {206, 35, 10, kStateWon, true, false, {150, 90}},
    {204, 45, 10, kStateWelcome, true, false, {150, 90}},
    {157, 45, 10, kStateTable, true, false, {180, 120}},
}};

bool contains(const std::string& text, const char* fragment) {
  return text.find(fragment) != std::string::npos;
}

// Where the page draws the anchor of a screen state; (-1, -1) for none.
Point anchorOnPage(int state) {
  for (const Anchor& a : kAnchors)
    if (a.state == state) return a.onPage;
  return {-1, -1};
}

bool isX11Browser(const std::string& className) {
  for (std::size_t i = kFirstX11BrowserClass; i < kZoomResetClasses.size(); ++i)
    if (contains(className, kZoomResetClasses[i])) return true;
  return false;
}

// One template search with its colour tolerance, which is set back to 0 after.
bool searchWithTolerance(platform::Desktop& desktop, platform::WindowId w, int templateId,
                         int tolerance, int percentage, Point& out, int left, int top, int right,
                         int bottom) {
  screen::colourTolerance = tolerance;
  const bool found =
      percentage == 0
          ? screen::findTemplate(desktop, w, templateId, out, left, top, right, bottom)
          : screen::findTemplateTolerant(desktop, w, templateId, out, left, top, right, bottom,
                                         percentage);
  screen::colourTolerance = 0;
  return found;
}

}  // namespace

bool GameScreen::SizeBrowser() {
  const platform::WindowId w = win_.gameWindow;
  const std::string className = win_.gameWindowClass.substr(0, kClassNameLimit);
  if (zoomResetPending_ && desktop_.foregroundWindow() == w &&
      static_cast<std::uint32_t>(desktop_.tickCount() - zoomResetTime_) >= kZoomResetDelayMs) {
    zoomResetPending_ = false;
    for (const char* browserClass : kZoomResetClasses) {
      if (!contains(className, browserClass)) continue;
      desktop_.sendKey(platform::Key::Control, true);
      desktop_.sendKey(platform::Key::Digit0, true);
      desktop_.sendKey(platform::Key::Digit0, false);
      desktop_.sendKey(platform::Key::Control, false);
      break;
    }
    return false;
  }
  platform::WindowRect outer{};
  platform::WindowRect area{};
  if (homeIconSeen_ && contains(className, kResizableBrowserClass)) {
    const platform::WindowId page =
        screen::findChildWindowByClass(desktop_, w, {kPageAreaClass}, {}, false);
    if (page == platform::kNoWindow) return false;
    resizedBrowser_ = w;
    if (!desktop_.windowRect(w, outer) || !desktop_.windowRect(page, area)) return false;
  } else if (isX11Browser(className)) {
    // No page-area window: the page is where the home icon, or else the anchor of
    // the screen located last, lies in the window.
    const Point* seen = homeIconSeen_ ? &homeIconPoint_ : areaLocated_ ? &anchorPoint_ : nullptr;
    const Point onPage = homeIconSeen_ ? kHomeIconOnPage : anchorOnPage(screenState_);
    if (seen == nullptr || onPage.x < 0 || !desktop_.windowRect(w, outer) ||
        !pageAreaFromContent(outer.width(), outer.height(), *seen, onPage, area))
      return false;
    resizedBrowser_ = w;
  } else {
    return false;
  }
  const auto size = browserSizeForPage(outer, area);
  if (!size) return false;
  desktop_.resizeWindow(w, size->width, size->height);
  return true;
}

bool GameScreen::SearchAnchors(int left, int top, int right, int bottom) {
  for (const Anchor& a : kAnchors) {
    const bool inThisCycle = searchCycle_ == 7 || (searchCycle_ == 1 && a.inCycle1) ||
                             (searchCycle_ == 3 && a.inCycle3);
    if (!inThisCycle) continue;
    Point found = anchorPoint_;
    if (!searchWithTolerance(desktop_, win_.gameWindow, a.templateId, a.tolerance, a.percentage,
                             found, left, top, right, bottom))
      continue;
    anchorPoint_ = found;
    SetOrigin(found.x, found.y);
    SetElementRects();
    areaLocated_ = true;
    screenState_ = a.state;
    return true;
  }
  return false;
}

bool GameScreen::LocateGame() {
  // Never read or act while the user is dragging.
  if (input::isMouseButtonDown(desktop_)) return areaLocated_;
  otherGame_.clear();

  if (!FindGameWindow()) {
    active_ = nullptr;
    resizedBrowser_ = platform::kNoWindow;
    homeIconSeen_ = false;
    homeIconKnown_ = false;
    SetOrigin(0, 0);
    areaLocated_ = false;
    linkCall(links.resetFailedSolves);
    return false;
  }
  active_ = ProfileFor(win_.gameWindowClass);
  if (active_ != nullptr) return LocateProfiledTable();
  const platform::WindowId w = win_.gameWindow;

  currentWindowRect_ = {};
  const bool windowThere = desktop_.windowRect(w, currentWindowRect_);
  if (currentWindowRect_.width() != lastWindowRect_.width() ||
      currentWindowRect_.height() != lastWindowRect_.height())
    areaLocated_ = false;
  lastWindowRect_ = currentWindowRect_;

  if (w != lastGameWindow_) {
    resizedBrowser_ = platform::kNoWindow;
    homeIconSeen_ = false;
    homeIconKnown_ = false;
    areaLocated_ = false;
    zoomResetPending_ = true;
    zoomResetTime_ = desktop_.tickCount();
  }

  const bool resizeAsked = !linkFlag(links.autoPlayOn) && SizeBrowser();
  lastGameWindow_ = w;

  const int width = currentWindowRect_.width();
  const int height = currentWindowRect_.height();
  if (++searchCycle_ >= 7) searchCycle_ = 1;
  Rect area{};
  if (areaLocated_ && screenState_ != kStateLobby && screenState_ != kStatePage) {
    searchCycle_ = 7;
    area = {anchorPoint_.x - 25, anchorPoint_.y - 25, anchorPoint_.x + 25, anchorPoint_.y + 25};
  } else {
    switch (searchCycle_) {
      case 1: area = {0, 0, width / 2, height / 2}; break;
      case 2: area = {width / 2, 0, width, height / 2}; break;
      case 3: area = {0, height / 2, width / 2, height}; break;
      case 4: area = {width / 2, height / 2, width, height}; break;
      case 5: area = {width / 2 - 30, 0, width / 2 + 30, height}; break;
      default: area = {0, height / 2 - 30, width, height / 2 + 30}; break;
    }
  }

  // The rectangle just read is the one to copy, unless the window was asked to change size.
  if (resizeAsked)
    screen::snapshotGameWindow(desktop_, w, screen::gameWindowSnapshot);
  else
    screen::snapshotWindowRect(desktop_, windowThere ? &currentWindowRect_ : nullptr, screen::gameWindowSnapshot);

  Point icon = homeIconPoint_;
  homeIconSeen_ = searchWithTolerance(desktop_, w, kHomeIconTemplate, 45, 15, icon, width - 60, 70,
                                      width, 375);
  if (homeIconSeen_) {
    homeIconPoint_ = icon;
    homeIconKnown_ = true;
  }

  if (SearchAnchors(area.left, area.top, area.right, area.bottom)) return true;

  linkCall(links.resetFailedSolves);
  // A browser sized from its anchor alone (on X11) may never have shown the home
  // icon: with no icon point there is no game area to report.
  if (resizedBrowser_ != platform::kNoWindow && homeIconKnown_ && desktop_.windowExists(resizedBrowser_)) {
    SetOrigin(homeIconPoint_.x, homeIconPoint_.y);
    SetElementRects();
    areaLocated_ = true;
    screenState_ = homeIconSeen_ ? kStateLobby : kStatePage;
    return true;
  }
  SetOrigin(0, 0);
  areaLocated_ = false;
  return false;
}

bool GameScreen::GameAreaOnScreen(platform::WindowRect& out) {
  if (!IsGameAreaKnown()) return false;
  if (active_ != nullptr) {
    platform::WindowRect window;
    if (!desktop_.windowRect(win_.gameWindow, window)) return false;
    out = {window.left + tableRect_.left, window.top + tableRect_.top, window.left + tableRect_.right + 1,
           window.top + tableRect_.bottom + 1};
    return true;
  }
  const bool byHomeIcon = screenState_ == kStateLobby || screenState_ == kStatePage;
  const Point onPage = byHomeIcon ? kHomeIconOnPage : anchorOnPage(screenState_);
  if (onPage.x < 0) return false;
  platform::WindowRect window;
  if (!desktop_.windowRect(win_.gameWindow, window)) return false;
  const int left = window.left + win_.originX - onPage.x;
  const int top = window.top + win_.originY - onPage.y;
  out = {left, top, left + kPageWidth, top + kPageHeight};
  return true;
}

bool GameScreen::CoveredByOwnWindow(const std::vector<screen::KnownOwnWindow>& known) {
  platform::WindowRect area;
  return GameAreaOnScreen(area) && screen::ownWindowCovers(desktop_, win_, area, known);
}

}  // namespace gamescreen
