#pragma once
// The mouse driver: clicks and double clicks at a random point of a small rectangle
// of a window's image (coordinates from the outer top-left corner), with the cursor
// put back; absolute cursor moves; a wait that keeps the program responsive; and
// the primary-button query.

#include <cstdint>
#include <functional>

#include "platform/Desktop.h"

namespace input {

// Button codes: 0 = left, 1 = right; exchanged when the user swapped the buttons.
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

// Clicks once at (left + r1 mod (right - left), top + r2 mod (bottom - top)) of the
// window image, so the right and bottom edges are never chosen (an empty span picks
// left or top). Sleeps delayAfterMove after moving, holds the button holdBase + 0..7
// ms and, with restoreCursor, sleeps delayBeforeRestore and moves the cursor back.
// False, with no input sent at all, when the window is gone.
bool clickInRect(platform::Desktop& desktop, platform::WindowId w, int left, int top, int right,
                 int bottom, int button, bool restoreCursor, int delayBeforeRestore,
                 int delayAfterMove, int holdBase);
// The same with two clicks 10 ms apart.
bool doubleClickInRect(platform::Desktop& desktop, platform::WindowId w, int left, int top,
                       int right, int bottom, int button, bool restoreCursor,
                       int delayBeforeRestore, int delayAfterMove, int holdBase);
// Moves the cursor to screen pixel (x, y) with one normalised absolute move.
void sendAbsoluteMove(platform::Desktop& desktop, int x, int y);
// Waits `ms` milliseconds of the desktop's clock, handling the program's events
// (the pump callback, then Desktop::processEvents) and sleeping 1 ms between rounds.
void waitPumping(platform::Desktop& desktop, std::uint32_t ms);
// True while the user holds the primary button (the right one when swapped).
bool isMouseButtonDown(platform::Desktop& desktop);
// The physical button that kLeftButton or kRightButton stands for, after the user's
// swap setting.
platform::MouseButton physicalButton(platform::Desktop& desktop, int button);

// The event pump waitPumping calls (the application sets it to its toolkit's event
// processing); empty by default.
void setPumpCallback(std::function<void()> pump);
// The program-wide pseudo-random generator the click points and hold times come
// from; it must answer non-negative values. Default: std::rand. Empty restores it.
void setRandomSource(std::function<int()> random);

}  // namespace input
