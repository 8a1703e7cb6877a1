#pragma once
// The move display's picture without a window: what the assistant sees and proposes,
// drawn into a pixel view of the display's size. A small picture of the card table
// with red markers on the source and destination of the next move, or, while the
// game shows one of its own screens or buttons, the picture of that element with the
// marker on it when the next action is a click on it. Markers blink while hints are
// always on. A window shows the view as it is. Plain C++.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "gamescreen/Geometry.h"
#include "platform/PixelView.h"

namespace app {

// Where the picture comes from. Every function may be empty: no picture, no point,
// the setting off.
struct MovePictureSources {
  // The last capture of the card table and the inclusive rectangle of the game-window
  // image it shows.
  std::function<const platform::PixelView*()> boardPicture;
  std::function<gamescreen::Rect()> boardPictureRect;
  // Capture i (0..19) of each screen element as first seen; null or empty before.
  std::function<const platform::PixelView*(int index)> elementPicture;
  // The move record, in the coordinates of boardPictureRect; (-1, -1) = absent.
  std::function<engine::Point()> fromPoint;
  std::function<engine::Point()> toPoint;
  // The AlwaysHint setting: markers blink instead of showing once.
  std::function<bool()> alwaysHint;
};

class MovePicture {
 public:
  static constexpr int kMarkerCount = 5;
  static constexpr int kElementCount = 20;
  // Where the table picture is drawn, and its largest drawn size.
  static constexpr engine::Point kTableOrigin{1, 6};
  static constexpr int kTableMaxWidth = 210;
  static constexpr int kTableMaxHeight = 160;

  // The picture a paint shows: a screen element's index, or one of these.
  static constexpr int kTablePicture = -1;
  static constexpr int kNoPicture = -2;  // no report yet: the background only

  // Without pictures: for a window that draws the display itself and takes only the
  // choice of picture, the markers and their blinking from here.
  MovePicture();
  // `background` is the picture the display lies on (the dialog's skin), of which the
  // part at (backgroundX, backgroundY) shows behind the display; `marker` the red
  // diamond, drawn with white as its transparent colour.
  MovePicture(platform::PixelView background, int backgroundX, int backgroundY, platform::PixelView marker);

  MovePictureSources sources;

  // The latest 20-character screen report.
  void SetReport(const std::string& report);
  // Places the markers for the first action of the list (17: the move record's two
  // points on the table picture; 0..13: the picture of that screen element) and
  // restarts the blink. An empty list leaves no marker.
  void SetActions(const engine::ActionList& actions);
  // Forgets the report and the markers: only the background shows.
  void Clear();
  // Draws one paint into `out` (the display's size) and moves the blink on.
  void Paint(platform::PixelView& out);

  // What one paint shows: the picture (an element picture that was never captured
  // still stands for its element, so the table is then left out) ...
  int ChosenPicture() const;
  // ... and the points of the markers it draws, centred on them. Taking them is the
  // paint: the blink moves on, and markers whose time is over go.
  std::vector<engine::Point> TakePaintMarkers();

  const std::string& report() const { return report_; }
  const std::array<engine::Point, kMarkerCount>& markerPoints() const { return markers_; }
  // Top-left corner at which the picture of screen element `index` is drawn.
  static engine::Point ElementPosition(int index);
  // The drawn width and height of the table picture for a board rectangle.
  static engine::Point TableSize(const gamescreen::Rect& boardPictureRect);

 private:
  bool ReportHasX(int index) const;
  const platform::PixelView* ElementView(int index) const;

  platform::PixelView background_;
  int backgroundX_ = 0;
  int backgroundY_ = 0;
  platform::PixelView marker_;
  std::string report_;
  std::array<engine::Point, kMarkerCount> markers_;
  std::array<engine::Point, kMarkerCount> previousMarkers_;
  bool blinkPhase_ = false;  // false: the markers show on the next paint
  int paintCounter_ = 0;     // paints since the last SetActions
};

// Draws `picture` at (x, y) of `out`, its pure white pixels left out.
void drawTransparent(platform::PixelView& out, const platform::PixelView& picture, int x, int y);
// The same with the picture scaled to width x height, each drawn pixel the average of
// the pixels it covers (so a reduced table keeps its thin lines as shades); a drawn
// pixel whose covered pixels are all white is left out.
void drawTransparentStretched(platform::PixelView& out, const platform::PixelView& picture, int x, int y, int width,
                              int height);

}  // namespace app
