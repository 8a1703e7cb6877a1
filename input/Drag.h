#pragma once
// Dragging with the mouse in a window's image: press on one point, move in steps,
// release on another. Games such as KPatience take moves only this way (or as
// double clicks); they start a drag only after real motion with the button down.
//
// Measured with KPatience 22.12 (Debian 12) on Xvfb with openbox: one move between
// press and release with no pauses at all already made every drag (24 of 24, near
// and far piles); the defaults (8 moves, 15 ms apart, about 0.15 s a drag) keep a
// wide margin for a loaded machine. What does matter is the game's own animation:
// a press within about 0.2 s of the previous drop is ignored (the card slides into
// place meanwhile), so a caller waits about 0.3 s, or until the table rests,
// between moves.

#include <vector>

#include "input/Mouse.h"
#include "platform/Desktop.h"

namespace input {

struct DragTiming {
  // Moves from the press point to the release point; the last lands on the release
  // point, the others in between on the straight line (at least 1).
  int steps = 8;
  // Pause after the press and after each move, ms.
  int stepPauseMs = 15;
  // Pause between moving the cursor to the press point and pressing, ms.
  int delayAfterMove = 20;
  // Pause between the release and putting the cursor back, ms.
  int delayBeforeRestore = 30;
};

// Drags with `button` (kLeftButton or kRightButton, exchanged when the user swapped
// the buttons) from (fromX, fromY) to (toX, toY) of the window image (coordinates
// from the outer top-left corner, as clickInRect's), and puts the cursor back where
// it was. Each point is screen-mapped through the window's rectangle as it is at
// that moment. False, with no input sent at all, when the window is gone, a point
// lies outside the window image (0 <= x < width, 0 <= y < height of the outer
// rectangle), or the user holds a mouse button. Once the button went down it always
// comes up again: when the window vanishes during the motion the rest of the motion
// is left out, the button is released where the cursor is, and the answer is false.
// Two presses at one spot within the window system's double-click time make a
// double click, drags too: a caller that drags from one spot twice waits between.
bool dragInWindow(platform::Desktop& desktop, platform::WindowId w, int fromX, int fromY, int toX, int toY,
                  int button = kLeftButton, const DragTiming& timing = {});

// Clicks the middle button at (x, y) of the window image with the drag's guarantees:
// the press and the release both at that point (timing.stepPauseMs apart; the steps
// are not used), the cursor put back, nothing sent when the window is gone, the
// point lies outside it or the user holds a button, and the button never left down.
// Games such as xpat2 take a move as two middle clicks: the card, then its target.
bool middleClickInWindow(platform::Desktop& desktop, platform::WindowId w, int x, int y,
                         const DragTiming& timing = {});

// Sends a key chord to the window as sendKeyChordToWindow does (only while the window
// is in the foreground) with the cursor resting at (x, y) of its image meanwhile, and
// puts the cursor back. The X server gives a key to the window under the pointer when
// that lies inside the focused window, and some games (xpat2) read keys only on their
// table. Refused with nothing sent, as a middle click is, when the window is gone, the
// point lies outside it, it is not in the foreground or the user holds a button.
bool sendKeyChordWithPointerAt(platform::Desktop& desktop, platform::WindowId w, int x, int y,
                               const std::vector<platform::Key>& keys, const DragTiming& timing = {});

}  // namespace input
