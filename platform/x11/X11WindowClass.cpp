#include "platform/x11/X11WindowClass.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace platform {

bool setX11WindowClass(WindowId window, const std::string& instance, const std::string& className) {
  if (window == 0) return false;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  std::vector<char> name(instance.begin(), instance.end());
  name.push_back('\0');
  std::vector<char> cls(className.begin(), className.end());
  cls.push_back('\0');
  XClassHint hint{name.data(), cls.data()};
  XSetClassHint(display, static_cast<Window>(window), &hint);
  XSync(display, False);  // in place before the window is mapped
  XCloseDisplay(display);
  return true;
}

}  // namespace platform
