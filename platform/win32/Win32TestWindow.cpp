#include "platform/win32/Win32TestWindow.h"

#include <windows.h>

#include <chrono>

#include "platform/win32/WideText.h"

namespace platform {

struct Win32TestWindow::Impl {
  HWND window = nullptr;
  PixelView picture;
  std::vector<Press> presses;
  std::vector<int> keys;
  bool painted = false;

  static LRESULT CALLBACK procedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
      self = static_cast<Impl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (self != nullptr) {
      switch (message) {
        case WM_PAINT: self->paint(h); return 0;
        case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
        case WM_LBUTTONDOWN:
          self->presses.push_back(Press{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
          return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
          self->keys.push_back(static_cast<int>(wParam));
          return 0;
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
          return 0;  // a released Alt would open the window menu and hold the keys after it
        default: break;
      }
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }

  void paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width();
    info.bmiHeader.biHeight = -picture.height();  // top-down, as the view stores its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;  // the view's rows: BGR, padded to four bytes
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.width()), static_cast<DWORD>(picture.height()), 0, 0, 0,
                      static_cast<UINT>(picture.height()), picture.row(0), &info, DIB_RGB_COLORS);
    EndPaint(h, &ps);
    painted = true;
  }

  void pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      Sleep(5);
    } while (std::chrono::steady_clock::now() < end);
  }
};

Win32TestWindow::Win32TestWindow(const std::string& className, const std::string& title, int x, int y,
                                 const PixelView& picture)
    : impl_(std::make_unique<Impl>()) {
  impl_->picture = picture;
  const std::wstring wideClass = win32::toWide(className);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (!GetClassInfoExW(instance, wideClass.c_str(), &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Impl::procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = wideClass.c_str();
    if (!RegisterClassExW(&wc)) return;
  }
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT outer{x, y, x + picture.width(), y + picture.height()};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  impl_->window = CreateWindowExW(0, wideClass.c_str(), win32::toWide(title).c_str(), style, outer.left, outer.top,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance,
                                  impl_.get());
  if (impl_->window == nullptr) return;
  ShowWindow(impl_->window, SW_SHOWNORMAL);
  UpdateWindow(impl_->window);
  for (int waited = 0; waited < 5000 && !impl_->painted; waited += 20) impl_->pump(20);
  // The window manager may place or frame the window a moment after it is shown.
  impl_->pump(200);
}

Win32TestWindow::~Win32TestWindow() {
  if (impl_->window != nullptr) DestroyWindow(impl_->window);
}

bool Win32TestWindow::isOpen() const { return impl_->window != nullptr && impl_->painted; }

WindowId Win32TestWindow::id() const {
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(impl_->window));
}

ScreenPoint Win32TestWindow::clientOrigin() const {
  POINT p{0, 0};
  ClientToScreen(impl_->window, &p);
  return ScreenPoint{p.x, p.y};
}

void Win32TestWindow::pump(int ms) { impl_->pump(ms); }

bool Win32TestWindow::waitForPresses(std::size_t count, int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (impl_->presses.size() + impl_->keys.size() >= count) return true;
    impl_->pump(20);
  }
  return impl_->presses.size() + impl_->keys.size() >= count;
}

const std::vector<Win32TestWindow::Press>& Win32TestWindow::presses() const { return impl_->presses; }

const std::vector<int>& Win32TestWindow::keys() const { return impl_->keys; }

void Win32TestWindow::minimise() {
  ShowWindow(impl_->window, SW_MINIMIZE);
  impl_->pump(300);
}

WindowId Win32TestWindow::addChild(int x, int y, int width, int height) {
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, x, y, width, height, impl_->window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  impl_->pump(100);
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(child));
}

}  // namespace platform
