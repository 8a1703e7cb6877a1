/*
 * Opens an X display and reads window properties through XCB over the connection that Xlib also
 * uses. A read has three steps: askProperty sends the request, answer copies the reply, and
 * items32 or text decodes it. The one-call readers chain these steps and so wait for the server
 * each time. Errors that reach Xlib's handler set one flag for the whole process, which
 * syncHadError reads and clears.
 */
#include "platform/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cstdint>
#include <cstring>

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
  // The root and the atoms stay zero here, so callers must check display() before using the other
  // methods.
  if (display_ == nullptr) return;
  XSetErrorHandler(ignoreError);
  root_ = DefaultRootWindow(display_);
  // False makes the server create a missing atom, so the value stays right even if a window
  // manager starts later.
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
  atoms_.netWmPid = intern("_NET_WM_PID");
  atoms_.wmState = intern("WM_STATE");
  atoms_.utf8String = intern("UTF8_STRING");
}

Connection::~Connection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool Connection::syncHadError() {
  // Errors arrive late, so the flag is complete only after this round trip. Call once before a
  // request to clear old errors and once after it to learn its outcome.
  XSync(display_, False);
  return errorSeen.exchange(false);
}

xcb_connection_t* Connection::xcb() const { return XGetXCBConnection(display_); }

Connection::PropertyRequest Connection::askProperty(Window w, Atom name, Atom type, bool withValue) {
  // The limit counts four-byte units: 65536 of them are 262144 bytes, and anything beyond is cut
  // off.
  return xcb_get_property(xcb(), 0, static_cast<xcb_window_t>(w), static_cast<xcb_atom_t>(name),
                          static_cast<xcb_atom_t>(type), 0, withValue ? 1U << 16 : 0U);
}

std::optional<Connection::RawProperty> Connection::answer(PropertyRequest request) {
  const auto r = reply(xcb_get_property_reply, request);
  if (!r) return std::nullopt;
  RawProperty p;
  p.type = r->type;
  p.format = r->format;
  p.items = r->value_len;
  const auto* value = static_cast<const unsigned char*>(xcb_get_property_value(r.get()));
  // Copied because the reply is freed on return.
  p.bytes.assign(value, value + xcb_get_property_value_length(r.get()));
  return p;
}

std::optional<std::vector<unsigned long>> Connection::items32(const std::optional<RawProperty>& p, Atom type) {
  // When the type differs, the server names the real type but sends no value; without this check
  // that would pass for an empty list.
  if (!p || p->type == None || p->format != 32 || (type != AnyPropertyType && p->type != type)) {
    return std::nullopt;
  }
  std::vector<unsigned long> out(p->bytes.size() / 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint32_t item = 0;
    // XCB packs each item in four bytes, unlike Xlib's longs, so 12 bytes give 3 items.
    std::memcpy(&item, p->bytes.data() + 4 * i, 4);
    out[i] = item;
  }
  return out;
}

std::string Connection::text(const std::optional<RawProperty>& p) {
  if (!p || p->type == None || p->format != 8) return {};
  if (p->type == atoms_.utf8String) return std::string(p->bytes.begin(), p->bytes.end());
  // STRING or COMPOUND_TEXT: let Xlib convert it (from a copy that ends in a zero byte).
  std::vector<unsigned char> value(p->bytes);
  value.push_back(0);
  // The length leaves out the added zero byte.
  XTextProperty property{value.data(), p->type, 8, p->bytes.size()};
  char** list = nullptr;
  int count = 0;
  std::string out;
  // A positive result counts characters that could not be converted, and the list is still usable;
  // errors are negative. Only the first string is returned.
  if (Xutf8TextPropertyToTextList(display_, &property, &list, &count) >= Success && list != nullptr) {
    if (count > 0 && list[0] != nullptr) out = list[0];
    XFreeStringList(list);
  }
  return out;
}

std::optional<std::vector<unsigned long>> Connection::property32(Window w, Atom name, Atom type) {
  return items32(answer(askProperty(w, name, type)), type);
}

std::string Connection::utf8Property(Window w, Atom name) {
  return text(answer(askProperty(w, name, AnyPropertyType)));
}

bool Connection::hasProperty(Window w, Atom name) {
  // Even a request for zero units reports the type, which is None when the property is missing.
  const auto p = answer(askProperty(w, name, AnyPropertyType, false));
  return p && p->type != None;
}

}  // namespace platform::x11
