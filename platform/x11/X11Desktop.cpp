#include "platform/x11/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/AbsoluteCoords.h"
#include "platform/ScreenGrab.h"
#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowFacts.h"

namespace platform {

using x11::Connection;

namespace {

// Deepest level searched for a client window inside a window manager's frame.
constexpr int kFrameSearchDepth = 4;

}  // namespace

struct X11Desktop::Impl {
  Connection connection;
  x11::ScreenGrabber grabber;
  std::string openError;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  explicit Impl(const char* name) : connection(name), grabber(connection) {}

  Display* d() const { return connection.display(); }
  Window root() const { return connection.root(); }
  const x11::Atoms& atoms() const { return connection.atoms(); }

  // True when an EWMH window manager runs: the root names a check window that names itself.
  bool ewmh() { return checkWindowNamesItself(connection.property32(root(), atoms().netSupportingWmCheck, XA_WINDOW)); }
  bool checkWindowNamesItself(const std::optional<std::vector<unsigned long>>& check) {
    if (!check || check->empty()) return false;
    const auto self = connection.property32((*check)[0], atoms().netSupportingWmCheck, XA_WINDOW);
    return self && !self->empty() && (*self)[0] == (*check)[0];
  }

  std::vector<Window> children(Window w) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<Window> out;
    if (XQueryTree(d(), w, &rootReturn, &parent, &list, &count) && list != nullptr) {
      out.assign(list, list + count);  // bottom of the stacking order first
    }
    if (list != nullptr) XFree(list);
    return out;
  }

  Window parent(Window w) {
    Window rootReturn = 0;
    Window parentReturn = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    const bool ok = XQueryTree(d(), w, &rootReturn, &parentReturn, &list, &count);
    if (list != nullptr) XFree(list);
    return ok ? parentReturn : 0;
  }

  bool attributes(Window w, XWindowAttributes& a) {
    return w != 0 && XGetWindowAttributes(d(), w, &a) != 0;
  }

  // Size and border width alone: one round trip, where the full attributes take two.
  bool geometry(Window w, unsigned int& width, unsigned int& height, unsigned int& border) {
    Window rootReturn = 0;
    int x = 0;
    int y = 0;
    unsigned int depth = 0;
    return w != 0 && XGetGeometry(d(), w, &rootReturn, &x, &y, &width, &height, &border, &depth) != 0;
  }

  // A window the user sees as an application window: one the window manager
  // manages (it carries WM_STATE), or an unmanaged direct child of the root (no
  // window manager runs, or the window is not framed).
  bool isClient(Window w) {
    if (w == 0 || w == root()) return false;
    if (connection.hasProperty(w, atoms().wmState)) return true;
    return parent(w) == root() && clientOf(w) == 0;
  }

