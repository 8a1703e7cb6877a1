/*
 * Shows a modal window with a text editor, a status line and two buttons, and hands the typed text
 * to the caller's save function. runBugReportWindow keeps the shared state in a Window on its own
 * stack and pumps messages until that state says closed. The window procedure finds the same
 * object through windowObject, builds the controls on WM_CREATE and sends a Save click to onSave.
 * From there the folder dialog runs first, then the save function; success destroys the window,
 * while failure leaves it open with a message.
 */
#include "platform/win32/BugReportWindow.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "platform/win32/WideText.h"
#include "platform/win32/WindowClass.h"

namespace platform::win32 {
namespace {

// Save and Cancel take the standard IDOK and IDCANCEL because IsDialogMessageW reports Enter and
// Escape under those ids.
enum ControlId { kEditor = 100, kStatus = 101, kSave = IDOK, kCancel = IDCANCEL };

constexpr int kWidth = 520;
constexpr int kHeight = 320;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;
constexpr int kIntroHeight = 52;

// Outlives the window it serves: `save` is borrowed from the caller, and `closed` is what ends the
// message loop.
struct Window {
  const SaveReportInto* save = nullptr;
  HWND editor = nullptr;
  HWND status = nullptr;
  bool closed = false;
};

HWND addControl(HWND parent, const wchar_t* type, const wchar_t* text, DWORD style, int id, int x, int y, int w,
                int h) {
  HWND control = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return control;
}

void addControls(HWND h, Window& w) {
  addControl(h, L"STATIC",
             L"Describe what went wrong: what you did, what you expected and what happened. Save writes your "
             L"text and the program's diagnostics into a folder you choose. Nothing is sent anywhere.",
             0, -1, kMargin, kMargin, kWidth - 2 * kMargin, kIntroHeight - kMargin);
  // 320 - 10 - 26 = 284, which leaves the editor 284 - 52 - 10 = 222 pixels of height.
  const int buttonsTop = kHeight - kMargin - kButtonHeight;
  w.editor = addControl(h, L"EDIT", L"",
                        WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                        kEditor, kMargin, kIntroHeight, kWidth - 2 * kMargin, buttonsTop - kIntroHeight - kMargin);
  // Four margins and two buttons come off the width: 520 - 40 - 180 = 300, so the status ends at
  // 310, one margin before Save at 320.
  const int statusWidth = kWidth - 4 * kMargin - 2 * kButtonWidth;
  w.status = addControl(h, L"STATIC", L"", SS_LEFTNOWORDWRAP, kStatus, kMargin, buttonsTop + 5, statusWidth,
                        kButtonHeight - 5);
  addControl(h, L"BUTTON", L"Save...", WS_TABSTOP | BS_DEFPUSHBUTTON, kSave, kWidth - 2 * (kMargin + kButtonWidth),
             buttonsTop, kButtonWidth, kButtonHeight);
  addControl(h, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, kCancel, kWidth - kMargin - kButtonWidth,
             buttonsTop, kButtonWidth, kButtonHeight);
  SetFocus(w.editor);
}

// The folder the user picks with the shell's folder dialog; empty when cancelled.
std::string pickFolder(HWND owner) {
  // The dialog's newer look needs COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = L"Save the bug report into";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
  std::string folder;
  if (PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH] = {};
    // A choice with no file system path leaves `folder` empty, which the caller treats like a
    // cancel.
    if (SHGetPathFromIDListW(chosen, path)) folder = toUtf8(path);
    CoTaskMemFree(chosen);
  }
  // Each successful CoInitializeEx needs its own CoUninitialize, even when COM was already running
  // here; a failed one must not be balanced.
  if (SUCCEEDED(com)) CoUninitialize();
  return folder;
}

// The editor's text with its line ends as "\n".
std::string editorText(HWND editor) {
  // One extra character makes room for the terminating null that GetWindowTextW writes; its
  // returned count excludes the null, so the resize trims it again.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(editor)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(editor, text.data(), static_cast<int>(text.size()))));
  std::wstring plain;
  for (wchar_t c : text)
    if (c != L'\r') plain += c;
  return toUtf8(plain);
}

// Cancelling the folder dialog returns to the window with the text untouched.
void onSave(HWND h, Window& w) {
  const std::string folder = pickFolder(h);
  if (folder.empty()) return;
  const SaveOutcome outcome = (*w.save)(folder, editorText(w.editor));
  if (outcome.saved) {
    // WM_DESTROY arrives during this call and sets `closed`; `w` itself stays valid, as it belongs
    // to runBugReportWindow.
    DestroyWindow(h);
    return;
  }
  SetWindowTextW(w.status, toWide(outcome.said).c_str());
}

LRESULT CALLBACK procedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = windowObject<Window>(h, message, lParam);
  // Messages for which there is no Window object yet get the default handling.
  if (w == nullptr) return DefWindowProcW(h, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      addControls(h, *w);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kSave && HIWORD(wParam) == BN_CLICKED) onSave(h, *w);
      if (LOWORD(wParam) == kCancel && HIWORD(wParam) == BN_CLICKED) DestroyWindow(h);
      return 0;
    case WM_CLOSE:
      DestroyWindow(h);
      return 0;
    case WM_DESTROY:
      // Only the flag is set; a PostQuitMessage here would end the host program's own loop too.
      w->closed = true;
      return 0;
    default:
      return DefWindowProcW(h, message, wParam, lParam);
  }
}

// The top-left corner that centres the window on the owner, or on the screen.
POINT centredOn(HWND owner) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner != nullptr) GetWindowRect(owner, &area);
  // On a 1920 x 1080 screen without an owner this gives ((1920 - 520) / 2, (1080 - 320) / 2) =
  // (700, 380).
  return POINT{(area.left + area.right - kWidth) / 2, (area.top + area.bottom - kHeight) / 2};
}

}  // namespace

void runBugReportWindow(const SaveReportInto& save) {
  if (!registerWindowClass(kBugReportClass, procedure, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))) return;
  HWND owner = GetActiveWindow();
  Window w;
  w.save = &save;
  const POINT at = centredOn(owner);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  HWND h = createTopLevelWindow(kBugReportClass, kBugReportTitle, style, at.x, at.y, kWidth, kHeight, &w);
  if (h == nullptr) {
    UnregisterClassW(kBugReportClass, GetModuleHandleW(nullptr));
    return;
  }
  // For a top-level window this sets the owner, which keeps the window above it.
  if (owner != nullptr) SetWindowLongPtrW(h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  // Modal: the owner takes no input until the window is closed.
  if (owner != nullptr) EnableWindow(owner, FALSE);
  MSG message;
  bool quit = false;
  while (!w.closed) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      quit = true;  // the program is ending: close, then pass the request on
      DestroyWindow(h);
      break;
    }
    if (got < 0) {
      DestroyWindow(h);
      break;
    }
    // Handles Tab, Enter and Escape and dispatches what it handles, so such a message must not be
    // dispatched a second time.
    if (IsDialogMessageW(h, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (owner != nullptr) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  // The class names this code's window procedure: a library unloaded and loaded again
  // elsewhere would leave it pointing at nothing.
  UnregisterClassW(kBugReportClass, GetModuleHandleW(nullptr));
  // This loop consumed the WM_QUIT, so it is posted again with the same exit code for the loop
  // outside.
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

}  // namespace platform::win32
