#pragma once
// Handing pages to the shell, and the clipboard, for the support library.

#include <string>

namespace platform::win32 {

// Opens `target`, a web address or a local file (UTF-8), with the program the shell
// associates with it; false when none could.
bool shellOpen(const std::string& target);

// Puts `text` (UTF-8) on the clipboard; false when it cannot.
bool copyToClipboard(const std::string& text);

}  // namespace platform::win32
