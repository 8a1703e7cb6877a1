/*
 * Writes a bug report as sibling files that share one number. saveReport finds the number, creates
 * the report, then the diagnostics, and only then asks for the picture. Failing at either text
 * gives an unsaved result, while a failed picture just leaves pictured false.
 */
#include "support/ReportFiles.h"

#include <cstdio>

#include "platform/Files.h"

namespace support {
namespace {

// `folder` joined with `name` by the separator the folder already uses.
std::string inFolder(const std::string& folder, const std::string& name) {
  // Keeps back() off an empty string; the bare name is then relative to the current directory.
  if (folder.empty()) return name;
  const char last = folder.back();
  if (last == '/' || last == '\\') return folder + name;
  // Backslash is used only when the folder has no slash at all: C:\logs is joined with a
  // backslash, a/b\c and plain logs with a slash.
  const bool backslashes = folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos;
  return folder + (backslashes ? '\\' : '/') + name;
}

int freeReportNumber(const std::string& folder) {
  for (int n = 1;; ++n) {
    // One taken name rules out the number for all three, so a lone leftover diagnostics.txt moves
    // the whole report to 2.
    bool free = true;
    for (const char* name : {kReportFile, kDiagnosticsFile, kPictureFile})
      free = free && !platform::files::pathExists(inFolder(folder, numberedName(name, n)));
    if (free) return n;
  }
}

}  // namespace

std::string numberedName(const std::string& name, int n) {
  if (n == 1) return name;
  // Splits at the last dot: game-window.png with n 2 becomes "game-window (2).png".
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  return stem + " (" + std::to_string(n) + ")" + extension;
}

std::string reportText(const std::string& topic, const std::string& userText) {
  return "Topic: " + topic + "\n\n" + userText + "\n";
}

std::string gameWindowLine(unsigned long long window) {
  if (window == 0) return {};
  char hex[32];
  std::snprintf(hex, sizeof hex, "%llx", window);
  return "Game window: 0x" + std::string(hex) + "\n";
}

SavedReport saveReport(const std::string& folder, const std::string& topic, const std::string& userText,
                       const Diagnostics& diagnostics) {
  SavedReport result;
  const int n = freeReportNumber(folder);
  const std::string reportPath = inFolder(folder, numberedName(kReportFile, n));
  if (!platform::files::createNewFile(reportPath, reportText(topic, userText))) return result;
  if (!platform::files::createNewFile(inFolder(folder, numberedName(kDiagnosticsFile, n)), diagnostics.text)) {
    // Half a report would read as a whole one: the next save starts afresh.
    platform::files::removeFile(reportPath);
    return result;
  }
  result.saved = true;
  result.reportPath = reportPath;
  // The hook may be empty, and calling an empty std::function throws, hence the test first.
  result.pictured = diagnostics.savePicture && diagnostics.savePicture(inFolder(folder, numberedName(kPictureFile, n)));
  return result;
}

}  // namespace support
