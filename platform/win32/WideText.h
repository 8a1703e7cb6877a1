#pragma once
// UTF-8 (the program's strings) to and from UTF-16 (Win32's wide strings).
// Internal to platform/win32.

#include <string>

namespace platform::win32 {

// Invalid UTF-16 (a lone surrogate) becomes U+FFFD.
std::string toUtf8(const std::wstring& wide);
// Invalid UTF-8 becomes U+FFFD.
std::wstring toWide(const std::string& utf8);

}  // namespace platform::win32
