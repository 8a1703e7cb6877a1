#pragma once
// For the tests under wine: swaps the primary and secondary mouse buttons, as a
// left-handed user does, for as long as it lives, and then puts back the setting
// that was there before.

namespace platform {

class SwappedMouseButtons {
 public:
  SwappedMouseButtons();
  ~SwappedMouseButtons();
  SwappedMouseButtons(const SwappedMouseButtons&) = delete;
  SwappedMouseButtons& operator=(const SwappedMouseButtons&) = delete;

 private:
  bool wasSwapped_ = false;
};

}  // namespace platform
