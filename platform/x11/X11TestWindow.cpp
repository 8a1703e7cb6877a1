#include "platform/x11/X11TestWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace platform {

struct X11TestWindow::Impl {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  std::vector<char> pixels;  // 32-bit BGRX rows for the image
  std::vector<Event> events;
  bool mapped = false;

  void handle(XEvent& e) {
    switch (e.type) {
      case Expose:
        if (e.xexpose.count == 0 && image != nullptr) {
          XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
                    static_cast<unsigned>(image->height));
        }
        break;
      case MapNotify:
        mapped = true;
        break;
      case ButtonPress:
      case ButtonRelease: {
        Event ev;
        ev.kind = e.type == ButtonPress ? Event::Kind::ButtonDown : Event::Kind::ButtonUp;
        ev.button = static_cast<int>(e.xbutton.button);
        ev.x = e.xbutton.x;
        ev.y = e.xbutton.y;
        events.push_back(ev);
        break;
      }
      case MotionNotify: {
        Event ev;
        ev.kind = Event::Kind::Motion;
        ev.x = e.xmotion.x;
        ev.y = e.xmotion.y;
        events.push_back(ev);
        break;
      }
      case KeyPress:
      case KeyRelease: {
        Event ev;
        ev.kind = e.type == KeyPress ? Event::Kind::KeyDown : Event::Kind::KeyUp;
        const KeySym sym = XLookupKeysym(&e.xkey, 0);
        const char* name = XKeysymToString(sym);
        ev.key = name != nullptr ? name : "";
        events.push_back(ev);
        break;
      }
      default:
        break;
    }
  }

  void pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      while (XPending(display) > 0) {
        XEvent e;
        XNextEvent(display, &e);
        handle(e);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
  }
};

X11TestWindow::X11TestWindow(const std::string& className, const std::string& title, int x, int y,
                             const PixelView& picture, const Options& options)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.display = XOpenDisplay(nullptr);
  if (m.display == nullptr || picture.empty()) return;
  const int screen = DefaultScreen(m.display);
  const int w = picture.width();
  const int h = picture.height();
  m.window = XCreateSimpleWindow(m.display, RootWindow(m.display, screen), x, y, static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), 0, 0, 0);
  if (options.overrideRedirect) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(m.display, m.window, CWOverrideRedirect, &attributes);
  }
  if (!options.windowType.empty()) {
    const Atom type = XInternAtom(m.display, ("_NET_WM_WINDOW_TYPE_" + options.windowType).c_str(), False);
    XChangeProperty(m.display, m.window, XInternAtom(m.display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
  }
  XSelectInput(m.display, m.window,
               ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask |
                   KeyReleaseMask | (options.recordMotion ? PointerMotionMask : 0));
  XClassHint hint;
  std::string name = "mivex-test";
  hint.res_name = name.data();
  std::string cls = className;
  hint.res_class = cls.data();
  XSetClassHint(m.display, m.window, &hint);
  XStoreName(m.display, m.window, title.c_str());
  XChangeProperty(m.display, m.window, XInternAtom(m.display, "_NET_WM_NAME", False),
                  XInternAtom(m.display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  // Ask the window manager to keep the requested position.
  XSizeHints size{};
  size.flags = PPosition | USPosition;
  size.x = x;
  size.y = y;
  XSetWMNormalHints(m.display, m.window, &size);

  m.pixels.resize(static_cast<std::size_t>(w) * h * 4);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const Colour c = picture.pixel(col, row);
      char* p = m.pixels.data() + (static_cast<std::size_t>(row) * w + col) * 4;
      p[0] = static_cast<char>(blueOf(c));
      p[1] = static_cast<char>(greenOf(c));
      p[2] = static_cast<char>(redOf(c));
      p[3] = 0;
    }
  }
  m.image = XCreateImage(m.display, DefaultVisual(m.display, screen), static_cast<unsigned>(DefaultDepth(m.display, screen)),
                         ZPixmap, 0, m.pixels.data(), static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
  m.gc = XCreateGC(m.display, m.window, 0, nullptr);
  XMapWindow(m.display, m.window);
  XFlush(m.display);
  // A window manager that is still starting up can drop a map request although it
  // already announced itself; asking again is harmless once it runs.
  for (int i = 1; i <= 250 && !m.mapped; ++i) {
    m.pump(20);
    if (i % 25 == 0 && !m.mapped) {
      XMapWindow(m.display, m.window);
      XFlush(m.display);
    }
  }
  m.pump(200);  // let the window manager finish framing and the first paint land
}

X11TestWindow::~X11TestWindow() {
  destroy();
  if (impl_->display != nullptr) XCloseDisplay(impl_->display);
}

bool X11TestWindow::isOpen() const { return impl_->window != 0 && impl_->mapped; }

WindowId X11TestWindow::id() const { return impl_->window; }

std::vector<long> X11TestWindow::frameExtents() {
  std::vector<long> out(4, 0);
  if (impl_->window == 0) return out;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(impl_->display, impl_->window, XInternAtom(impl_->display, "_NET_FRAME_EXTENTS", False), 0, 4,
                         False, XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    const auto* v = reinterpret_cast<const long*>(data);
    out.assign(v, v + 4);
  }
  if (data != nullptr) XFree(data);
  return out;
}

void X11TestWindow::pump(int ms) {
  if (impl_->display != nullptr) impl_->pump(ms);
}

bool X11TestWindow::waitForEvents(std::size_t count, int ms) {
  for (int waited = 0; waited < ms && impl_->events.size() < count; waited += 10) pump(10);
  return impl_->events.size() >= count;
}

const std::vector<X11TestWindow::Event>& X11TestWindow::events() const { return impl_->events; }

int X11TestWindow::buttonPresses() const {
  int presses = 0;
  for (const Event& e : impl_->events) presses += e.kind == Event::Kind::ButtonDown ? 1 : 0;
  return presses;
}

void X11TestWindow::iconify() {
  if (impl_->window == 0) return;
  XIconifyWindow(impl_->display, impl_->window, DefaultScreen(impl_->display));
  XFlush(impl_->display);
  pump(200);
}

void X11TestWindow::destroy() {
  Impl& m = *impl_;
  if (m.image != nullptr) {
    m.image->data = nullptr;  // the pixels belong to the vector
    XDestroyImage(m.image);
    m.image = nullptr;
  }
  if (m.gc != nullptr) {
    XFreeGC(m.display, m.gc);
    m.gc = nullptr;
  }
  if (m.window != 0) {
    XDestroyWindow(m.display, m.window);
    XSync(m.display, False);
    m.window = 0;
    m.mapped = false;
  }
}

}  // namespace platform
