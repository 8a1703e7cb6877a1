#pragma once
// The program's keys (platform::Key) as Win32 virtual-key codes, both ways.
// Internal to platform/win32.

#include <windows.h>

#include <optional>

#include "platform/Desktop.h"

namespace platform::win32 {

WORD virtualKey(Key key);
// The key of a virtual-key code, or none when the program has no such key.
std::optional<Key> keyOfVirtualKey(WORD code);

}  // namespace platform::win32
