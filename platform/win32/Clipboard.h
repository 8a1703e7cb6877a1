#pragma once
// The clipboard, for the support library: an address no program could open goes
// there for the user to paste.

#include <string>

namespace platform::win32 {

// Puts `text` (UTF-8) on the clipboard; false when it cannot.
bool copyToClipboard(const std::string& text);

}  // namespace platform::win32
