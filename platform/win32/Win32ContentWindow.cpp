#include "platform/win32/Win32ContentWindow.h"

#include <windows.h>
#include <windowsx.h>

#include "platform/PixelView.h"
#include "platform/win32/DibPaint.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowClass.h"

namespace platform {

namespace {
constexpr UINT_PTR kTickTimer = 1;
}  // namespace

struct Win32ContentWindow::Impl {
  WindowContent& content;
  HWND window = nullptr;
  PixelView client;
  bool painted = false;
  bool closed = false;
  std::function<bool()> done;

  explicit Impl(WindowContent& c) : content(c) {}

  static LRESULT CALLBACK procedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    Impl* self = win32::windowObject<Impl>(h, message, lParam);
    if (self == nullptr) return DefWindowProcW(h, message, wParam, lParam);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
      case WM_PAINT: self->paint(h); return 0;
      case WM_ERASEBKGND: return 1;  // the content covers the whole client area
      case WM_SIZE:
        self->content.resized(LOWORD(lParam), HIWORD(lParam));
        InvalidateRect(h, nullptr, FALSE);
        return 0;
      case WM_MOUSEMOVE: self->content.mouseMove(x, y); return 0;
      case WM_LBUTTONDOWN: return self->button(h, MouseButton::Left, true, x, y);
      case WM_LBUTTONUP: return self->button(h, MouseButton::Left, false, x, y);
      case WM_RBUTTONDOWN: return self->button(h, MouseButton::Right, true, x, y);
      case WM_RBUTTONUP: return self->button(h, MouseButton::Right, false, x, y);
      case WM_MBUTTONDOWN: return self->button(h, MouseButton::Middle, true, x, y);
      case WM_MBUTTONUP: return self->button(h, MouseButton::Middle, false, x, y);
      // The class asks for double clicks: the second press of one comes as these.
      case WM_LBUTTONDBLCLK: return self->doubleClick(h, MouseButton::Left, x, y);
      case WM_RBUTTONDBLCLK: return self->doubleClick(h, MouseButton::Right, x, y);
      case WM_MBUTTONDBLCLK: return self->doubleClick(h, MouseButton::Middle, x, y);
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
        if (const auto key = win32::keyOfVirtualKey(static_cast<WORD>(wParam)))
          self->content.key(*key, message == WM_KEYDOWN || message == WM_SYSKEYDOWN);
        InvalidateRect(h, nullptr, FALSE);
        // A released Alt would open the window menu and hold the keys after it.
        return message == WM_SYSKEYUP ? 0 : DefWindowProcW(h, message, wParam, lParam);
      case WM_TIMER:
        if (wParam == kTickTimer) {
          InvalidateRect(h, nullptr, FALSE);
          if (self->done && self->done()) PostQuitMessage(0);
        }
        return 0;
      case WM_DESTROY:
        self->closed = true;
        PostQuitMessage(0);
        return 0;
      default: break;
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }

  LRESULT button(HWND h, MouseButton b, bool down, int x, int y) {
    // The window keeps the mouse while a button is down, as the desktop's windows do.
    if (down) SetCapture(h);
    else ReleaseCapture();
    content.mouseButton(b, down, x, y);
    InvalidateRect(h, nullptr, FALSE);
    return 0;
  }

  LRESULT doubleClick(HWND h, MouseButton b, int x, int y) {
    SetCapture(h);
    content.mouseDoubleClick(b, x, y);
    InvalidateRect(h, nullptr, FALSE);
    return 0;
  }

  void paint(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    if (client.width() != r.right || client.height() != r.bottom) client.reset(r.right, r.bottom);
    client.fill(makeColour(0, 0, 0));
    content.paint(client);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    win32::paintView(dc, client, 0, 0);
    EndPaint(h, &ps);
    painted = true;
  }
};

Win32ContentWindow::Win32ContentWindow(const Look& look, WindowContent& content)
    : impl_(std::make_unique<Impl>(content)) {
  const std::wstring wideClass = win32::toWide(look.className);
  if (!win32::registerWindowClass(wideClass, Impl::procedure, CS_DBLCLKS)) return;
  const DWORD style = look.resizable ? WS_OVERLAPPEDWINDOW : (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  impl_->window = win32::createTopLevelWindow(wideClass, look.title, style, look.x, look.y, look.clientWidth,
                                              look.clientHeight, impl_.get());
  if (impl_->window == nullptr) return;
  ShowWindow(impl_->window, SW_SHOWNORMAL);
  UpdateWindow(impl_->window);
  for (int waited = 0; waited < 5000 && !impl_->painted; waited += 20) win32::pumpMessages(20);
}

Win32ContentWindow::~Win32ContentWindow() {
  if (impl_->window != nullptr && !impl_->closed) DestroyWindow(impl_->window);
}

bool Win32ContentWindow::isOpen() const { return impl_->window != nullptr && impl_->painted && !impl_->closed; }

WindowId Win32ContentWindow::id() const {
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(impl_->window));
}

ScreenPoint Win32ContentWindow::clientOrigin() const {
  POINT p{0, 0};
  ClientToScreen(impl_->window, &p);
  return ScreenPoint{p.x, p.y};
}

void Win32ContentWindow::run(const std::function<bool()>& done, int tickMs) {
  if (!isOpen()) return;
  impl_->done = done;
  SetTimer(impl_->window, kTickTimer, static_cast<UINT>(tickMs), nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (!impl_->closed) KillTimer(impl_->window, kTickTimer);
  impl_->done = nullptr;
}

void Win32ContentWindow::pump(int ms) {
  if (isOpen()) InvalidateRect(impl_->window, nullptr, FALSE);
  win32::pumpMessages(ms);
}

}  // namespace platform