  // The client window inside a top-level window (a frame of the window manager),
  // or the window itself.
  Window clientOf(Window w, int depth = 0) {
    if (connection.hasProperty(w, atoms().wmState)) return w;
    if (depth >= kFrameSearchDepth) return 0;
    std::vector<Window> kids = children(w);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (Window c = clientOf(*it, depth + 1)) return c;
    }
    return 0;
  }

  // Application windows only: docks, desktops, menus, tool tips and other typed
  // helper windows never hold the game.
  bool isApplicationWindow(const std::optional<std::vector<unsigned long>>& types) {
    if (!types || types->empty()) return true;
    const unsigned long t = (*types)[0];
    return t == atoms().netWmWindowTypeNormal || t == atoms().netWmWindowTypeDialog;
  }

  // Questions about listed windows, sent before any answer is read.
  struct ListQuestions {
    std::vector<Window> windows;
    std::vector<x11::Connection::PropertyRequest> types;
    std::vector<x11::FactsRequest> facts;  // empty unless the facts were asked for
  };
  ListQuestions askAboutListed(std::vector<Window> windows, bool withFacts) {
    ListQuestions q;
    q.types.reserve(windows.size());
    for (Window w : windows) q.types.push_back(connection.askProperty(w, atoms().netWmWindowType, XA_ATOM));
    if (withFacts) {
      q.facts.reserve(windows.size());
      for (Window w : windows) q.facts.push_back(x11::askFacts(connection, w));
    }
    q.windows = std::move(windows);
    return q;
  }
  // The application windows among the listed ones, in order. Every answer is read,
  // even when the list is thrown away.
  std::vector<ListedWindow> readAboutListed(ListQuestions& q) {
    std::vector<ListedWindow> apps;
    for (std::size_t i = 0; i < q.windows.size(); ++i) {
      const bool app = isApplicationWindow(x11::Connection::items32(connection.answer(q.types[i]), XA_ATOM));
      WindowFacts facts = q.facts.empty() ? WindowFacts{} : x11::readFacts(connection, q.facts[i]);
      if (app) apps.push_back(ListedWindow{static_cast<WindowId>(q.windows[i]), std::move(facts)});
    }
    return apps;
  }

  // The application windows, top of the stack first, with their facts when asked.
  // The watch loop walks this list on every tick: the root's properties are asked
  // together; then the window manager's check, the types of all listed windows and
  // their facts go out together, so a desktop with an EWMH window manager answers
  // in two round trips.
  std::vector<ListedWindow> stackedClients(bool withFacts) {
    const auto checkRequest = connection.askProperty(root(), atoms().netSupportingWmCheck, XA_WINDOW);
    const auto stackingRequest = connection.askProperty(root(), atoms().netClientListStacking, XA_WINDOW);
    const auto listRequest = connection.askProperty(root(), atoms().netClientList, XA_WINDOW);
    const auto check = x11::Connection::items32(connection.answer(checkRequest), XA_WINDOW);
    auto list = x11::Connection::items32(connection.answer(stackingRequest), XA_WINDOW);
    const auto unstacked = x11::Connection::items32(connection.answer(listRequest), XA_WINDOW);
    if (check && !check->empty()) {
      if (!list) list = unstacked;
      if (!list) {
        if (checkWindowNamesItself(check)) return {};
      } else {
        // Asked on the guess that the window manager is alive, which it nearly always is.
        const auto selfRequest = connection.askProperty((*check)[0], atoms().netSupportingWmCheck, XA_WINDOW);
        ListQuestions q = askAboutListed(std::vector<Window>(list->rbegin(), list->rend()), withFacts);
        const auto self = x11::Connection::items32(connection.answer(selfRequest), XA_WINDOW);
        std::vector<ListedWindow> apps = readAboutListed(q);
        if (self && !self->empty() && (*self)[0] == (*check)[0]) return apps;
      }
    }
    std::vector<Window> out;
    const std::vector<Window> tops = children(root());
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      XWindowAttributes a;
      if (!attributes(*it, a) || a.override_redirect || a.c_class == InputOnly) continue;
      const Window c = clientOf(*it);
      out.push_back(c != 0 ? c : *it);
    }
    ListQuestions q = askAboutListed(std::move(out), withFacts);
    return readAboutListed(q);
  }

  // Frame widths the window manager adds around a client: left, right, top, bottom.
  std::array<long, 4> frameExtents(Window w, const XWindowAttributes& a) { return frameExtents(w, a.border_width); }
  std::array<long, 4> frameExtents(Window w, long borderWidth) {
    return frameExtents(connection.property32(w, atoms().netFrameExtents, XA_CARDINAL), borderWidth);
  }
  std::array<long, 4> frameExtents(const std::optional<std::vector<unsigned long>>& extents, long borderWidth) {
    if (extents && extents->size() >= 4) {
      return {static_cast<long>((*extents)[0]), static_cast<long>((*extents)[1]),
              static_cast<long>((*extents)[2]), static_cast<long>((*extents)[3])};
    }
    return {borderWidth, borderWidth, borderWidth, borderWidth};
  }

  // Physical button number of XTest for a button.
  static unsigned int buttonNumber(MouseButton b) {
    return b == MouseButton::Right ? 3 : b == MouseButton::Middle ? 2 : 1;
  }

  // The user's button mapping, kept until the server announces a new one. The
  // server sends every client a MappingNotify when the mapping changes, ahead of
  // the answer to any later request, so after a round trip the kept mapping is
  // at least as new as that answer.
  std::optional<std::vector<unsigned char>> pointerMap;
  const std::vector<unsigned char>& buttonMap() {
    XEvent e;
    while (XCheckTypedEvent(d(), MappingNotify, &e)) pointerMap.reset();
    if (!pointerMap) {
      unsigned char map[256];
      const int length = XGetPointerMapping(d(), map, sizeof map);
      pointerMap.emplace(map, map + std::clamp(length, 0, static_cast<int>(sizeof map)));
    }
    return *pointerMap;
  }

  // The logical button a physical one is mapped to (1-based), after the user's mapping.
  unsigned int logicalButton(unsigned int physical) {
    const std::vector<unsigned char>& map = buttonMap();
    if (physical >= 1 && physical <= map.size()) return map[physical - 1];
    return physical;
  }

  void send() { XFlush(d()); }
};

