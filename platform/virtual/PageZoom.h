#pragma once
// The page zoom of a browser's page area, as both the virtual desktop's browser and
// the Win32 browser window apply it: the page is drawn at the area's size divided by
// the zoom, then scaled to the area (nearest pixel), and a point of the area is the
// page point under it. Ctrl+0 brings the zoom back to 100 %.

#include "platform/Desktop.h"
#include "platform/PixelView.h"
#include "platform/virtual/WindowContent.h"

namespace platform {

inline constexpr double kNaturalZoom = 1.0;

// The size the page draws at to fill an area of width x height at `zoom`.
ScreenSize zoomedContentSize(int width, int height, double zoom);
// The page point under point (x, y) of the area.
ScreenPoint zoomedContentPoint(int x, int y, double zoom);
// `src` scaled to width x height, nearest pixel.
PixelView scaledNearest(const PixelView& src, int width, int height);

// A page shown at a zoom: hands `page` its size and the mouse in page coordinates,
// draws it scaled, and takes Ctrl+0 as the browser does (the page never sees it).
class ZoomedContent : public WindowContent {
 public:
  // `page` must outlive this; a zoom that is not positive counts as 100 %.
  ZoomedContent(WindowContent& page, double zoom);

  double zoom() const { return zoom_; }

  void paint(PixelView& area) override;
  void mouseMove(int x, int y) override;
  void mouseButton(MouseButton button, bool down, int x, int y) override;
  void mouseDoubleClick(MouseButton button, int x, int y) override;
  void key(Key key, bool down) override;
  void resized(int width, int height) override;

 private:
  ScreenPoint toPage(int x, int y) const { return zoomedContentPoint(x, y, zoom_); }
  // Tells the page its size when that changed since it last heard.
  void syncPageSize();

  WindowContent& page_;
  double zoom_;
  bool controlDown_ = false;
  ScreenSize area_{0, 0};
  ScreenSize told_{-1, -1};
};

}  // namespace platform
