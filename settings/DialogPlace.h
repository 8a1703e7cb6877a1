#pragma once
// Where the main dialog was when the program last ended: the top-left corner of its
// client area (inside the window manager's frame) in screen pixels, kept in the
// settings file as section "WINDOW", key "Position:", value "x,y". The section
// follows the options' sections, whose keys and order it leaves as they are.

#include <optional>

namespace settings {

class CConfig;

struct DialogPlace {
  int x = 0;
  int y = 0;
  bool operator==(const DialogPlace&) const = default;
};

// The kept place; nothing when the key is absent or its value is not two decimal
// integers ("x,y", blanks allowed around each) within +-1000000.
std::optional<DialogPlace> LoadDialogPlace(const CConfig& config);

// Writes the place. Returns whether the file was written.
bool SaveDialogPlace(CConfig& config, DialogPlace place);

}  // namespace settings
