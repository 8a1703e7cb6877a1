#pragma once
// What playing a move needs from the window system, in game-window image coordinates.
// The application adapts the mouse driver to it; tests use a recording fake.

namespace engine {

struct ClickTiming {
  int delayBeforeRestore = 0;  // ms before the cursor is put back
  int delayAfterMove = 0;      // ms between moving the cursor and pressing
  int holdBase = 0;            // base ms the button is held
};

class MoveClicker {
 public:
  virtual ~MoveClicker() = default;
  // True when 0 <= x <= width and 0 <= y <= height of the game window's outer rectangle.
  virtual bool pointInWindow(int x, int y) = 0;
  // One left click (or a double click) at a random point of the inclusive rectangle,
  // cursor put back afterwards. False when the game window is gone.
  virtual bool clickInRect(int left, int top, int right, int bottom, bool doubleClick, const ClickTiming& timing) = 0;
  // Waits while the user interface keeps handling its events.
  virtual void waitPumping(int milliseconds) = 0;
};

}  // namespace engine