X11Desktop::X11Desktop(const char* displayName) : impl_(std::make_unique<Impl>(displayName)) {
  if (impl_->d() == nullptr) {
    const char* name = displayName != nullptr ? displayName : XDisplayName(nullptr);
    impl_->openError = std::string("cannot open X display \"") + (name ? name : "") + "\"";
  }
}

X11Desktop::~X11Desktop() = default;

bool X11Desktop::isOpen() const { return impl_->d() != nullptr; }

const std::string& X11Desktop::openError() const { return impl_->openError; }

std::vector<WindowId> X11Desktop::topLevelWindows() {
  if (!isOpen()) return {};
  std::vector<WindowId> ids;
  for (const ListedWindow& listed : impl_->stackedClients(false)) ids.push_back(listed.id);
  return ids;
}

std::vector<ListedWindow> X11Desktop::topLevelWindowFacts() {
  if (!isOpen()) return {};
  return impl_->stackedClients(true);
}

bool X11Desktop::windowExists(WindowId w) {
  // The watch loop asks on every tick: the geometry is the cheapest question.
  unsigned int width = 0;
  unsigned int height = 0;
  unsigned int border = 0;
  return isOpen() && impl_->geometry(static_cast<Window>(w), width, height, border);
}

bool X11Desktop::isVisible(WindowId w) {
  if (!isOpen() || w == 0) return false;
  bool exists = false;
  bool viewable = false;
  x11::readMapState(impl_->connection, x11::askMapState(impl_->connection, static_cast<Window>(w)), exists, viewable);
  return viewable;
}

bool X11Desktop::isMinimized(WindowId w) {
  if (!isOpen() || w == 0) return false;
  return x11::readMinimized(impl_->connection, x11::askMinimized(impl_->connection, static_cast<Window>(w)));
}

std::string X11Desktop::windowClass(WindowId w) {
  if (!isOpen() || w == 0) return {};
  return x11::readClass(impl_->connection, x11::askClass(impl_->connection, static_cast<Window>(w)));
}

std::string X11Desktop::windowTitle(WindowId w) {
  if (!isOpen() || w == 0) return {};
  return x11::readTitle(impl_->connection, x11::askTitle(impl_->connection, static_cast<Window>(w)));
}

std::uint32_t X11Desktop::windowProcessId(WindowId w) {
  if (!isOpen() || w == 0) return 0;
  return x11::readProcess(impl_->connection, x11::askProcess(impl_->connection, static_cast<Window>(w)));
}

std::vector<WindowFacts> X11Desktop::windowFacts(const std::vector<WindowId>& windows) {
  std::vector<WindowFacts> out(windows.size());
  if (!isOpen()) return out;
  // Every question about every window is sent before the first answer is read.
  std::vector<std::optional<x11::FactsRequest>> requests;
  requests.reserve(windows.size());
  for (WindowId w : windows) {
    requests.push_back(w == 0 ? std::nullopt
                              : std::optional(x11::askFacts(impl_->connection, static_cast<Window>(w))));
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (requests[i]) out[i] = x11::readFacts(impl_->connection, *requests[i]);
  }
  return out;
}

bool X11Desktop::windowRect(WindowId w, WindowRect& out) {
  if (!isOpen() || w == 0) return false;
  const Window win = static_cast<Window>(w);
  // The watch loop asks for this rectangle on every tick: size, place and frame are
  // asked together, in one round trip.
  x11::Connection& connection = impl_->connection;
  xcb_connection_t* c = connection.xcb();
  const auto geometryRequest = xcb_get_geometry(c, static_cast<xcb_window_t>(win));
  const auto placeRequest =
      xcb_translate_coordinates(c, static_cast<xcb_window_t>(win), static_cast<xcb_window_t>(impl_->root()), 0, 0);
  const auto extentsRequest = connection.askProperty(win, impl_->atoms().netFrameExtents, XA_CARDINAL);
  const auto geometry = connection.reply(xcb_get_geometry_reply, geometryRequest);
  const auto place = connection.reply(xcb_translate_coordinates_reply, placeRequest);
  const auto extents = x11::Connection::items32(connection.answer(extentsRequest), XA_CARDINAL);
  if (!geometry) return false;
  if (win == impl_->root()) {
    out = WindowRect{0, 0, geometry->width, geometry->height};
    return true;
  }
  if (!place || !place->same_screen) return false;
  const auto e = impl_->frameExtents(extents, geometry->border_width);
  const int x = place->dst_x;
  const int y = place->dst_y;
  out = WindowRect{static_cast<int>(x - e[0]), static_cast<int>(y - e[2]),
                   static_cast<int>(x + geometry->width + e[1]), static_cast<int>(y + geometry->height + e[3])};
  return true;
}

