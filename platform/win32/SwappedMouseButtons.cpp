#include "platform/win32/SwappedMouseButtons.h"

#include <windows.h>

namespace platform {

// SwapMouseButton answers whether the buttons were swapped before the call.
SwappedMouseButtons::SwappedMouseButtons() : wasSwapped_(SwapMouseButton(TRUE) != 0) {}

SwappedMouseButtons::~SwappedMouseButtons() { SwapMouseButton(wasSwapped_ ? TRUE : FALSE); }

}  // namespace platform
