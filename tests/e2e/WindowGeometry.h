#pragma once
// Where a window of another process is on the X display, and ending the assistant
// as a person does.

#include <optional>
#include <regex>
#include <string>

#include "tests/support/ChildProcess.h"

namespace e2e {

// A window's client area in screen pixels.
struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool overlaps(const Geometry& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
  bool operator==(const Geometry&) const = default;
};

// The client area of X window `windowId` (decimal), as the X server has it (the
// position xdotool prints is shifted by the frame); nothing when it is gone.
inline std::optional<Geometry> windowGeometry(const std::string& windowId) {
  const std::string out = testsupport::commandOutput("xwininfo -id " + windowId + " 2>/dev/null");
  static const std::regex form(
      R"(Absolute upper-left X: +(-?\d+)\s+Absolute upper-left Y: +(-?\d+)[\s\S]*?Width: (\d+)\s+Height: (\d+))");
  std::smatch m;
  if (!std::regex_search(out, m, form)) return std::nullopt;
  return Geometry{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

// Gives the dialog the keyboard and presses Escape, which ends the assistant.
inline void pressEscapeOn(const std::string& dialog) {
  testsupport::commandOutput("xdotool windowactivate --sync " + dialog + " key Escape 2>/dev/null");
}

}  // namespace e2e
