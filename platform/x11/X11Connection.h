#pragma once
// The X display connection of the X11 desktop: atoms, an error handler that keeps
// errors from vanished windows harmless, and property reading. Internal to
// platform/x11.

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

struct Atoms {
  Atom netClientListStacking;
  Atom netClientList;
  Atom netActiveWindow;
  Atom netFrameExtents;
  Atom netWmState;
  Atom netWmStateHidden;
  Atom netWmName;
  Atom netSupportingWmCheck;
  Atom netWmWindowType;
  Atom netWmWindowTypeNormal;
  Atom netWmWindowTypeDialog;
  Atom netWmPid;
  Atom wmState;
  Atom utf8String;
};

class Connection {
 public:
  explicit Connection(const char* displayName);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Display* display() const { return display_; }
  Window root() const { return root_; }
  const Atoms& atoms() const { return atoms_; }

  // Waits for the server to handle every request sent and reports whether any of
  // them failed since the last call.
  bool syncHadError();

  // The XCB side of the same connection, for requests whose answers are read later.
  xcb_connection_t* xcb() const;
  // The reply to an XCB request sent earlier, freed when dropped; null when the
  // request failed (a vanished window), the error being dropped as well.
  template <typename Reply, typename Cookie>
  std::unique_ptr<Reply, void (*)(void*)> reply(Reply* (*read)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                                                Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Reply* r = read(xcb(), cookie, &error);
    std::free(error);
    return {r, std::free};
  }

  // Questions sent ahead: ask for several properties (and other things through
  // xcb()) first, then read the answers, so that all of them cost one round trip.
  // Every request sent must have its answer read.
  using PropertyRequest = xcb_get_property_cookie_t;
  // A property's raw value as the server sent it.
  struct RawProperty {
    Atom type = None;  // None when the window has no such property
    int format = 0;    // 8, 16 or 32
    unsigned long items = 0;
    std::vector<unsigned char> bytes;
  };
  // Asks for up to 2^16 32-bit units of the property (none when !withValue; the
  // answer then only tells whether it exists).
  PropertyRequest askProperty(Window w, Atom name, Atom type, bool withValue = true);
  // The answer to an askProperty; nullopt when the window is gone.
  std::optional<RawProperty> answer(PropertyRequest request);
  // The items of a 32-bit property of the given type; nullopt when missing, of
  // another type or of another format.
  static std::optional<std::vector<unsigned long>> items32(const std::optional<RawProperty>& p, Atom type);
  // A text property as UTF-8 ("" when missing).
  std::string text(const std::optional<RawProperty>& p);

  // The same questions asked one at a time.
  std::optional<std::vector<unsigned long>> property32(Window w, Atom name, Atom type);
  std::string utf8Property(Window w, Atom name);
  bool hasProperty(Window w, Atom name);

 private:
  Display* display_ = nullptr;
  Window root_ = 0;
  Atoms atoms_{};
};

}  // namespace platform::x11
