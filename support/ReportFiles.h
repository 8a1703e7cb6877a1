#pragma once
// What a saved bug report holds and how it is written into the folder the user
// picked. Plain C++: the Qt window on Linux and the Win32 window share it.

#include <functional>
#include <string>

namespace support {

// A snapshot of the program's state for a bug report.
struct Diagnostics {
  std::string text;  // program version, screen state, origin, settings, last screen report
  // Writes the latest game-window picture as PNG; false when there is none.
  std::function<bool(const std::string& pngPath)> savePicture;
};

// File names inside the chosen folder; a folder that holds a report already gets
// the next one as "bug-report (2).txt" and so on.
inline constexpr const char* kReportFile = "bug-report.txt";
inline constexpr const char* kDiagnosticsFile = "diagnostics.txt";
inline constexpr const char* kPictureFile = "game-window.png";

// `name` with " (n)" before its extension from the second report on.
std::string numberedName(const std::string& name, int n);

// The report file's text: the topic the report was opened from, then the user's words.
std::string reportText(const std::string& topic, const std::string& userText);

// The diagnostics line that names the game window; empty when none is known (0).
std::string gameWindowLine(unsigned long long window);

struct SavedReport {
  bool saved = false;
  std::string reportPath;  // the report file written (when saved)
  bool pictured = false;   // the game-window picture was written too
};

// Writes the report, the diagnostics and the game-window picture into `folder`
// (UTF-8) under the first number whose three names are all free, so that earlier
// reports stay. Nothing is overwritten; a report that cannot be written in full
// leaves no report file behind. A missing picture does not stop the report.
SavedReport saveReport(const std::string& folder, const std::string& topic, const std::string& userText,
                       const Diagnostics& diagnostics);

}  // namespace support
