/*
 * Shows a WindowContent in a real window by turning window messages into calls on it and painting
 * it through an off-screen PixelView. A plain window uses one procedure for everything; a
 * browser-like one has a frame procedure for the toolbar strip and a page child that runs the
 * content's procedure. Both windows share one Impl, handed over at creation, so it must stay at
 * its address while they exist. The constructor returns after the first paint or a time limit, and
 * messages are then handled only while the owning thread runs or pumps them.
 */
#include "platform/win32/Win32ContentWindow.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/PixelView.h"
#include "platform/win32/DibPaint.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowClass.h"

namespace platform {

namespace {
constexpr UINT_PTR kTickTimer = 1;
// A browser-like window's toolbar strip: a light grey bar with a white address box.
constexpr Colour kToolbarColour = makeColour(222, 225, 230);
constexpr Colour kAddressColour = makeColour(255, 255, 255);
constexpr int kAddressMargin = 8;
constexpr int kAddressHeight = 28;
}  // namespace

struct Win32ContentWindow::Impl {
  WindowContent& content;
  HWND frame = nullptr;   // the top-level window
  HWND window = nullptr;  // the window that shows the content: the frame or its page child
  int toolbarHeight = 0;
  PixelView toolbar;
  PixelView client;
  // Set at the end of the first paint; the constructor waits for it, and isOpen stays false
  // without it.
  bool painted = false;
  // Set when the content's window is destroyed. From then on the handles are stale, so the
  // destructor and run check it before they use them.
  bool closed = false;
  std::function<bool()> done;

  explicit Impl(WindowContent& c) : content(c) {}

