/*
 * Converts text to UTF-16, copies it into a global memory block and offers that block to the
 * clipboard, freeing it on every path where the clipboard did not take it.
 */
#include "platform/win32/Clipboard.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/WideText.h"

namespace platform::win32 {

bool copyToClipboard(const std::string& text) {
  const std::wstring wide = toWide(text);
  // Counts the terminating null, which CF_UNICODETEXT requires: "abc" needs (3 + 1) * 2 = 8 bytes.
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  // Once placed, the memory belongs to the clipboard.
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!placed) GlobalFree(memory);
  return placed;
}

}  // namespace platform::win32
