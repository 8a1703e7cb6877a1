/*
 * Wraps the Win32 calls behind a window in the order they are needed: the class is registered
 * first, a window is then created by that class name, and its messages are pumped on the thread
 * that created it, because PeekMessageW sees only the calling thread's queue.
 */
#include "platform/win32/WindowClass.h"

#include <chrono>
#include <cstdint>

#include "platform/win32/WideText.h"

namespace platform::win32 {

WindowId windowId(HWND h) { return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(h)); }

ScreenPoint clientOrigin(HWND h) {
  POINT p{0, 0};
  ClientToScreen(h, &p);
  return ScreenPoint{p.x, p.y};
}

bool registerWindowClass(const std::wstring& name, WNDPROC procedure, UINT style, HBRUSH background) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // A class already registered under this name is kept as it is; the procedure, style and brush
  // passed now are then ignored.
  if (GetClassInfoExW(instance, name.c_str(), &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = background;
  wc.lpszClassName = name.c_str();
  return RegisterClassExW(&wc) != 0;
}

HWND createTopLevelWindow(const std::wstring& className, const std::string& title, DWORD style, int x, int y,
                          int width, int height, void* param) {
  RECT outer{x, y, x + width, y + height};
  // Grows the wanted client rectangle by the borders and caption of `style`, without a menu, since
  // CreateWindowExW takes outer sizes.
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  return CreateWindowExW(0, className.c_str(), toWide(title).c_str(), style, outer.left, outer.top,
                         outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                         GetModuleHandleW(nullptr), param);
}

void pumpMessages(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Drains the queue at least once, even when `ms` is 0.
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  } while (std::chrono::steady_clock::now() < end);
}

}  // namespace platform::win32
