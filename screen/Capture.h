#pragma once
// Screen capture, the game-window snapshot and cutting regions out of it, and the
// template pictures. Rectangles are inclusive on all four sides. Pixels outside
// the screen or the source read as black.

#include "platform/Desktop.h"
#include "platform/PixelView.h"

namespace screen {

// The latest snapshot of the game window's outer rectangle (program-wide). Pixel
// (0, 0) is the outer top-left corner. Empty until the first snapshot.
extern platform::PixelView gameWindowSnapshot;

// Copies the screen rectangle into `out`, which always gets the rectangle's size.
// True when the copy succeeded.
bool captureScreenRegion(platform::Desktop& desktop, int left, int top, int right, int bottom,
                         platform::PixelView& out);
// Copies the rectangle of `source` into `out`; always true.
bool cropBitmap(const platform::PixelView& source, int left, int top, int right, int bottom,
                platform::PixelView& out);
// The desktop window: a fresh screen copy in screen coordinates. Any other window:
// a cut from gameWindowSnapshot in window-image coordinates (the window only selects
// this path; the pixels always come from the snapshot).
bool captureRegion(platform::Desktop& desktop, platform::WindowId w, int left, int top, int right,
                   int bottom, platform::PixelView& out);
// Replaces `snapshot` with a copy of the window's outer rectangle taken inclusively,
// so it is one pixel wider and taller than the window. False when the window is gone
// (the snapshot is then emptied) or the copy failed.
bool snapshotGameWindow(platform::Desktop& desktop, platform::WindowId w, platform::PixelView& snapshot);
// The same for a window whose outer rectangle the caller has just read (null: the
// window is gone), which saves asking for it again.
bool snapshotWindowRect(platform::Desktop& desktop, const platform::WindowRect* rect, platform::PixelView& snapshot);
// The template picture with that resource number; false (out unchanged) when there
// is no such resource or it is not a readable picture.
bool loadTemplateBitmap(int resourceId, platform::PixelView& out);
// (width, height) of the picture.
platform::ScreenSize bitmapSize(const platform::PixelView& bitmap);

}  // namespace screen
