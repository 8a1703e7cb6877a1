#pragma once
// The support library's "Send Bug Report" window on Win32: the user describes what
// went wrong and saves the report into a folder picked with the shell's folder
// dialog. What is written is the caller's (the `save` function).

#include <functional>
#include <string>

namespace platform::win32 {

// The window's class and title; the main program pauses its screen watch while a
// window with both exists.
inline constexpr const wchar_t* kBugReportClass = L"libBRDlg";
inline constexpr const char* kBugReportTitle = "Send Bug Report";

struct SaveOutcome {
  bool saved = false;
  std::string said;  // shown on the window when the save failed
};

// Saves the user's text (UTF-8) into `folder` (UTF-8).
using SaveReportInto = std::function<SaveOutcome(const std::string& folder, const std::string& userText)>;

// Shows the window modally above the calling thread's active window and returns when
// it is closed: by Cancel, by its close box, or after a successful save.
void runBugReportWindow(const SaveReportInto& save);

}  // namespace platform::win32