WindowId X11Desktop::windowAt(ScreenPoint p) {
  if (!isOpen()) return kNoWindow;
  Display* d = impl_->d();
  std::vector<Window> chain;  // from the top-level child of the root down to the deepest
  Window current = impl_->root();
  for (int depth = 0; depth < 64; ++depth) {
    int x = 0;
    int y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(d, impl_->root(), current, p.x, p.y, &x, &y, &child) || child == 0) break;
    chain.push_back(child);
    current = child;
  }
  if (chain.empty()) return impl_->root();
  const Window client = impl_->clientOf(chain.front());
  // A point on a window manager's frame (title bar, border) belongs to the client
  // inside that frame, as the frame is part of the window's outer rectangle.
  if (client != 0 && std::find(chain.begin(), chain.end(), client) == chain.end()) return client;
  return chain.back();
}

WindowId X11Desktop::topLevelWindowAt(ScreenPoint p) {
  if (!isOpen()) return kNoWindow;
  // The root's child at the point is the topmost mapped window there: a window
  // manager's frame, or an unframed window such as a pop-up menu.
  int x = 0;
  int y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(impl_->d(), impl_->root(), impl_->root(), p.x, p.y, &x, &y, &child) || child == 0)
    return impl_->root();
  const Window client = impl_->clientOf(child);
  return client != 0 ? client : child;
}

WindowId X11Desktop::parentOf(WindowId w) {
  if (!isOpen() || w == 0) return kNoWindow;
  const Window win = static_cast<Window>(w);
  if (impl_->isClient(win)) {
    Window owner = 0;
    if (XGetTransientForHint(impl_->d(), win, &owner) && owner != 0 && owner != win) return owner;
    return kNoWindow;
  }
  const Window parent = impl_->parent(win);
  return parent == 0 || parent == impl_->root() ? kNoWindow : parent;
}

