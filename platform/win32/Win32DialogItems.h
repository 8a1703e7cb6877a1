#pragma once
// For the tests under wine: the items of another program's dialog, found by their
// numbers, and their texts.

#include <cstdint>
#include <string>

#include "platform/Desktop.h"

namespace platform {

// The child of `dialog` with item number `item`, or kNoWindow.
WindowId dialogItem(WindowId dialog, int item);
// Whether window `w` takes input (is enabled).
bool windowEnabled(WindowId w);
// The size of the client area of window `w` of any program; 0 x 0 when there is none.
ScreenSize clientSize(WindowId w);
// Posts message `message` to window `w` of any program, as the window system would.
bool postWindowMessage(WindowId w, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
// The text of window `w` of any program (asked with WM_GETTEXT, waiting at most one
// second for an answer); empty when there is none.
std::string windowText(WindowId w);

}  // namespace platform
