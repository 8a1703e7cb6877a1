// The support library's entry points on Windows (libBRDlg.dll).
#include <string>

#include "platform/Files.h"
#include "platform/win32/BugReportWindow.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Win32Shell.h"
#include "support/ProjectPages.h"
#include "support/ReportFiles.h"
#include "support/Support.h"

namespace {

// Opens `target`; when nothing can, its address goes to the clipboard so that the
// user can paste it into a browser.
void openOrCopy(const std::string& target) {
  if (!platform::openWithShell(target)) platform::win32::copyToClipboard(target);
}

}  // namespace

extern "C" {

void HelpFile() { openOrCopy(platform::files::executableFolder() + "\\mivex-instructions.html"); }

void Forum() { openOrCopy(support::pages::kWebsite); }

void RequestAFeature() { openOrCopy(support::pages::kFeatureRequests); }

void BugReport(const char* topic, std::uint64_t window) {
  support::Diagnostics diagnostics;
  diagnostics.text = "Program: Freecell Mivex " MIVEX_VERSION " (Windows)\n" + support::gameWindowLine(window);
  const std::string from = topic != nullptr ? topic : "";
  platform::win32::runBugReportWindow([&](const std::string& folder, const std::string& userText) {
    const support::SavedReport saved = support::saveReport(folder, from, userText, diagnostics);
    platform::win32::SaveOutcome outcome;
    outcome.saved = saved.saved;
    if (!saved.saved) outcome.said = "Cannot write into " + folder + ". Choose another folder.";
    return outcome;
  });
}

}  // extern "C"
