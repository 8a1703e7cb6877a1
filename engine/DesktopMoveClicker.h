/*
 * Binds the MoveClicker interface to one desktop and one window, both fixed at construction, so
 * the engine can play moves without knowing the platform.
 */
#pragma once
// Plays moves on the game window through the mouse driver.

#include "engine/MoveClicker.h"
#include "platform/Desktop.h"

namespace engine {

class DesktopMoveClicker : public MoveClicker {
 public:
  DesktopMoveClicker(platform::Desktop& desktop, platform::WindowId gameWindow)
      : desktop_(desktop), window_(gameWindow) {}

  bool pointInWindow(int x, int y) override;
  bool clickInRect(int left, int top, int right, int bottom, bool doubleClick, const ClickTiming& timing) override;
  bool dragInWindow(int fromX, int fromY, int toX, int toY) override;
  void waitPumping(int milliseconds) override;

 private:
  // Held by reference, not owned: it must outlive this object.
  platform::Desktop& desktop_;
  platform::WindowId window_;
};

}  // namespace engine
