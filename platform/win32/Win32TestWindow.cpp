/*
 * Opens a real top-level window that shows a given picture and records the left-button presses and
 * keys it receives. The constructor creates and shows the window, then pumps messages until the
 * first paint. Nothing is received by itself: the procedure runs while one of the methods pumps,
 * so a caller has to pump or wait before reading presses() or keys().
 */
#include "platform/win32/Win32TestWindow.h"

#include <windows.h>

#include "platform/win32/DibPaint.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowClass.h"

namespace platform {

struct Win32TestWindow::Impl {
  HWND window = nullptr;
  PixelView picture;
  std::vector<Press> presses;
  std::vector<int> keys;
  bool painted = false;

  static LRESULT CALLBACK procedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = win32::windowObject<Impl>(h, message, lParam);
    if (self != nullptr) {
      switch (message) {
        case WM_PAINT: self->paint(h); return 0;
        case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
        case WM_LBUTTONDOWN:
          // The halves of lParam are signed: through short, 0xFFFF becomes -1 rather than 65535.
          self->presses.push_back(Press{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
          return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
          // Returning 0 keeps system keys from their default action, so Alt+F4 is recorded and
          // does not close the window.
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
    win32::paintView(dc, picture, 0, 0);
    EndPaint(h, &ps);
    painted = true;
  }

  void pump(int ms) { win32::pumpMessages(ms); }
};

Win32TestWindow::Win32TestWindow(const std::string& className, const std::string& title, int x, int y,
                                 const PixelView& picture)
    : impl_(std::make_unique<Impl>()) {
  impl_->picture = picture;
  const std::wstring wideClass = win32::toWide(className);
  // On failure here or below the window stays null, which isOpen() reports as false.
  if (!win32::registerWindowClass(wideClass, Impl::procedure)) return;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  impl_->window =
      win32::createTopLevelWindow(wideClass, title, style, x, y, picture.width(), picture.height(), impl_.get());
  if (impl_->window == nullptr) return;
  ShowWindow(impl_->window, SW_SHOWNORMAL);
  UpdateWindow(impl_->window);
  // At most 5000 / 20 = 250 rounds; a window not painted by then leaves isOpen() false.
  for (int waited = 0; waited < 5000 && !impl_->painted; waited += 20) impl_->pump(20);
  // The window manager may place or frame the window a moment after it is shown.
  impl_->pump(200);
}

Win32TestWindow::~Win32TestWindow() {
  if (impl_->window != nullptr) DestroyWindow(impl_->window);
}

bool Win32TestWindow::isOpen() const { return impl_->window != nullptr && impl_->painted; }

WindowId Win32TestWindow::id() const { return win32::windowId(impl_->window); }

ScreenPoint Win32TestWindow::clientOrigin() const { return win32::clientOrigin(impl_->window); }

void Win32TestWindow::pump(int ms) { impl_->pump(ms); }

// Presses and keys count together: one press and two keys satisfy a count of 3. The check after
// the loop takes in what the last pump brought, and with ms 0 it is the whole test.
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
  // Lets messages caused by the new child be handled before its id is returned. The child is
  // destroyed along with its parent window.
  impl_->pump(100);
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(child));
}

}  // namespace platform
