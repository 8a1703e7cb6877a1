#pragma once
// Naming the class of a window of this program on the X display.

#include <string>

#include "platform/Desktop.h"

namespace platform {

// Sets the window's WM_CLASS to (`instance`, `className`) on the display named by
// DISPLAY. False when the display cannot be opened or the window is 0.
bool setX11WindowClass(WindowId window, const std::string& instance, const std::string& className);

}  // namespace platform
