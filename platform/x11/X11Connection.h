#pragma once
// The X display connection of the X11 desktop: atoms, an error handler that keeps
// errors from vanished windows harmless, and property reading. Internal to
// platform/x11.

#include <X11/Xlib.h>

#include <cstdint>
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

  // The items of a 32-bit property (windows, atoms, cardinals); nullopt when the
  // window or the property is missing or of another format.
  std::optional<std::vector<unsigned long>> property32(Window w, Atom name, Atom type);
  // A text property as UTF-8 ("" when missing).
  std::string utf8Property(Window w, Atom name);
  bool hasProperty(Window w, Atom name);

 private:
  Display* display_ = nullptr;
  Window root_ = 0;
  Atoms atoms_{};
};

}  // namespace platform::x11
