/*
 * Converts between UTF-8 and UTF-16 with two calls each: the first measures the result, the second
 * fills a string of that size.
 */
#include "platform/win32/WideText.h"

#include <windows.h>

namespace platform::win32 {

std::string toUtf8(const std::wstring& wide) {
  // The conversion call rejects a length of zero, so empty text is answered here.
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // Passing the length keeps the terminating null out of the count.
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

std::wstring toWide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
  return out;
}

}  // namespace platform::win32
