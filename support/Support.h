#pragma once
// The support library: help, the project's web pages and the bug report window.
// The four entry points have C linkage; none returns a result.

#include <cstdint>

// On Windows the entry points are exported from libBRDlg.dll.
#if defined(_WIN32) && defined(MIVEX_SUPPORT_EXPORTS)
#define MIVEX_SUPPORT_API __declspec(dllexport)
#elif defined(_WIN32)
#define MIVEX_SUPPORT_API __declspec(dllimport)
#else
#define MIVEX_SUPPORT_API
#endif

extern "C" {
// Opens the instructions page shipped with the program in the default browser.
MIVEX_SUPPORT_API void HelpFile();
// Opens the project's web site.
MIVEX_SUPPORT_API void Forum();
// Opens the project's page for feature requests.
MIVEX_SUPPORT_API void RequestAFeature();
// Shows the modal "Send Bug Report" window (window class "libBRDlg") and returns when
// it is closed. `topic` names where it was called from; `window` is the game
// window (0 when none is known). Nothing is sent anywhere: the report is saved into
// a folder the user picks.
MIVEX_SUPPORT_API void BugReport(const char* topic, std::uint64_t window);
}