std::vector<WindowId> X11Desktop::descendants(WindowId w) {
  std::vector<WindowId> out;
  if (!isOpen() || w == 0) return out;
  std::vector<Window> kids = impl_->children(static_cast<Window>(w));
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    out.push_back(*it);
    const std::vector<WindowId> below = descendants(*it);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

WindowId X11Desktop::desktopWindow() { return isOpen() ? impl_->root() : kNoWindow; }

WindowId X11Desktop::foregroundWindow() {
  if (!isOpen()) return kNoWindow;
  if (impl_->ewmh()) {
    const auto active = impl_->connection.property32(impl_->root(), impl_->atoms().netActiveWindow, XA_WINDOW);
    if (active && !active->empty()) return (*active)[0];
    return kNoWindow;
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(impl_->d(), &focus, &revert);
  for (int depth = 0; focus > PointerRoot && depth < 64; ++depth) {
    if (impl_->isClient(focus)) return focus;
    focus = impl_->parent(focus);
  }
  return kNoWindow;
}

bool X11Desktop::setForegroundWindow(WindowId w) {
  if (!windowExists(w)) return false;
  Display* d = impl_->d();
  const Window win = static_cast<Window>(w);
  if (impl_->ewmh()) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = win;
    e.xclient.message_type = impl_->atoms().netActiveWindow;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;  // source: a pager, which window managers always obey
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, impl_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  } else {
    XRaiseWindow(d, win);
    XSetInputFocus(d, win, RevertToParent, CurrentTime);
  }
  impl_->send();
  return true;
}

bool X11Desktop::resizeWindow(WindowId w, int outerWidth, int outerHeight) {
  XWindowAttributes a;
  const Window win = static_cast<Window>(w);
  if (!isOpen() || !impl_->attributes(win, a)) return false;
  const auto e = impl_->frameExtents(win, a);
  const long width = outerWidth - e[0] - e[1];
  const long height = outerHeight - e[2] - e[3];
  if (width < 1 || height < 1) return false;
  XResizeWindow(impl_->d(), win, static_cast<unsigned>(width), static_cast<unsigned>(height));
  impl_->send();
  return true;
}

ScreenSize X11Desktop::screenSize() {
  if (!isOpen()) return {};
  const int screen = DefaultScreen(impl_->d());
  return ScreenSize{DisplayWidth(impl_->d(), screen), DisplayHeight(impl_->d(), screen)};
}

bool X11Desktop::captureScreen(int left, int top, int right, int bottom, PixelView& out) {
  const ScreenSize size = screenSize();
  return captureClipped(left, top, right, bottom, 0, 0, size.width, size.height, isOpen(), out,
                        [this](int x, int y, int w, int h, PixelView& view, int outX, int outY) {
                          return impl_->grabber.grab(x, y, w, h, view, outX, outY);
                        });
}

void X11Desktop::sendAbsoluteMouseMove(int normalisedX, int normalisedY) {
  if (!isOpen()) return;
  const ScreenSize size = screenSize();
  const int x = std::clamp(normalisedToPixel(normalisedX, size.width), 0, size.width - 1);
  const int y = std::clamp(normalisedToPixel(normalisedY, size.height), 0, size.height - 1);
  XTestFakeMotionEvent(impl_->d(), DefaultScreen(impl_->d()), x, y, CurrentTime);
  impl_->send();
}

void X11Desktop::sendMouseButton(MouseButton button, bool down) {
  if (!isOpen()) return;
  XTestFakeButtonEvent(impl_->d(), Impl::buttonNumber(button), down ? True : False, CurrentTime);
  impl_->send();
}

ScreenPoint X11Desktop::cursorPosition() {
  ScreenPoint p;
  if (!isOpen()) return p;
  Window rootReturn = 0;
  Window child = 0;
  int wx = 0;
  int wy = 0;
  unsigned int mask = 0;
  XQueryPointer(impl_->d(), impl_->root(), &rootReturn, &child, &p.x, &p.y, &wx, &wy, &mask);
  return p;
}

bool X11Desktop::buttonsSwapped() {
  return isOpen() && impl_->logicalButton(1) == 3;
}

bool X11Desktop::isButtonDown(MouseButton button) {
  if (!isOpen()) return false;
  x11::Connection& connection = impl_->connection;
  const auto pointer = connection.reply(
      xcb_query_pointer_reply, xcb_query_pointer(connection.xcb(), static_cast<xcb_window_t>(impl_->root())));
  if (!pointer || !pointer->same_screen) return false;
  // Read after the pointer's answer, so that a mapping changed before it is seen.
  const unsigned int logical = impl_->logicalButton(Impl::buttonNumber(button));
  const unsigned int bit = logical >= 1 && logical <= 5 ? (Button1Mask << (logical - 1)) : 0;
  return (pointer->mask & bit) != 0;
}

namespace {

// The key symbol of a key; the server's keyboard map turns it into the key code.
KeySym keySymbol(Key key) {
  switch (key) {
    case Key::Control: return XK_Control_L;
    case Key::Digit0: return XK_0;
    case Key::Shift: return XK_Shift_L;
    case Key::Alt: return XK_Alt_L;
    case Key::N: return XK_n;
    case Key::D: return XK_d;
    case Key::Z: return XK_z;
    case Key::Return: return XK_Return;
    case Key::Escape: return XK_Escape;
    case Key::F2: return XK_F2;
    case Key::F5: return XK_F5;
  }
  return NoSymbol;
}

}  // namespace

void X11Desktop::sendKey(Key key, bool down) {
  if (!isOpen()) return;
  const KeySym sym = keySymbol(key);
  if (sym == NoSymbol) return;
  const KeyCode code = XKeysymToKeycode(impl_->d(), sym);
  if (code == 0) return;
  XTestFakeKeyEvent(impl_->d(), code, down ? True : False, CurrentTime);
  impl_->send();
}

std::uint32_t X11Desktop::tickCount() {
  const auto elapsed = std::chrono::steady_clock::now() - impl_->start;
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void X11Desktop::sleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform
