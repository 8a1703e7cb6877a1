/*
 * Runs a dialog template modally and turns its window messages into calls on a DialogEvents
 * object. runModal hands the Impl pointer to Impl::procedure, which stores it in the window at
 * WM_INITDIALOG and passes later messages to handle(); buttons made owner-drawn also go through
 * buttonProcedure, which keeps the hover state that drawItem reads. The public methods share the
 * window handle in Impl, set just before onOpen and cleared when runModal returns. Item and window
 * calls outside that span find no window, while setPaintsClient and setItemColour store their
 * value even then.
 */
#include "platform/win32/Win32DialogWindow.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/win32/DibPaint.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowClass.h"

namespace platform {

namespace {

// The tray icon's callback message and id.
constexpr UINT kTrayMessage = 1049;
constexpr UINT kTrayIconId = 1;
constexpr UINT_PTR kButtonSubclass = 1;

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

HICON loadIcon(int resource, int size) {
  // LR_SHARED leaves the icon with the system, so the callers here do not destroy it.
  return static_cast<HICON>(LoadImageW(instance(), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, LR_SHARED));
}

// Paints `view` and `texts` through an off-screen bitmap, so that the repaints of the
// status texts do not flicker.
void paintBuffered(HDC dc, const PixelView& view, const std::vector<DialogText>& texts, HFONT font) {
  HDC memory = CreateCompatibleDC(dc);
  // Made compatible with dc, not with memory: a fresh memory DC holds a monochrome bitmap, and one
  // made to match it would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, view.width(), view.height());
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  win32::paintView(memory, view, 0, 0);
  HGDIOBJ oldFont = SelectObject(memory, font);
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, RGB(0, 0, 0));
  for (const DialogText& t : texts) {
    RECT r{t.left, t.top, t.right, t.bottom};
    const std::wstring wide = win32::toWide(t.text);
    // DT_NOPREFIX draws an & as it stands instead of underlining the letter after it.
    DrawTextW(memory, wide.c_str(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
  }
  BitBlt(dc, 0, 0, view.width(), view.height(), memory, 0, 0, SRCCOPY);
  // The old objects go back first, since a bitmap must not be deleted while it is selected into a
  // DC. The font belongs to the caller, who uses it again at the next paint.
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace

// The state behind one dialog. Windows holds its address, in the dialog's DWLP_USER slot and in
// the subclass data of the buttons, so it must stay in place while the dialog runs.
struct Win32DialogWindow::Impl {
  int templateId = 0;
  // Not owned: the object must outlive the dialog's run.
  DialogEvents& events;
  HWND owner = nullptr;
  HWND window = nullptr;
  bool paintsClient = false;
  bool trayShown = false;
  HFONT font = nullptr;
  std::map<HWND, bool> hover;
  std::map<int, Colour> colours;  // text items drawn in a colour of their own  // owner-drawn buttons, and whether the mouse is over them
  PixelView client;
  // One picture serves the owner-drawn items in turn, so nothing in it lasts from one drawItem to
  // the next.
  PixelView itemPicture;

  Impl(int t, DialogEvents& e, HWND o) : templateId(t), events(e), owner(o) {}
  std::vector<HFONT> itemFonts;  // fonts given to items, kept as long as the items
  ~Impl() {
    if (font != nullptr) DeleteObject(font);
    for (HFONT f : itemFonts) DeleteObject(f);
  }

  // WM_INITDIALOG carries the Impl pointer given to DialogBoxParamW. Messages sent before it, such
  // as WM_SETFONT, find the user slot still zero and get FALSE, which leaves them to the dialog
  // manager.
  static INT_PTR CALLBACK procedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrW(h, DWLP_USER, static_cast<LONG_PTR>(lParam));
      auto* self = reinterpret_cast<Impl*>(lParam);
      // Set before onOpen, whose calls to the items would otherwise find no window.
      self->window = h;
      self->events.onOpen();
      return TRUE;
    }
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(h, DWLP_USER));
    if (self == nullptr) return FALSE;
    return self->handle(h, message, wParam, lParam);
  }

  // Answers TRUE for a message dealt with here and FALSE to let the dialog manager go on with it.
  // A message's own result goes through DWLP_MSGRESULT, set before returning TRUE;
  // WM_CTLCOLORSTATIC is an exception, where the brush itself is returned.
  INT_PTR handle(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND: events.onCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
      case WM_HSCROLL:
        // lParam is the slider's handle; it is 0 for a scroll bar of the window itself, which has
        // no item number.
        if (lParam != 0) events.onScroll(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
        return TRUE;
      case WM_TIMER: events.onTimer(static_cast<int>(wParam)); return TRUE;
      case WM_CLOSE:
        // TRUE goes back even when onClose refuses, because the default handling would turn the
        // close into a Cancel command.
        if (events.onClose()) EndDialog(h, IDCANCEL);
        return TRUE;
      case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam internally, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) events.onMinimized();
        return FALSE;  // the dialog manager minimizes as usual
      case WM_ERASEBKGND:
        if (!paintsClient) return FALSE;
        // The result 1 says the background is already erased, so nothing is filled in before
        // paint() copies the picture there.
        SetWindowLongPtrW(h, DWLP_MSGRESULT, 1);
        return TRUE;
      case WM_PAINT: return paint(h);
      case WM_CTLCOLORSTATIC: {
        const auto it = colours.find(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
        if (it == colours.end()) return FALSE;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(redOf(it->second), greenOf(it->second), blueOf(it->second)));
        SetBkMode(dc, TRANSPARENT);
        // The brush fills the background behind the text. It is a system brush, which needs no
        // deleting.
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
      }
      case WM_DRAWITEM: return drawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      case WM_LBUTTONDOWN: events.onClientClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return FALSE;
      case WM_SETCURSOR: {
        // wParam is the window under the cursor: over a child item the choice is left to that
        // item.
        if (reinterpret_cast<HWND>(wParam) != h) return FALSE;
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(h, &p);
        if (!events.handCursorAt(p.x, p.y)) return FALSE;
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
        SetWindowLongPtrW(h, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      case kTrayMessage:
        if (wParam == kTrayIconId) {
          const UINT mouse = LOWORD(lParam);
          // lParam holds the mouse message. Moves and single left clicks come here too and reach
          // onTray as Other.
          events.onTray(mouse == WM_RBUTTONDOWN || mouse == WM_CONTEXTMENU ? TrayMouse::RightButton
                        : mouse == WM_LBUTTONDBLCLK                        ? TrayMouse::DoubleClick
                                                                           : TrayMouse::Other);
        }
        SetWindowLongPtrW(h, DWLP_MSGRESULT, 0);
        return TRUE;
      default: break;
    }
    return FALSE;
  }

  // The picture is drawn before BeginPaint, which marks the area as painted, so an invalidate()
  // made inside paintClient is lost. BeginPaint also clips dc to the invalid part, so copying the
  // full picture changes just that part of the screen.
  INT_PTR paint(HWND h) {
    if (!paintsClient) return FALSE;
    RECT r;
    GetClientRect(h, &r);
    if (client.width() != r.right || client.height() != r.bottom) client.reset(r.right, r.bottom);
    std::vector<DialogText> texts;
    events.paintClient(client, texts);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    // With an empty picture there is nothing to copy, but BeginPaint and EndPaint must still run,
    // or Windows would keep sending WM_PAINT.
    if (!client.empty()) {
      // Made once, at the first paint that needs it. 10 points at 96 pixels per inch are 10 * 96 /
      // 72 = 13.3, which MulDiv rounds to 13; the minus sign asks for that character height rather
      // than cell height.
      if (font == nullptr)
        font = CreateFontW(-MulDiv(10, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, L"Arial");
      paintBuffered(dc, client, texts, font);
    }
    EndPaint(h, &ps);
    return TRUE;
  }

  // The look goes by rank: pressed before hover, hover before disabled. A button under the mouse
  // and held down is therefore drawn as Pressed.
  INT_PTR drawItem(const DRAWITEMSTRUCT* d) {
    if (d == nullptr) return FALSE;
    ItemLook look = ItemLook::Normal;
    // find rather than [], so that an item without hover tracking is not added to the map.
    const auto hovered = hover.find(d->hwndItem);
    if (d->itemState & ODS_SELECTED)
      look = ItemLook::Pressed;
    else if (hovered != hover.end() && hovered->second)
      look = ItemLook::Hover;
    else if (d->itemState & ODS_DISABLED)
      look = ItemLook::Disabled;
    const int width = d->rcItem.right - d->rcItem.left, height = d->rcItem.bottom - d->rcItem.top;
    if (itemPicture.width() != width || itemPicture.height() != height) itemPicture.reset(width, height);
    // Clears what the item drawn before left in the shared picture.
    itemPicture.fill(makeColour(0, 0, 0));
    events.paintItem(static_cast<int>(d->CtlID), look, itemPicture);
    win32::paintView(d->hDC, itemPicture, d->rcItem.left, d->rcItem.top);
    return TRUE;
  }

  // Hover tracking and the hand cursor of the owner-drawn buttons.
  static LRESULT CALLBACK buttonProcedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR data) {
    auto* self = reinterpret_cast<Impl*>(data);
    switch (message) {
      case WM_MOUSEMOVE:
        // Windows sends WM_MOUSELEAVE once for each TrackMouseEvent request, so the request is
        // made anew when the hover begins. Further moves while hovering cause no repaint.
        if (!self->hover[h]) {
          self->hover[h] = true;
          TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, h, 0};
          TrackMouseEvent(&track);
          InvalidateRect(h, nullptr, FALSE);
        }
        break;
      case WM_MOUSELEAVE:
      case WM_KILLFOCUS:
        if (self->hover[h]) {
          self->hover[h] = false;
          InvalidateRect(h, nullptr, FALSE);
        }
        break;
      case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
        return TRUE;
      case WM_ERASEBKGND: return 1;  // the picture covers the button
      // The subclass has to come off before its window is gone; the message still goes on to the
      // button's own procedure below.
      case WM_NCDESTROY: RemoveWindowSubclass(h, buttonProcedure, kButtonSubclass); break;
      default: break;
    }
    return DefSubclassProc(h, message, wParam, lParam);
  }

  // Null when the dialog is not open or has no such item. The setters then do nothing, and the
  // getters answer a neutral value such as an empty text, false, 0 or -1.
  HWND item(int id) const { return window == nullptr ? nullptr : GetDlgItem(window, id); }
};

Win32DialogWindow::Win32DialogWindow(int templateId, DialogEvents& events, WindowId owner)
    : impl_(std::make_unique<Impl>(templateId, events,
                                   reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner)))) {}

Win32DialogWindow::~Win32DialogWindow() { removeTrayIcon(); }

// Blocks in DialogBoxParamW, which runs its own message loop, so the events arrive from inside
// this call. Afterwards the window and the hover entries are dropped, as their handles are dead;
// paintsClient, the item colours and the fonts stay for a further run.
int Win32DialogWindow::runModal() {
  // The sliders of the options dialog come from the common controls.
  static const bool commonControls = [] {
    // The slider's window class must be registered before the template is loaded, since a dialog
    // with an item of an unknown class is normally not created. Being static, this runs once per
    // process.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)commonControls;
  const INT_PTR result = DialogBoxParamW(instance(), MAKEINTRESOURCEW(impl_->templateId), impl_->owner,
                                         Impl::procedure, reinterpret_cast<LPARAM>(impl_.get()));
  impl_->window = nullptr;
  impl_->hover.clear();
  return static_cast<int>(result);
}

void Win32DialogWindow::end(int result) {
  // EndDialog just marks the dialog as ended: isOpen() stays true until the running handler has
  // returned and runModal gets control back.
  if (impl_->window != nullptr) EndDialog(impl_->window, result);
}

bool Win32DialogWindow::isOpen() const { return impl_->window != nullptr; }

WindowId Win32DialogWindow::id() const { return win32::windowId(impl_->window); }
WindowId Win32DialogWindow::itemId(int item) const { return win32::windowId(impl_->item(item)); }

ScreenPoint Win32DialogWindow::clientOrigin() const { return win32::clientOrigin(impl_->window); }

ScreenSize Win32DialogWindow::clientSize() const {
  RECT r{};
  if (impl_->window != nullptr) GetClientRect(impl_->window, &r);
  return ScreenSize{r.right, r.bottom};
}

int Win32DialogWindow::logicalDpiSum() const {
  HDC dc = GetDC(impl_->window);
  // The fallback is 96 across plus 96 down.
  if (dc == nullptr) return 192;
  const int sum = GetDeviceCaps(dc, LOGPIXELSX) + GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(impl_->window, dc);
  return sum;
}

void Win32DialogWindow::moveTo(int x, int y) {
  if (impl_->window != nullptr)
    SetWindowPos(impl_->window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Works out the outer size for the wanted client area, then measures what came of it. If 400 was
// asked and a second menu row took 20, got.bottom is 380 and the outer height grows by 400 - 380 =
// 20.
void Win32DialogWindow::setClientSize(int width, int height) {
  HWND h = impl_->window;
  if (h == nullptr) return;
  RECT r{0, 0, width, height};
  // The frame's thickness depends on the window's present styles; a menu is counted as a single
  // row.
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)), GetMenu(h) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE)));
  SetWindowPos(h, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar too long for the width takes two rows: the client area is then short.
  RECT got;
  GetClientRect(h, &got);
  if (got.bottom != height) {
    RECT outer;
    GetWindowRect(h, &outer);
    SetWindowPos(h, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + height - got.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32DialogWindow::setTimer(int id, int ms) {
  // With no callback given, the timer comes as WM_TIMER to the dialog, where handle() passes its
  // id to onTimer.
  if (impl_->window != nullptr) SetTimer(impl_->window, static_cast<UINT_PTR>(id), static_cast<UINT>(ms), nullptr);
}

void Win32DialogWindow::killTimer(int id) {
  if (impl_->window != nullptr) KillTimer(impl_->window, static_cast<UINT_PTR>(id));
}

void Win32DialogWindow::setTitleIcon(int iconResource) {
  HWND h = impl_->window;
  if (h == nullptr) return;
  SendMessageW(h, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(loadIcon(iconResource, GetSystemMetrics(SM_CXICON))));
  SendMessageW(h, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(loadIcon(iconResource, GetSystemMetrics(SM_CXSMICON))));
}

void Win32DialogWindow::setPaintsClient(bool on) { impl_->paintsClient = on; }

void Win32DialogWindow::setTopmost(bool on) {
  if (impl_->window == nullptr) return;
  SetWindowPos(impl_->window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32DialogWindow::bringToFront() {
  if (impl_->window == nullptr) return;
  SetForegroundWindow(impl_->window);
  BringWindowToTop(impl_->window);
}

bool Win32DialogWindow::isMinimized() const { return impl_->window != nullptr && IsIconic(impl_->window); }

void Win32DialogWindow::hide() {
  if (impl_->window != nullptr) ShowWindow(impl_->window, SW_HIDE);
}

void Win32DialogWindow::restore() {
  if (impl_->window != nullptr) ShowWindow(impl_->window, SW_RESTORE);
}

void Win32DialogWindow::invalidate() {
  if (impl_->window != nullptr) InvalidateRect(impl_->window, nullptr, FALSE);
}

void Win32DialogWindow::invalidateRect(int left, int top, int right, int bottom) {
  if (impl_->window == nullptr) return;
  RECT r{left, top, right, bottom};
  InvalidateRect(impl_->window, &r, FALSE);
}

void Win32DialogWindow::setItemText(int item, const std::string& text) {
  if (HWND h = impl_->item(item)) SetWindowTextW(h, win32::toWide(text).c_str());
}

std::string Win32DialogWindow::itemText(int item) const {
  HWND h = impl_->item(item);
  if (h == nullptr) return {};
  const int length = GetWindowTextLengthW(h);
  // One place more than the length, for the terminating zero: "Hello" has length 5, gets six
  // places, and is cut back to the 5 that were copied. The clamp keeps the size in range when
  // fewer characters arrive than announced.
  std::wstring text(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
  const int copied = GetWindowTextW(h, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::clamp(copied, 0, std::max(0, length))));
  return win32::toUtf8(text);
}

void Win32DialogWindow::enableItem(int item, bool on) {
  if (HWND h = impl_->item(item)) EnableWindow(h, on ? TRUE : FALSE);
}

bool Win32DialogWindow::itemEnabled(int item) const {
  HWND h = impl_->item(item);
  return h != nullptr && IsWindowEnabled(h);
}

void Win32DialogWindow::showItem(int item, bool on) {
  if (HWND h = impl_->item(item)) ShowWindow(h, on ? SW_SHOWNA : SW_HIDE);
}

bool Win32DialogWindow::itemShown(int item) const {
  HWND h = impl_->item(item);
  // Tests the item's own visible bit. IsWindowVisible would also answer false while the dialog
  // itself is hidden, as it still is in onOpen.
  return h != nullptr && (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32DialogWindow::placeItem(int item, int x, int y, int width, int height) {
  if (HWND h = impl_->item(item)) SetWindowPos(h, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowRect Win32DialogWindow::itemClientRect(int item) const {
  HWND h = impl_->item(item);
  if (h == nullptr) return {};
  RECT r;
  GetWindowRect(h, &r);
  // Maps the rectangle as two points, its corners, from the screen (nullptr) to the client area.
  MapWindowPoints(nullptr, impl_->window, reinterpret_cast<POINT*>(&r), 2);
  return WindowRect{r.left, r.top, r.right, r.bottom};
}

void Win32DialogWindow::invalidateItem(int item) {
  if (HWND h = impl_->item(item)) InvalidateRect(h, nullptr, FALSE);
}

void Win32DialogWindow::setItemFont(int item, int height, int width, int weight) {
  HWND h = impl_->item(item);
  if (h == nullptr) return;
  HFONT font = CreateFontW(height, width, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, nullptr);
  if (font == nullptr) return;
  // WM_SETFONT does not hand over the font, so Impl keeps it and deletes it at its own end.
  // Setting an item's font again adds another one and keeps the earlier one until then.
  impl_->itemFonts.push_back(font);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Win32DialogWindow::setItemColour(int item, Colour colour) {
  // Takes effect when the item next asks for its colours with WM_CTLCOLORSTATIC, which the repaint
  // requested below brings about.
  impl_->colours[item] = colour;
  invalidateItem(item);
}

void Win32DialogWindow::setChecked(int item, bool on) {
  if (impl_->window != nullptr) CheckDlgButton(impl_->window, item, on ? BST_CHECKED : BST_UNCHECKED);
}

bool Win32DialogWindow::checked(int item) const {
  // A three-state box in its third state counts as not checked.
  return impl_->window != nullptr && IsDlgButtonChecked(impl_->window, item) == BST_CHECKED;
}

// Needs the open dialog, for example in onOpen. The old style is read first because its type bits
// tell whether this was the default button. The type is a number in the low bits, not a set of
// flags, so it is cleared before BS_OWNERDRAW goes in; dropping WS_TABSTOP takes the button out of
// the Tab order.
void Win32DialogWindow::makeOwnerDrawn(int item) {
  HWND h = impl_->item(item);
  if (h == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
  // The dialog's default button starts in its hover look, until the mouse has left it.
  impl_->hover[h] = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  SetWindowLongPtrW(h, GWL_STYLE, ((style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW) & ~WS_TABSTOP);
  SetWindowSubclass(h, Impl::buttonProcedure, kButtonSubclass, reinterpret_cast<DWORD_PTR>(impl_.get()));
  InvalidateRect(h, nullptr, FALSE);
}

void Win32DialogWindow::addListItem(int item, const std::string& text) {
  if (HWND h = impl_->item(item))
    SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::toWide(text).c_str()));
}

void Win32DialogWindow::selectListItem(int item, int index) {
  if (HWND h = impl_->item(item)) SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Win32DialogWindow::selectedListItem(int item) const {
  HWND h = impl_->item(item);
  // CB_GETCURSEL also answers -1 when nothing is selected, so a missing item and an empty
  // selection look the same.
  return h == nullptr ? -1 : static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0));
}

void Win32DialogWindow::setSliderRange(int item, int low, int high, int tickEvery) {
  HWND h = impl_->item(item);
  if (h == nullptr) return;
  // Both ends travel in one value with 16 bits each, so they must fit in that: 0 to 100 becomes
  // 100 * 65536 + 0 = 6553600.
  SendMessageW(h, TBM_SETRANGE, FALSE, MAKELPARAM(low, high));
  SendMessageW(h, TBM_SETTICFREQ, static_cast<WPARAM>(tickEvery), 0);
}

void Win32DialogWindow::setSliderPosition(int item, int position) {
  if (HWND h = impl_->item(item)) SendMessageW(h, TBM_SETPOS, TRUE, position);
}

int Win32DialogWindow::sliderPosition(int item) const {
  HWND h = impl_->item(item);
  return h == nullptr ? 0 : static_cast<int>(SendMessageW(h, TBM_GETPOS, 0, 0));
}

void Win32DialogWindow::setButtonIcon(int item, int iconResource) {
  if (HWND h = impl_->item(item))
    SendMessageW(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(loadIcon(iconResource, 16)));
}

bool Win32DialogWindow::addTrayIcon(int iconResource, const std::string& tip) {
  if (impl_->window == nullptr) return false;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = impl_->window;
  data.uID = kTrayIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = loadIcon(iconResource, GetSystemMetrics(SM_CXSMICON));
  const std::wstring wide = win32::toWide(tip);
  // szTip is a fixed array: a longer tip is cut, with the last place kept for the terminating
  // zero.
  lstrcpynW(data.szTip, wide.c_str(), static_cast<int>(sizeof(data.szTip) / sizeof(data.szTip[0])));
  impl_->trayShown = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  return impl_->trayShown;
}

void Win32DialogWindow::removeTrayIcon() {
  if (!impl_->trayShown || impl_->window == nullptr) return;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  // The pair of window and id given to NIM_ADD names the icon to delete.
  data.hWnd = impl_->window;
  data.uID = kTrayIconId;
  Shell_NotifyIconW(NIM_DELETE, &data);
  impl_->trayShown = false;
}

// TrackPopupMenu returns when the menu has closed, so the menu can be destroyed afterwards.
// Without TPM_RETURNCMD the choice comes to the dialog as WM_COMMAND. The menu's bottom right
// corner is put at the cursor.
void Win32DialogWindow::trackPopupMenu(int menuResource) {
  HWND h = impl_->window;
  if (h == nullptr) return;
  POINT p;
  GetCursorPos(&p);
  // The menu's owner must be in the foreground, or a click elsewhere would not close the menu.
  SetForegroundWindow(h);
  HMENU menu = LoadMenuW(instance(), MAKEINTRESOURCEW(menuResource));
  if (menu == nullptr) return;
  if (HMENU popup = GetSubMenu(menu, 0))
    TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, h, nullptr);
  // Without it the menu would not close when the user clicks elsewhere.
  PostMessageW(h, WM_NULL, 0, 0);
  DestroyMenu(menu);
}

}  // namespace platform
