#include "platform/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <atomic>

namespace platform::x11 {

namespace {

// Windows of other programs can vanish between any two requests; the errors that
// follow are expected. The handler only notes that an error happened, so they are
// never fatal (Xlib's default handler would end the process).
std::atomic<bool> errorSeen{false};

int ignoreError(Display*, XErrorEvent*) {
  errorSeen.store(true);
  return 0;
}

}  // namespace

Connection::Connection(const char* displayName) {
  display_ = XOpenDisplay(displayName);
  if (display_ == nullptr) return;
  XSetErrorHandler(ignoreError);
  root_ = DefaultRootWindow(display_);
  const auto intern = [this](const char* name) { return XInternAtom(display_, name, False); };
  atoms_.netClientListStacking = intern("_NET_CLIENT_LIST_STACKING");
  atoms_.netClientList = intern("_NET_CLIENT_LIST");
  atoms_.netActiveWindow = intern("_NET_ACTIVE_WINDOW");
  atoms_.netFrameExtents = intern("_NET_FRAME_EXTENTS");
  atoms_.netWmState = intern("_NET_WM_STATE");
  atoms_.netWmStateHidden = intern("_NET_WM_STATE_HIDDEN");
  atoms_.netWmName = intern("_NET_WM_NAME");
  atoms_.netSupportingWmCheck = intern("_NET_SUPPORTING_WM_CHECK");
  atoms_.netWmWindowType = intern("_NET_WM_WINDOW_TYPE");
  atoms_.netWmWindowTypeNormal = intern("_NET_WM_WINDOW_TYPE_NORMAL");
  atoms_.netWmWindowTypeDialog = intern("_NET_WM_WINDOW_TYPE_DIALOG");
  atoms_.wmState = intern("WM_STATE");
  atoms_.utf8String = intern("UTF8_STRING");
}

Connection::~Connection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool Connection::syncHadError() {
  XSync(display_, False);
  return errorSeen.exchange(false);
}

std::optional<std::vector<unsigned long>> Connection::property32(Window w, Atom name, Atom type) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, w, name, 0, 1L << 16, False, type, &actualType,
                                        &actualFormat, &count, &remaining, &data);
  std::optional<std::vector<unsigned long>> out;
  if (status == Success && data != nullptr && actualFormat == 32 &&
      (type == AnyPropertyType || actualType == type)) {
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    out.emplace(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return out;
}

std::string Connection::utf8Property(Window w, Atom name) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::string out;
  const int status = XGetWindowProperty(display_, w, name, 0, 1L << 16, False, AnyPropertyType,
                                        &actualType, &actualFormat, &count, &remaining, &data);
  if (status == Success && data != nullptr && actualFormat == 8) {
    if (actualType == atoms_.utf8String) {
      out.assign(reinterpret_cast<const char*>(data), count);
    } else {
      // STRING or COMPOUND_TEXT: let Xlib convert it.
      XTextProperty text{data, actualType, actualFormat, count};
      char** list = nullptr;
      int items = 0;
      if (Xutf8TextPropertyToTextList(display_, &text, &list, &items) >= Success && list != nullptr) {
        if (items > 0 && list[0] != nullptr) out = list[0];
        XFreeStringList(list);
      }
    }
  }
  if (data != nullptr) XFree(data);
  return out;
}

bool Connection::hasProperty(Window w, Atom name) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, w, name, 0, 0, False, AnyPropertyType, &actualType,
                                        &actualFormat, &count, &remaining, &data);
  if (data != nullptr) XFree(data);
  return status == Success && actualType != None;
}

}  // namespace platform::x11