  static LRESULT CALLBACK procedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    Impl* self = win32::windowObject<Impl>(h, message, lParam);
    if (self == nullptr) return DefWindowProcW(h, message, wParam, lParam);
    // These macros keep the sign: with the mouse captured, a point left of or above the client
    // area has negative coordinates. The values mean a position only in the mouse messages.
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
        // The SYSKEY messages bring F10 and the keys pressed while Alt is held. A key without a
        // mapping is not passed to the content, but still goes through the code below.
        if (const auto key = win32::keyOfVirtualKey(static_cast<WORD>(wParam)))
          self->content.key(*key, message == WM_KEYDOWN || message == WM_SYSKEYDOWN);
        InvalidateRect(h, nullptr, FALSE);
        // A released Alt would open the window menu and hold the keys after it.
        return message == WM_SYSKEYUP ? 0 : DefWindowProcW(h, message, wParam, lParam);
      case WM_TIMER:
        if (wParam == kTickTimer) {
          InvalidateRect(h, nullptr, FALSE);
          // The quit message ends the loop in run while the window stays open, so run can be
          // called again.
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

  // The procedure of a browser-like top-level window: it draws the toolbar strip,
  // keeps the page child below it, and hands its keyboard focus to the page.
  static LRESULT CALLBACK frameProcedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    Impl* self = win32::windowObject<Impl>(h, message, lParam);
    if (self == nullptr) return DefWindowProcW(h, message, wParam, lParam);
    switch (message) {
      case WM_SIZE: self->layoutPage(LOWORD(lParam), HIWORD(lParam)); return 0;
      case WM_PAINT: self->paintToolbar(h); return 0;
      case WM_ERASEBKGND: return 1;  // the toolbar and the page cover the client area
      case WM_SETFOCUS:
        // During creation the frame may get the focus before the page exists, and then there is
        // nothing to pass it to.
        if (self->window != nullptr && self->window != h) SetFocus(self->window);
        return 0;
      default: break;
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }

  // Gives the page all but the toolbar's height: with a strip of 40, a client height of 600 leaves
  // 560, and one of 30 leaves 0. The move brings the page its own WM_SIZE, which is how the
  // content learns its new size. Sizes that arrive before the page is created are ignored, since
  // the page is created with its opening size.
  void layoutPage(int width, int height) {
    if (window == nullptr || window == frame) return;
    MoveWindow(window, 0, toolbarHeight, width, std::max(0, height - toolbarHeight), TRUE);
    InvalidateRect(frame, nullptr, FALSE);
  }

  void paintToolbar(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    if (toolbar.width() != r.right || toolbar.height() != toolbarHeight) toolbar.reset(r.right, toolbarHeight);
    toolbar.fill(kToolbarColour);
    // Centres the address box in the strip: a height of 60 puts it from 16 to 44. In a strip of 20
    // the top is held at 0 and the bottom at 20, so the box never leaves the strip.
    const int top = std::max(0, (toolbarHeight - kAddressHeight) / 2);
    toolbar.fillRect(kAddressMargin, top, r.right - kAddressMargin, std::min(toolbarHeight, top + kAddressHeight),
                     kAddressColour);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    win32::paintView(dc, toolbar, 0, 0);
    EndPaint(h, &ps);
  }

  LRESULT button(HWND h, MouseButton b, bool down, int x, int y) {
    // The window keeps the mouse while a button is down, as the desktop's windows do.
    if (down) SetCapture(h);
    else ReleaseCapture();
    content.mouseButton(b, down, x, y);
    InvalidateRect(h, nullptr, FALSE);
    return 0;
  }

  // The second press of a double click takes the capture as a first press does; the button-up
  // message that follows releases it through button.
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
    // The view is reused between paints, so it is cleared first; where the content draws nothing,
    // black shows instead of the last picture.
    client.fill(makeColour(0, 0, 0));
    content.paint(client);
    PAINTSTRUCT ps;
    // The picture is finished before it goes to the window, which avoids flicker. BeginPaint also
    // marks the area as valid; without it Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(h, &ps);
    win32::paintView(dc, client, 0, 0);
    EndPaint(h, &ps);
    painted = true;
  }
};

Win32ContentWindow::Win32ContentWindow(const Look& look, WindowContent& content)
    : impl_(std::make_unique<Impl>(content)) {
  const bool browser = !look.pageClassName.empty();
  const std::wstring wideClass = win32::toWide(look.className);
  if (!win32::registerWindowClass(wideClass, browser ? Impl::frameProcedure : Impl::procedure,
                                  browser ? 0 : CS_DBLCLKS))
    return;
  DWORD style = look.resizable ? WS_OVERLAPPEDWINDOW : (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  // A browser-like window can be resized whatever look.resizable says. WS_CLIPCHILDREN keeps the
  // frame's own drawing off the page.
  if (browser) style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  impl_->toolbarHeight = browser ? std::max(0, look.toolbarHeight) : 0;
  // Messages are already handled inside this call, when frame and window in Impl are still null;
  // the procedures must allow for that.
  impl_->frame = win32::createTopLevelWindow(wideClass, look.title, style, look.x, look.y, look.clientWidth,
                                             look.clientHeight + impl_->toolbarHeight, impl_.get());
  if (impl_->frame == nullptr) return;
  if (browser) {
    const std::wstring widePageClass = win32::toWide(look.pageClassName);
    if (win32::registerWindowClass(widePageClass, Impl::procedure, CS_DBLCLKS)) {
      impl_->window = CreateWindowExW(0, widePageClass.c_str(), L"", WS_CHILD | WS_VISIBLE, 0, impl_->toolbarHeight,
                                      look.clientWidth, look.clientHeight, impl_->frame, nullptr,
                                      GetModuleHandleW(nullptr), impl_.get());
    }
    if (impl_->window == nullptr) {
      DestroyWindow(impl_->frame);
      // Cleared so that the destructor does not destroy the frame a second time; with window null
      // too, isOpen answers false.
      impl_->frame = nullptr;
      return;
    }
  } else {
    impl_->window = impl_->frame;
  }
  ShowWindow(impl_->frame, SW_SHOWNORMAL);
  UpdateWindow(impl_->frame);
  // At most 250 rounds (5000 / 20), so a window that never gets painted cannot block the
  // constructor for good.
  for (int waited = 0; waited < 5000 && !impl_->painted; waited += 20) win32::pumpMessages(20);
}

Win32ContentWindow::~Win32ContentWindow() {
  // Destroying the frame takes the page child with it. Their procedures run inside this call and
  // still use Impl, which is freed only after the destructor's body.
  if (impl_->frame != nullptr && !impl_->closed) DestroyWindow(impl_->frame);
}

bool Win32ContentWindow::isOpen() const { return impl_->window != nullptr && impl_->painted && !impl_->closed; }

WindowId Win32ContentWindow::id() const { return win32::windowId(impl_->frame); }

ScreenPoint Win32ContentWindow::clientOrigin() const { return win32::clientOrigin(impl_->window); }

void Win32ContentWindow::run(const std::function<bool()>& done, int tickMs) {
  if (!isOpen()) return;
  impl_->done = done;
  SetTimer(impl_->window, kTickTimer, static_cast<UINT>(tickMs), nullptr);
  MSG message;
  // GetMessageW gives 0 for the quit message, posted when done answers true or the window is
  // destroyed, and -1 on an error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (!impl_->closed) KillTimer(impl_->window, kTickTimer);
  // Dropped so that a timer message handled later cannot call a function whose captured variables
  // may be gone.
  impl_->done = nullptr;
}

void Win32ContentWindow::pump(int ms) {
  if (isOpen()) InvalidateRect(impl_->window, nullptr, FALSE);
  win32::pumpMessages(ms);
}

}  // namespace platform
