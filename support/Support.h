#pragma once
// The support library: help, the project's web pages and the bug report window.
// The four entry points have C linkage; none returns a result.

#include <cstdint>

extern "C" {
// Opens the instructions page shipped with the program in the default browser.
void HelpFile();
// Opens the project's web site.
void Forum();
// Opens the project's page for feature requests.
void RequestAFeature();
// Shows the modal "Send Bug Report" window (X11 class "libBRDlg") and returns when
// it is closed. `topic` names where it was called from; `window` is the game
// window (0 when none is known). Nothing is sent anywhere: the report is saved into
// a folder the user picks.
void BugReport(const char* topic, std::uint64_t window);
}
