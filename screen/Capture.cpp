/*
 * Pixels come from two places here: a live copy of the screen, or a cut from the picture held in
 * gameWindowSnapshot. captureRegion chooses between them by window, so cuts for a window other
 * than the desktop are as old as that shared snapshot. The snapshot functions fill the view they
 * are given, so the shared one is refreshed when a caller passes it in. Template pictures are
 * decoded on first use and kept in a cache behind a lock.
 */
#include "screen/Capture.h"

#include <map>
#include <mutex>

#include "platform/Png.h"
#include "res/Resources.h"

namespace screen {

platform::PixelView gameWindowSnapshot;

bool captureScreenRegion(platform::Desktop& desktop, int left, int top, int right, int bottom,
                         platform::PixelView& out) {
  return desktop.captureScreen(left, top, right, bottom, out);
}

bool cropBitmap(const platform::PixelView& source, int left, int top, int right, int bottom,
                platform::PixelView& out) {
  source.cropInto(left, top, right, bottom, out);
  return true;
}

bool captureRegion(platform::Desktop& desktop, platform::WindowId w, int left, int top, int right,
                   int bottom, platform::PixelView& out) {
  if (w == desktop.desktopWindow()) return captureScreenRegion(desktop, left, top, right, bottom, out);
  return cropBitmap(gameWindowSnapshot, left, top, right, bottom, out);
}

// A failed rectangle query is passed on as null, which makes snapshotWindowRect empty the
// snapshot.
bool snapshotGameWindow(platform::Desktop& desktop, platform::WindowId w, platform::PixelView& snapshot) {
  platform::WindowRect r;
  return snapshotWindowRect(desktop, desktop.windowRect(w, r) ? &r : nullptr, snapshot);
}

// With left 100 and right 900 the copy covers columns 100 to 900, which is 801 columns.
bool snapshotWindowRect(platform::Desktop& desktop, const platform::WindowRect* rect, platform::PixelView& snapshot) {
  if (rect == nullptr) {
    snapshot.reset(0, 0);
    return false;
  }
  // The window rectangle's right and bottom are exclusive but the capture takes
  // them inclusively: the snapshot holds one more column and row than the window.
  return captureScreenRegion(desktop, rect->left, rect->top, rect->right, rect->bottom, snapshot);
}

bool loadTemplateBitmap(int resourceId, platform::PixelView& out) {
  // Resources never change while the program runs, so each picture is decoded once.
  static std::mutex mutex;
  static std::map<int, platform::PixelView> decoded;
  // Held through lookup, decoding and the copy to `out`, so two threads asking for the same new
  // picture cannot both decode it or change the map under each other.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = decoded.find(resourceId);
  if (it == decoded.end()) {
    const resources::Resource* res = resources::findResource(resourceId);
    // Both failure returns come before emplace, so a failure is not remembered and the next call
    // tries again.
    if (res == nullptr) return false;
    platform::PixelView view;
    if (!platform::readPngMemory(res->data, res->size, view)) return false;
    it = decoded.emplace(resourceId, std::move(view)).first;
  }
  out = it->second;
  return true;
}

platform::ScreenSize bitmapSize(const platform::PixelView& bitmap) {
  return platform::ScreenSize{bitmap.width(), bitmap.height()};
}

}  // namespace screen
