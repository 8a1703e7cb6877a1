/*
 * Simulates a desktop in memory: a tree of windows with pixel content, a cursor, a clock and a log
 * of the input sent. The methods share one State, which maps ids to windows and keeps the stacking
 * order of the top-level ones. Mouse input is logged, then goes to the window that captured the
 * mouse at a press, or else to the one a hit test finds under the cursor; keys go to the
 * foreground window. Captures are painted afresh from the same tree, so pictures and hit tests
 * agree on what lies in front.
 */
#include "platform/virtual/VirtualDesktop.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "platform/AbsoluteCoords.h"
#include "platform/virtual/PageZoom.h"

namespace platform {

namespace {

constexpr WindowId kDesktopId = 1;
constexpr WindowId kFirstWindowId = 0x1000;
constexpr Colour kDesktopColour = makeColour(0, 96, 128);

// A window in the tree. params.rect is in screen coordinates for a top-level window; for a child
// it counts from the parent's outer corner, not from its client area.
struct Win {
  VirtualDesktop::WindowParams params;
  WindowId parent = kNoWindow;       // kNoWindow for a top-level window
  std::vector<WindowId> children;    // bottom first
  bool browserFrame = false;
  WindowId page = kNoWindow;         // browser frame: its page-area child
  double zoom = kNaturalZoom;        // browser frame: page zoom
  // No real size is negative, so the first sync sees a difference and the content hears its size.
  ScreenSize contentSize{-1, -1};    // last size told to the content
};

// The right and bottom edges are outside, so of two windows that share an edge only one contains a
// point on it: 0..100 holds 99 but not 100.
bool inside(const WindowRect& r, ScreenPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

WindowRect intersect(const WindowRect& a, const WindowRect& b) {
  WindowRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace

struct VirtualDesktop::State {
  ScreenSize screen;
  // Map entries stay put when others are added or erased, so a Win pointer from find() holds until
  // that very window is removed.
  std::map<WindowId, Win> windows;
  // Topmost windows stand before the ordinary ones, which placeOnTop and placeAtBottom maintain.
  // Each id here must also be in windows, because the loops over this list use find() without a
  // null check.
  std::vector<WindowId> zOrder;  // top-level windows, top first
  WindowId nextId = kFirstWindowId;
  WindowId foreground = kNoWindow;

  ScreenPoint cursor;
  bool swapped = false;
  bool buttonDown[3] = {false, false, false};
  bool controlDown = false;
  WindowId captureWindow = kNoWindow;  // receives the mouse while a button is down

  // The press that the next one is compared with to detect a double click. It is not valid at the
  // start, after a double click, or once its window has been removed.
  struct Press {
    MouseButton button = MouseButton::Left;
    WindowId window = kNoWindow;
    ScreenPoint at;
    std::uint32_t time = 0;
    bool valid = false;
  } lastPress;

  bool realClock = false;
  std::uint32_t manualTick = 0;
  std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
  std::function<void()> eventsHook;
  std::function<void(const InputEvent&)> inputHook;
  std::vector<InputEvent> log;

  // Calls the input hook with the latest event when it goes out of scope, that is
  // once the event has been delivered.
  struct AfterInput {
    // The send methods declare this guard first, so its destructor runs last on each of their
    // return paths.
    State& s;
    ~AfterInput() {
      if (!s.inputHook || s.log.empty()) return;
      // A copy, because the hook may clear the log or send more input, which can move the log's
      // storage.
      const InputEvent last = s.log.back();
      const auto hook = s.inputHook;  // the hook may replace itself
      hook(last);
    }
  };

  Win* find(WindowId w) {
    auto it = windows.find(w);
    return it == windows.end() ? nullptr : &it->second;
  }

  // Outer rectangle in screen coordinates.
  WindowRect outer(WindowId w) {
    Win* win = find(w);
    if (win == nullptr) return {};
    WindowRect r = win->params.rect;
    if (win->parent != kNoWindow) {
      // Offsets add up along the chain of parents: a child at (10, 20) in a window at (100, 50)
      // lies at (110, 70) on the screen.
      const WindowRect p = outer(win->parent);
      r = WindowRect{p.left + r.left, p.top + r.top, p.left + r.right, p.top + r.bottom};
    }
    return r;
  }

  WindowRect client(WindowId w) {
    Win* win = find(w);
    if (win == nullptr) return {};
    const WindowRect r = outer(w);
    const Frame& f = win->params.frame;
    WindowRect c{r.left + f.left, r.top + f.top, r.right - f.right, r.bottom - f.bottom};
    // A frame thicker than the window leaves an empty client area: width 10 with borders of 8
    // gives 8..2, which becomes 8..8.
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
  }

  // Climbs the parent links. An id that is not in the map gives kNoWindow, and so does the
  // desktop's own id, which callers therefore handle apart.
  WindowId topLevelOf(WindowId w) {
    Win* win = find(w);
    while (win != nullptr && win->parent != kNoWindow) {
      w = win->parent;
      win = find(w);
    }
    return win == nullptr ? kNoWindow : w;
  }

  // The browser frame whose page `w` is, or kNoWindow.
  Win* browserOfPage(WindowId w) {
    Win* win = find(w);
    if (win == nullptr) return nullptr;
    Win* parent = find(win->parent);
    // Comparing with the page id keeps the zoom to that one child; another child of the same frame
    // stays at natural zoom.
    return parent != nullptr && parent->browserFrame && parent->page == w ? parent : nullptr;
  }

  double zoomOf(WindowId w) {
    Win* browser = browserOfPage(w);
    return browser != nullptr ? browser->zoom : kNaturalZoom;
  }

  // The size the content draws at: the client size divided by the page zoom.
  ScreenSize contentSize(WindowId w) {
    const WindowRect c = client(w);
    // A client area 800 wide at zoom 1.25 makes the content draw 640 wide.
    return zoomedContentSize(c.width(), c.height(), zoomOf(w));
  }

  // Tells the content its size when that changed since it last heard.
  void syncContentSize(WindowId w) {
    Win* win = find(w);
    if (win == nullptr || !win->params.content) return;
    const ScreenSize size = contentSize(w);
    if (size == win->contentSize) return;
    // Stored before the call, so a further sync started from within resized() finds nothing
    // changed and stops.
    win->contentSize = size;
    win->params.content->resized(size.width, size.height);
  }

  // Serves new and already stacked windows alike, since the old place is removed first; w must
  // already be in the map. An ordinary window stops below the topmost ones: with T topmost,
  // raising B in T, A, B gives T, B, A.
  void placeOnTop(WindowId w) {
    zOrder.erase(std::remove(zOrder.begin(), zOrder.end(), w), zOrder.end());
    const bool topmost = find(w)->params.topmost;
    auto pos = zOrder.begin();
    if (!topmost) {
      while (pos != zOrder.end() && find(*pos)->params.topmost) ++pos;
    }
    zOrder.insert(pos, w);
  }

  // The mirror case: a topmost window sinks only to the end of the topmost group. With T and U
  // topmost, lowering T in T, U, A gives U, T, A.
  void placeAtBottom(WindowId w) {
    zOrder.erase(std::remove(zOrder.begin(), zOrder.end(), w), zOrder.end());
    const bool topmost = find(w)->params.topmost;
    auto pos = zOrder.end();
    if (topmost) {
      pos = zOrder.begin();
      while (pos != zOrder.end() && find(*pos)->params.topmost) ++pos;
    }
    zOrder.insert(pos, w);
  }

  // Places the page area inside the frame, below the toolbar and within the borders, in
  // coordinates relative to the frame. It must run after each change of the frame's rectangle; the
  // max calls keep a tiny frame from turning the page's rectangle inside out.
  void layoutBrowser(WindowId frame) {
    Win* f = find(frame);
    Win* page = f == nullptr ? nullptr : find(f->page);
    if (page == nullptr) return;
    const int w = f->params.rect.width();
    const int h = f->params.rect.height();
    page->params.rect = WindowRect{kBrowserBorder, kBrowserToolbarHeight, std::max(kBrowserBorder, w - kBrowserBorder),
                                 std::max(kBrowserToolbarHeight, h - kBrowserBorder)};
  }

  WindowId hitChild(WindowId w, ScreenPoint p) {
    Win* win = find(w);
    // Children are stored bottom first, so walking backwards meets the front one first. The search
    // then goes down into that child alone and ends at the deepest window containing the point.
    for (auto it = win->children.rbegin(); it != win->children.rend(); ++it) {
      Win* child = find(*it);
      if (child == nullptr || !child->params.visible || child->params.minimized) continue;
      if (inside(outer(*it), p)) return hitChild(*it, p);
    }
    return w;
  }

  WindowId hit(ScreenPoint p) {
    for (WindowId w : zOrder) {
      Win* win = find(w);
      // Hidden and minimised windows let the point through to whatever lies behind them.
      if (!win->params.visible || win->params.minimized) continue;
      if (inside(outer(w), p)) return hitChild(w, p);
    }
    return kDesktopId;
  }

  // The window whose content receives mouse input at `w`: itself or the nearest
  // ancestor with content.
  WindowId contentHolder(WindowId w) {
    // w and win move up together, so the id returned matches the window tested. The desktop is not
    // in the map, so a point on it has no holder.
    for (Win* win = find(w); win != nullptr; w = win->parent, win = find(w)) {
      if (win->params.content) return w;
    }
    return kNoWindow;
  }

  // Client point of the content for screen point p (page zoom undone).
  ScreenPoint contentPoint(WindowId w, ScreenPoint p) {
    const WindowRect c = client(w);
    // While the mouse is captured the cursor may lie outside the client area, which gives negative
    // or too large points. With the client's left edge at 110 and zoom 2, screen x 210 becomes 50.
    return zoomedContentPoint(p.x - c.left, p.y - c.top, zoomOf(w));
  }

  // Draws window w and its children into `canvas`, whose pixel (0, 0) is screen
  // point `origin`, within the screen rectangle `clip`.
  void draw(PixelView& canvas, ScreenPoint origin, WindowId w, const WindowRect& clip) {
    Win* win = find(w);
    if (win == nullptr || !win->params.visible || win->params.minimized) return;
    const WindowRect r = intersect(outer(w), clip);
    if (r.width() <= 0 || r.height() <= 0) return;
    canvas.fillRect(r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y,
                    win->params.frameColour);
    const WindowRect c = client(w);
    const WindowRect visibleClient = intersect(c, clip);
    if (visibleClient.width() > 0 && visibleClient.height() > 0) {
      if (win->params.content) {
        // Must come before the view is made, because the view takes its size from contentSize.
        syncContentSize(w);
        PixelView view(win->contentSize.width, win->contentSize.height);
        win->params.content->paint(view);
        if (view.width() != c.width() || view.height() != c.height()) view = scaledNearest(view, c.width(), c.height());
        // The whole content is painted and only the visible part copied. crop takes inclusive
        // ends, hence the - 1.
        const PixelView part = view.crop(visibleClient.left - c.left, visibleClient.top - c.top,
                                         visibleClient.right - c.left - 1, visibleClient.bottom - c.top - 1);
        canvas.blit(part, visibleClient.left - origin.x, visibleClient.top - origin.y);
      } else {
        canvas.fillRect(visibleClient.left - origin.x, visibleClient.top - origin.y,
                        visibleClient.right - origin.x, visibleClient.bottom - origin.y, win->params.background);
      }
    }
    // Children are clipped to the visible part of this window, so they cannot paint outside it;
    // going from bottom to top lets the front ones cover the others.
    for (WindowId child : win->children) draw(canvas, origin, child, r);
  }

  // The screen rectangle `area` as composed now; parts off the screen are black.
  PixelView compose(const WindowRect& area) {
    PixelView canvas(area.width(), area.height());
    const ScreenPoint origin{area.left, area.top};
    // The canvas starts black and only its on-screen part gets the desktop colour. An area from x
    // = -10 to 90 keeps ten black columns on the left.
    const WindowRect onScreen = intersect(area, WindowRect{0, 0, screen.width, screen.height});
    canvas.fillRect(onScreen.left - origin.x, onScreen.top - origin.y, onScreen.right - origin.x,
                    onScreen.bottom - origin.y, kDesktopColour);
    for (auto it = zOrder.rbegin(); it != zOrder.rend(); ++it) draw(canvas, origin, *it, onScreen);
    return canvas;
  }

  // Stamps the event with the cursor and time as they are now, so a move has to update the cursor
  // before calling this. It runs ahead of delivery, so the log keeps events in the order they were
  // sent.
  void record(InputEvent e) {
    e.at = cursor;
    e.time = tick();
    log.push_back(e);
  }

  // manualTick is the whole time on the manual clock and the starting value on the real one, to
  // which the milliseconds since realStart are added.
  std::uint32_t tick() {
    if (!realClock) return manualTick;
    const auto elapsed = std::chrono::steady_clock::now() - realStart;
    return manualTick + static_cast<std::uint32_t>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }

  // Removes a window after its descendants and clears the foreground, capture and last press that
  // name it, so later input does not go to a window that is gone. The links from zOrder and the
  // parent are the caller's to remove first.
  void removeTree(WindowId w) {
    Win* win = find(w);
    if (win == nullptr) return;
    const std::vector<WindowId> children = win->children;
    for (WindowId c : children) removeTree(c);
    windows.erase(w);
    if (foreground == w) foreground = kNoWindow;
    if (captureWindow == w) captureWindow = kNoWindow;
    if (lastPress.window == w) lastPress.valid = false;
  }
};

VirtualDesktop::VirtualDesktop(int screenWidth, int screenHeight) : s_(std::make_unique<State>()) {
  // At least one pixel each way, so that clamping the cursor to 0..size - 1 has a valid range.
  s_->screen = ScreenSize{std::max(1, screenWidth), std::max(1, screenHeight)};
}

VirtualDesktop::~VirtualDesktop() = default;

WindowId VirtualDesktop::createWindow(const WindowParams& params) {
  const WindowId id = s_->nextId++;
  Win win;
  win.params = params;
  s_->windows[id] = std::move(win);
  // The window must be in the map by now, because placeOnTop looks up its topmost flag.
  s_->placeOnTop(id);
  // Topmost windows do not take the foreground, so adding the tooltip or the taskbar leaves
  // keyboard input where it was.
  if (params.visible && !params.minimized && !params.topmost) s_->foreground = id;
  return id;
}

WindowId VirtualDesktop::createChild(WindowId parent, const WindowParams& params) {
  Win* p = s_->find(parent);
  if (p == nullptr) return kNoWindow;
  const WindowId id = s_->nextId++;
  // Added last, which puts the new child in front of its siblings. Children never enter zOrder;
  // they stack within their parent.
  p->children.push_back(id);
  Win win;
  win.params = params;
  win.params.owner = kNoWindow;
  win.parent = parent;
  s_->windows[id] = std::move(win);
  return id;
}

void VirtualDesktop::destroyWindow(WindowId w) {
  Win* win = s_->find(w);
  if (win == nullptr) return;
  if (Win* parent = s_->find(win->parent)) {
    parent->children.erase(std::remove(parent->children.begin(), parent->children.end(), w),
                           parent->children.end());
    // Without this the frame would go on naming a page that no longer exists.
    if (parent->page == w) parent->page = kNoWindow;
  }
  s_->zOrder.erase(std::remove(s_->zOrder.begin(), s_->zOrder.end(), w), s_->zOrder.end());
  s_->removeTree(w);
}

void VirtualDesktop::setVisible(WindowId w, bool visible) {
  if (Win* win = s_->find(w)) win->params.visible = visible;
}

void VirtualDesktop::setMinimized(WindowId w, bool minimized) {
  if (Win* win = s_->find(w)) win->params.minimized = minimized;
}

void VirtualDesktop::setTitle(WindowId w, const std::string& title) {
  if (Win* win = s_->find(w)) win->params.title = title;
}

// Content is not told of a new size here; it hears of it at the next paint, mouse move or press,
// when the size is synced.
void VirtualDesktop::moveWindow(WindowId w, const WindowRect& rect) {
  Win* win = s_->find(w);
  if (win == nullptr) return;
  win->params.rect = rect;
  if (win->browserFrame) s_->layoutBrowser(w);
}

// Changes the stacking only; unlike setForegroundWindow it leaves the foreground window as it is.
void VirtualDesktop::raiseWindow(WindowId w) {
  Win* win = s_->find(w);
  if (win == nullptr) return;
  if (win->parent == kNoWindow) {
    s_->placeOnTop(w);
  } else {
    auto& siblings = s_->find(win->parent)->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    siblings.push_back(w);
  }
}

void VirtualDesktop::lowerWindow(WindowId w) {
  Win* win = s_->find(w);
  if (win == nullptr) return;
  if (win->parent == kNoWindow) {
    s_->placeAtBottom(w);
  } else {
    auto& siblings = s_->find(win->parent)->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    // The first child is the bottom one.
    siblings.insert(siblings.begin(), w);
  }
}

WindowRect VirtualDesktop::clientRect(WindowId w) { return s_->client(w); }

VirtualDesktop::Browser VirtualDesktop::createBrowser(const WindowRect& outer, const std::string& title,
                                                      std::shared_ptr<WindowContent> page, double zoom) {
  WindowParams frame;
  frame.className = "Chrome_WidgetWin_1";
  frame.title = title;
  frame.rect = outer;
  frame.frame = Frame{kBrowserBorder, kBrowserToolbarHeight, kBrowserBorder, kBrowserBorder};
  frame.frameColour = makeColour(222, 225, 230);
  Browser b;
  b.frame = createWindow(frame);
  WindowParams area;
  area.className = "Chrome_RenderWidgetHostHWND";
  area.title = "";
  area.content = std::move(page);
  b.page = createChild(b.frame, area);
  Win* f = s_->find(b.frame);
  f->browserFrame = true;
  f->page = b.page;
  f->zoom = zoom > 0 ? zoom : kNaturalZoom;
  // Needs the browser flag's page link set above, because it finds the page through the frame. The
  // area has no rectangle of its own until this call.
  s_->layoutBrowser(b.frame);
  return b;
}

double VirtualDesktop::pageZoom(WindowId browserFrame) const {
  auto it = s_->windows.find(browserFrame);
  // Expects the frame's id: the zoom is stored there, and the page's own id gives the natural
  // zoom.
  return it == s_->windows.end() ? kNaturalZoom : it->second.zoom;
}

WindowId VirtualDesktop::addTooltipDecoy(int x, int y) {
  WindowParams params;
  params.className = "tooltips_class32";
  params.title = "Tool tip";
  // Large enough to pass the size rule, so only its class keeps it out.
  params.rect = WindowRect{x, y, x + 500, y + 420};
  params.topmost = true;
  params.background = makeColour(255, 255, 225);
  return createWindow(params);
}

WindowId VirtualDesktop::addTaskbarDecoy() {
  WindowParams params;
  params.className = "Shell_TrayWnd";
  params.title = "Taskbar";
  // A strip 40 pixels high along the bottom edge; on a screen 1080 high it spans 1040..1080.
  params.rect = WindowRect{0, s_->screen.height - 40, s_->screen.width, s_->screen.height};
  params.topmost = true;
  params.background = makeColour(32, 32, 40);
  return createWindow(params);
}

WindowId VirtualDesktop::addSmallWindowDecoy(int x, int y) {
  WindowParams params;
  params.className = "SmallToolWindow";
  params.title = "Notes";
  params.rect = WindowRect{x, y, x + 300, y + 200};
  params.frame = Frame{4, 24, 4, 4};
  params.background = makeColour(250, 250, 240);
  return createWindow(params);
}

void VirtualDesktop::setButtonsSwapped(bool swapped) { s_->swapped = swapped; }

void VirtualDesktop::setCursor(ScreenPoint p) { s_->cursor = p; }

// Changes the reported state without logging an event, telling a window or capturing the mouse. A
// button held this way also keeps a capture alive when another button is released.
void VirtualDesktop::setButtonHeld(MouseButton button, bool down) {
  s_->buttonDown[static_cast<int>(button)] = down;
}

void VirtualDesktop::useRealClock(bool real) {
  if (real == s_->realClock) return;
  // Folds the time so far into manualTick while the old mode still applies, so the clock does not
  // jump: 500 on the manual clock plus 200 ms of real time reads 700 after switching back.
  s_->manualTick = s_->tick();
  s_->realStart = std::chrono::steady_clock::now();
  s_->realClock = real;
}

void VirtualDesktop::setTickCount(std::uint32_t t) {
  s_->manualTick = t;
  // Restarts the real clock's share too, so the tick count reads t at this moment in either mode.
  s_->realStart = std::chrono::steady_clock::now();
}

void VirtualDesktop::advance(std::uint32_t ms) { s_->manualTick += ms; }

void VirtualDesktop::setProcessEventsHook(std::function<void()> hook) { s_->eventsHook = std::move(hook); }

void VirtualDesktop::setInputHook(std::function<void(const InputEvent&)> hook) { s_->inputHook = std::move(hook); }

const std::vector<VirtualDesktop::InputEvent>& VirtualDesktop::inputLog() const { return s_->log; }

void VirtualDesktop::clearInputLog() { s_->log.clear(); }

PixelView VirtualDesktop::composeScreen() {
  return s_->compose(WindowRect{0, 0, s_->screen.width, s_->screen.height});
}

std::vector<WindowId> VirtualDesktop::topLevelWindows() { return s_->zOrder; }

bool VirtualDesktop::windowExists(WindowId w) { return w == kDesktopId || s_->find(w) != nullptr; }

bool VirtualDesktop::isVisible(WindowId w) {
  // Visible means shown by its own flag and its parents'; a minimised window still
  // counts as visible, as on a real desktop.
  if (w == kDesktopId) return true;
  Win* win = s_->find(w);
  if (win == nullptr) return false;
  for (; win != nullptr; win = s_->find(win->parent)) {
    if (!win->params.visible) return false;
  }
  return true;
}

bool VirtualDesktop::isMinimized(WindowId w) {
  // Asks the top-level window, so a child counts as minimised along with the window that holds it.
  Win* win = s_->find(s_->topLevelOf(w));
  return win != nullptr && win->params.minimized;
}

std::string VirtualDesktop::windowClass(WindowId w) {
  if (w == kDesktopId) return "#32769";
  Win* win = s_->find(w);
  return win == nullptr ? std::string() : win->params.className;
}

std::string VirtualDesktop::windowTitle(WindowId w) {
  Win* win = s_->find(w);
  return win == nullptr ? std::string() : win->params.title;
}

bool VirtualDesktop::windowRect(WindowId w, WindowRect& out) {
  if (w == kDesktopId) {
    out = WindowRect{0, 0, s_->screen.width, s_->screen.height};
    return true;
  }
  if (s_->find(w) == nullptr) return false;
  out = s_->outer(w);
  return true;
}

std::uint32_t VirtualDesktop::windowProcessId(WindowId w) {
  Win* win = s_->find(w);
  return win == nullptr ? 0 : win->params.processId;
}

WindowId VirtualDesktop::windowAt(ScreenPoint p) { return s_->hit(p); }

WindowId VirtualDesktop::topLevelWindowAt(ScreenPoint p) {
  const WindowId hit = s_->hit(p);
  // The desktop has no entry to climb from, so topLevelOf would turn it into kNoWindow.
  return hit == kDesktopId ? hit : s_->topLevelOf(hit);
}

WindowId VirtualDesktop::parentOf(WindowId w) {
  Win* win = s_->find(w);
  if (win == nullptr) return kNoWindow;
  // The parent wins over the owner; createChild clears the owner, so the owner is reported for
  // top-level windows.
  return win->parent != kNoWindow ? win->parent : win->params.owner;
}

// Lists each window directly before its own descendants, front ones first. If A is in front of B
// and has children c and d with d in front, the desktop gives A, d, c, B.
std::vector<WindowId> VirtualDesktop::descendants(WindowId w) {
  std::vector<WindowId> out;
  std::vector<WindowId> roots;
  if (w == kDesktopId) {
    roots = s_->zOrder;
  } else if (Win* win = s_->find(w)) {
    roots.assign(win->children.rbegin(), win->children.rend());
  }
  for (WindowId r : roots) {
    out.push_back(r);
    const std::vector<WindowId> below = descendants(r);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

WindowId VirtualDesktop::desktopWindow() { return kDesktopId; }

WindowId VirtualDesktop::foregroundWindow() { return s_->foreground; }

bool VirtualDesktop::setForegroundWindow(WindowId w) {
  // A child's id brings its whole top-level window forward.
  const WindowId top = s_->topLevelOf(w);
  if (top == kNoWindow) return false;
  s_->foreground = top;
  s_->placeOnTop(top);
  return true;
}

bool VirtualDesktop::resizeWindow(WindowId w, int outerWidth, int outerHeight) {
  Win* win = s_->find(w);
  if (win == nullptr) return false;
  WindowRect r = win->params.rect;
  r.right = r.left + std::max(0, outerWidth);
  r.bottom = r.top + std::max(0, outerHeight);
  // Going through moveWindow lays out a browser's page again; the top-left corner stays and
  // negative sizes count as 0.
  moveWindow(w, r);
  return true;
}

ScreenSize VirtualDesktop::screenSize() { return s_->screen; }

bool VirtualDesktop::captureScreen(int left, int top, int right, int bottom, PixelView& out) {
  out = PixelView().crop(left, top, right, bottom);  // the rectangle's size, or empty when invalid
  if (out.empty()) return false;
  // The arguments are inclusive while compose takes exclusive ends, hence the + 1.
  out = s_->compose(WindowRect{left, top, right + 1, bottom + 1});
  return true;
}

void VirtualDesktop::sendAbsoluteMouseMove(int normalisedX, int normalisedY) {
  const State::AfterInput after{*s_};
  const ScreenSize size = s_->screen;
  // The cursor is held on the screen, but the event logged below keeps the normalised values as
  // they were sent.
  s_->cursor.x = std::clamp(normalisedToPixel(normalisedX, size.width), 0, size.width - 1);
  s_->cursor.y = std::clamp(normalisedToPixel(normalisedY, size.height), 0, size.height - 1);
  InputEvent e;
  e.kind = InputEvent::Kind::Move;
  e.normalisedX = normalisedX;
  e.normalisedY = normalisedY;
  s_->record(e);
  // During a capture the moves stay with the window that took the press, even when the cursor has
  // left it, so a drag can continue outside.
  const WindowId target =
      s_->captureWindow != kNoWindow ? s_->captureWindow : s_->contentHolder(s_->hit(s_->cursor));
  if (Win* win = s_->find(target)) {
    s_->syncContentSize(target);
    const ScreenPoint c = s_->contentPoint(target, s_->cursor);
    // content is not null here: the target, captured or just found, comes from contentHolder,
    // which returns windows with content.
    win->params.content->mouseMove(c.x, c.y);
  }
}

void VirtualDesktop::sendMouseButton(MouseButton button, bool down) {
  const State::AfterInput after{*s_};
  s_->buttonDown[static_cast<int>(button)] = down;
  InputEvent e;
  e.kind = InputEvent::Kind::Button;
  e.button = button;
  e.down = down;
  s_->record(e);
  const std::uint32_t now = s_->tick();
  if (down) {
    const WindowId under = s_->hit(s_->cursor);
    // As on a real desktop, a press brings the window under the cursor to the front; a press on
    // the bare desktop leaves the foreground alone.
    if (under != kDesktopId) setForegroundWindow(under);
    const WindowId target = s_->contentHolder(under);
    const State::Press& last = s_->lastPress;
    // Same button, same receiving window, and time and distance within the limits, ends included.
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const bool isDouble = last.valid && last.button == button && last.window == target &&
                          now - last.time <= kDoubleClickMs &&
                          std::abs(s_->cursor.x - last.at.x) <= kDoubleClickDistance &&
                          std::abs(s_->cursor.y - last.at.y) <= kDoubleClickDistance;
    // A third press after a double click starts a new pair, as on a real desktop.
    s_->lastPress = isDouble ? State::Press{} : State::Press{button, target, s_->cursor, now, true};
    // Taken for a double click too, so the release that follows reaches the same window. On the
    // bare desktop this is kNoWindow, which means no capture.
    s_->captureWindow = target;
    if (Win* win = s_->find(target)) {
      s_->syncContentSize(target);
      const ScreenPoint c = s_->contentPoint(target, s_->cursor);
      // The second press arrives as a double click in place of a button-down, not in addition to
      // it.
      if (isDouble) {
        win->params.content->mouseDoubleClick(button, c.x, c.y);
      } else {
        win->params.content->mouseButton(button, true, c.x, c.y);
      }
    }
    return;
  }
  const WindowId target =
      s_->captureWindow != kNoWindow ? s_->captureWindow : s_->contentHolder(s_->hit(s_->cursor));
  // The target was picked before this, so the last release still goes to the capturing window.
  // While another button is down the capture stays.
  if (!s_->buttonDown[0] && !s_->buttonDown[1] && !s_->buttonDown[2]) s_->captureWindow = kNoWindow;
  if (Win* win = s_->find(target)) {
    const ScreenPoint c = s_->contentPoint(target, s_->cursor);
    win->params.content->mouseButton(button, false, c.x, c.y);
  }
}

ScreenPoint VirtualDesktop::cursorPosition() { return s_->cursor; }

bool VirtualDesktop::buttonsSwapped() { return s_->swapped; }

bool VirtualDesktop::isButtonDown(MouseButton button) {
  return s_->buttonDown[static_cast<int>(button)];
}

void VirtualDesktop::sendKey(Key key, bool down) {
  const State::AfterInput after{*s_};
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  s_->record(e);
  // Tracked before looking for a foreground window, so the Ctrl state is right even when no window
  // takes the key.
  if (key == Key::Control) s_->controlDown = down;
  Win* top = s_->find(s_->foreground);
  if (top == nullptr) return;
  if (top->browserFrame) {
    // Only the press is kept from the page; the release of 0 is passed on. The page learns its new
    // size at the next sync.
    if (key == Key::Digit0 && down && s_->controlDown) {
      top->zoom = kNaturalZoom;
      return;
    }
    Win* page = s_->find(top->page);
    if (page != nullptr && page->params.content) page->params.content->key(key, down);
    return;
  }
  if (top->params.content) top->params.content->key(key, down);
}

std::uint32_t VirtualDesktop::tickCount() { return s_->tick(); }

void VirtualDesktop::sleepMs(std::uint32_t ms) {
  if (s_->realClock) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  } else {
    // On the manual clock sleeping just moves the time forward and returns at once.
    s_->manualTick += ms;
  }
}

void VirtualDesktop::processEvents() {
  if (s_->eventsHook) s_->eventsHook();
}

}  // namespace platform
