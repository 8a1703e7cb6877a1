#pragma once
// Small pieces shared by the program's own Win32 windows: registering a window
// class, making a top-level window of a given client size, and pumping messages.
// Internal to platform/win32.

#include <windows.h>

#include <string>

#include "platform/Desktop.h"

namespace platform::win32 {

// The program's id of a window handle.
WindowId windowId(HWND h);
// The screen point of the window's client-area top-left pixel.
ScreenPoint clientOrigin(HWND h);

// Registers the class `name` with `procedure`, `style` and the `background` brush
// (none: the window paints it) unless this process has already; false when it can not.
bool registerWindowClass(const std::wstring& name, WNDPROC procedure, UINT style = 0, HBRUSH background = nullptr);

// A top-level window of class `className` whose client area, `width` x `height`,
// has its top-left pixel at screen point (x, y); `param` reaches WM_NCCREATE.
// Null on failure. Not yet shown.
HWND createTopLevelWindow(const std::wstring& className, const std::string& title, DWORD style, int x, int y,
                          int width, int height, void* param);

// Dispatches this thread's messages for `ms` milliseconds.
void pumpMessages(int ms);

// In a window procedure: the object the window was created with (the `param` of
// createTopLevelWindow), kept in the window's user data from WM_NCCREATE on; null
// before.
template <typename T>
T* windowObject(HWND h, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* object = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    return object;
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

}  // namespace platform::win32
