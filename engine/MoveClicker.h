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
  // Drags the left button from (fromX, fromY) to (toX, toY) of the game window's
  // image, in steps, cursor put back afterwards (for tables that take moves only as
  // drags). False when refused (the window is gone, a point lies outside it, the
  // user holds a mouse button) or cut short because the window went away midway;
  // the button is never left down.
  virtual bool dragInWindow(int fromX, int fromY, int toX, int toY) = 0;
  // Waits while the user interface keeps handling its events.
  virtual void waitPumping(int milliseconds) = 0;
};

}  // namespace engine
