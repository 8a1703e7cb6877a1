#include "platform/win32/Win32Desktop.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "platform/AbsoluteCoords.h"
#include "platform/ScreenGrab.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/Win32Capture.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

HWND toHandle(WindowId w) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w)); }
WindowId toId(HWND h) { return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(h)); }

// A window handle that names a live window; nullptr for kNoWindow and gone windows.
HWND liveHandle(WindowId w) {
  HWND h = toHandle(w);
  return w != kNoWindow && IsWindow(h) ? h : nullptr;
}

RECT virtualScreen() {
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void sendInputs(INPUT* inputs, UINT count) { SendInput(count, inputs, sizeof(INPUT)); }

BOOL CALLBACK collectWindow(HWND h, LPARAM list) {
  reinterpret_cast<std::vector<WindowId>*>(list)->push_back(toId(h));
  return TRUE;
}

void collectDescendants(HWND parent, std::vector<WindowId>& out) {
  // GW_CHILD is the top child of the Z order; GW_HWNDNEXT walks down from there.
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    out.push_back(toId(c));
    collectDescendants(c, out);
  }
}

}  // namespace

struct Win32Desktop::Impl {
  win32::ScreenGrabber grabber;
};

Win32Desktop::Win32Desktop() : impl_(std::make_unique<Impl>()) {}

Win32Desktop::~Win32Desktop() = default;

std::vector<WindowId> Win32Desktop::topLevelWindows() {
  // EnumWindows lists the top-level windows in Z order, the top one first.
  std::vector<WindowId> out;
  EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&out));
  return out;
}

bool Win32Desktop::windowExists(WindowId w) { return liveHandle(w) != nullptr; }

bool Win32Desktop::isVisible(WindowId w) {
  HWND h = liveHandle(w);
  return h != nullptr && IsWindowVisible(h);
}

bool Win32Desktop::isMinimized(WindowId w) {
  HWND h = liveHandle(w);
  return h != nullptr && IsIconic(h);
}

std::string Win32Desktop::windowClass(WindowId w) {
  HWND h = liveHandle(w);
  if (h == nullptr) return {};
  std::array<wchar_t, 257> name{};  // class names have at most 256 characters
  const int length = GetClassNameW(h, name.data(), static_cast<int>(name.size()));
  return length > 0 ? win32::toUtf8(std::wstring(name.data(), static_cast<std::size_t>(length))) : std::string();
}

std::string Win32Desktop::windowTitle(WindowId w) {
  HWND h = liveHandle(w);
  if (h == nullptr) return {};
  // For another program's window GetWindowTextW reads the stored title without
  // sending it a message, so a program that hangs cannot stall the caller.
  const int length = GetWindowTextLengthW(h);
  if (length <= 0) return {};
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(h, title.data(), length + 1);
  title.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
  return win32::toUtf8(title);
}

std::uint32_t Win32Desktop::windowProcessId(WindowId w) {
  HWND h = liveHandle(w);
  DWORD process = 0;
  if (h != nullptr) GetWindowThreadProcessId(h, &process);
  return process;
}

bool Win32Desktop::windowRect(WindowId w, WindowRect& out) {
  HWND h = liveHandle(w);
  RECT r;
  if (h == nullptr || !GetWindowRect(h, &r)) return false;
  out = WindowRect{r.left, r.top, r.right, r.bottom};
  return true;
}

WindowId Win32Desktop::windowAt(ScreenPoint p) {
  // WindowFromPoint passes over children that answer HTTRANSPARENT to hit tests
  // (static controls, group boxes); the visible child under the point is looked
  // for level by level instead.
  HWND h = toHandle(topLevelWindowAt(p));
  for (int depth = 0; depth < 64 && h != GetDesktopWindow(); ++depth) {
    POINT client{p.x, p.y};
    if (!ScreenToClient(h, &client)) break;
    HWND child = ChildWindowFromPointEx(h, client, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == h) break;
    h = child;
  }
  return toId(h);
}

WindowId Win32Desktop::topLevelWindowAt(ScreenPoint p) {
  HWND h = WindowFromPoint(POINT{p.x, p.y});
  HWND top = h != nullptr ? GetAncestor(h, GA_ROOT) : nullptr;
  return toId(top != nullptr ? top : GetDesktopWindow());
}

