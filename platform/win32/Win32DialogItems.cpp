/*
 * Reads and drives the controls of a dialog through window ids, which are converted to window
 * handles for each call. The functions keep no state, and kNoWindow gives an empty, zero or false
 * answer.
 */
#include "platform/win32/Win32DialogItems.h"

#include <windows.h>

#include <cstdint>

#include "platform/win32/WideText.h"
#include "platform/win32/WindowClass.h"

namespace platform {

namespace {
HWND handleOf(WindowId w) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w)); }
}  // namespace

WindowId dialogItem(WindowId dialog, int item) {
  HWND h = dialog == kNoWindow ? nullptr : GetDlgItem(handleOf(dialog), item);
  return h == nullptr ? kNoWindow : win32::windowId(h);
}

bool windowEnabled(WindowId w) { return w != kNoWindow && IsWindowEnabled(handleOf(w)); }

ScreenSize clientSize(WindowId w) {
  RECT r{};
  if (w == kNoWindow || !GetClientRect(handleOf(w), &r)) return {0, 0};
  // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
  return {r.right, r.bottom};
}

bool postWindowMessage(WindowId w, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  return w != kNoWindow && PostMessageW(handleOf(w), message, wParam, lParam);
}

std::string windowText(WindowId w) {
  if (w == kNoWindow) return {};
  wchar_t text[512] = L"";
  DWORD_PTR copied = 0;
  // Waits at most a second, and gives up early on a hung program. The buffer's 512 characters
  // include the terminator, so longer text is cut to 511.
  if (!SendMessageTimeoutW(handleOf(w), WM_GETTEXT, sizeof(text) / sizeof(text[0]), reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG, 1000, &copied))
    return {};
  return win32::toUtf8(std::wstring(text, static_cast<std::size_t>(copied)));
}

}  // namespace platform