WindowId Win32Desktop::parentOf(WindowId w) {
  HWND h = liveHandle(w);
  if (h == nullptr) return kNoWindow;
  // A child window's parent; a top-level window's owner (GetParent mixes the two).
  const bool child = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0;
  HWND parent = child ? GetAncestor(h, GA_PARENT) : GetWindow(h, GW_OWNER);
  return parent == nullptr || parent == GetDesktopWindow() ? kNoWindow : toId(parent);
}

std::vector<WindowId> Win32Desktop::descendants(WindowId w) {
  std::vector<WindowId> out;
  if (HWND h = liveHandle(w)) collectDescendants(h, out);
  return out;
}

WindowId Win32Desktop::desktopWindow() { return toId(GetDesktopWindow()); }

WindowId Win32Desktop::foregroundWindow() { return toId(GetForegroundWindow()); }

bool Win32Desktop::setForegroundWindow(WindowId w) {
  HWND h = liveHandle(w);
  if (h == nullptr) return false;
  if (IsIconic(h)) ShowWindow(h, SW_RESTORE);
  const bool foreground = SetForegroundWindow(h) != 0;
  const bool raised = BringWindowToTop(h) != 0;
  return foreground || raised;
}

bool Win32Desktop::resizeWindow(WindowId w, int outerWidth, int outerHeight) {
  HWND h = liveHandle(w);
  if (h == nullptr || outerWidth < 1 || outerHeight < 1) return false;
  return SetWindowPos(h, nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

ScreenSize Win32Desktop::screenSize() {
  return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool Win32Desktop::captureScreen(int left, int top, int right, int bottom, PixelView& out) {
  const RECT screen = virtualScreen();
  return captureClipped(left, top, right, bottom, screen.left, screen.top, screen.right, screen.bottom, true, out,
                        [this](int x, int y, int w, int h, PixelView& view, int outX, int outY) {
                          return impl_->grabber.grab(x, y, w, h, view, outX, outY);
                        });
}

void Win32Desktop::sendAbsoluteMouseMove(int normalisedX, int normalisedY) {
  // The interface's coordinates span the primary monitor; SendInput's, with
  // MOUSEEVENTF_VIRTUALDESK, span the whole virtual screen.
  const ScreenSize size = screenSize();
  if (size.width < 1 || size.height < 1) return;
  const int x = std::clamp(normalisedToPixel(normalisedX, size.width), 0, size.width - 1);
  const int y = std::clamp(normalisedToPixel(normalisedY, size.height), 0, size.height - 1);
  const RECT screen = virtualScreen();
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = pixelToNormalised(x - screen.left, screen.right - screen.left);
  input.mi.dy = pixelToNormalised(y - screen.top, screen.bottom - screen.top);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  sendInputs(&input, 1);
}

void Win32Desktop::sendMouseButton(MouseButton button, bool down) {
  // SendInput's buttons are physical ones: the system applies the user's swap.
  DWORD flags = 0;
  switch (button) {
    case MouseButton::Left: flags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
    case MouseButton::Right: flags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
    case MouseButton::Middle: flags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
  }
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  sendInputs(&input, 1);
}

ScreenPoint Win32Desktop::cursorPosition() {
  POINT p{};
  if (!GetCursorPos(&p)) return {};
  return ScreenPoint{p.x, p.y};
}

bool Win32Desktop::buttonsSwapped() { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }

bool Win32Desktop::isButtonDown(MouseButton button) {
  // GetAsyncKeyState's VK_LBUTTON and VK_RBUTTON are the physical buttons, before
  // the user's swap, as this call's are: the caller maps the primary button.
  const int key = button == MouseButton::Left ? VK_LBUTTON : button == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
  return (GetAsyncKeyState(key) & 0x8000) != 0;
}

void Win32Desktop::sendKey(Key key, bool down) {
  const WORD vk = win32::virtualKey(key);
  if (vk == 0) return;
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  sendInputs(&input, 1);
}

std::uint32_t Win32Desktop::tickCount() { return GetTickCount(); }

void Win32Desktop::sleepMs(std::uint32_t ms) { Sleep(ms); }

void Win32Desktop::processEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace platform
