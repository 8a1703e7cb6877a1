/*
 * Draws the move display in layers: a piece of the background, then one element picture or the
 * scaled table, then the hint markers. SetReport and SetActions only store what to show, and Paint
 * fetches the pictures through the callbacks in `sources`. Painting also changes state, since each
 * paint with a report advances the blinking and may use up markers, so the number of paints
 * decides how long a hint stays visible.
 */
#include "app/MovePicture.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// Report positions whose pictures stand for the screen showing (scanned first), and
// those shown only when the marker points at them.
constexpr int kLastScreenElement = 12;
constexpr int kMarkedElements[] = {12, 13, 14};
// Paints after which a blinking marker is taken away.
constexpr int kBlinkPaints = 5;
// The marker picture is drawn with its top-left corner this far up and left of its point.
constexpr int kMarkerOffset = 12;

bool isWhite(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

}  // namespace

// Copies the picture unscaled, leaving out pixels of pure white and those that fall outside `out`,
// so x and y may be negative. A near-white such as 254, 255, 255 is still drawn.
void drawTransparent(platform::PixelView& out, const platform::PixelView& picture, int x, int y) {
  for (int row = 0; row < picture.height(); ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= out.height()) continue;
    const std::uint8_t* from = picture.row(row);
    std::uint8_t* to = out.row(ty);
    for (int col = 0; col < picture.width(); ++col) {
      const int tx = x + col;
      const std::uint8_t* p = from + col * 3;
      if (tx < 0 || tx >= out.width() || isWhite(p)) continue;
      std::copy(p, p + 3, to + tx * 3);
    }
  }
}

void drawTransparentStretched(platform::PixelView& out, const platform::PixelView& picture, int x, int y, int width,
                              int height) {
  if (picture.empty() || width <= 0 || height <= 0) return;
  // Held as long long so that the products of position and size below cannot overflow an int.
  const long long sw = picture.width(), sh = picture.height();
  for (int dy = 0; dy < height; ++dy) {
    const int ty = y + dy;
    if (ty < 0 || ty >= out.height()) continue;
    const int y0 = static_cast<int>(dy * sh / height);
    // Each target pixel averages the source block it covers: 100 rows drawn as 40 give row 1 the
    // source rows 2 to 4. When enlarging, the block could be empty, so at least one row is taken;
    // without that the division by `count` would be by zero.
    const int y1 = std::max(y0 + 1, static_cast<int>((dy + 1) * sh / height));
    std::uint8_t* to = out.row(ty);
    for (int dx = 0; dx < width; ++dx) {
      const int tx = x + dx;
      if (tx < 0 || tx >= out.width()) continue;
      const int x0 = static_cast<int>(dx * sw / width);
      const int x1 = std::max(x0 + 1, static_cast<int>((dx + 1) * sw / width));
      int sum[3] = {0, 0, 0};
      int count = 0;
      bool allWhite = true;
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* from = picture.row(sy);
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = from + sx * 3;
          allWhite = allWhite && isWhite(p);
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++count;
        }
      }
      // Only a block that is white throughout stays transparent; in a mixed block the white pixels
      // count towards the average and lighten the edge.
      if (allWhite) continue;
      for (int c = 0; c < 3; ++c) to[tx * 3 + c] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
}

MovePicture::MovePicture() : MovePicture({}, 0, 0, {}) {}

MovePicture::MovePicture(platform::PixelView background, int backgroundX, int backgroundY, platform::PixelView marker)
    : background_(std::move(background)),
      backgroundX_(backgroundX),
      backgroundY_(backgroundY),
      marker_(std::move(marker)) {
  markers_.fill(engine::kNoPoint);
  previousMarkers_.fill(engine::kNoPoint);
}

engine::Point MovePicture::ElementPosition(int index) {
  switch (index) {
    case 0: return {60, 60};
    case 6: return {60, 62};
    case 12: return {60, 60};
    case 13: return {60, 61};
  }
  return {60, 80};
}

engine::Point MovePicture::TableSize(const gamescreen::Rect& r) {
  // The rectangle's right and bottom edges belong to it, hence the + 1. A board smaller than the
  // limits keeps its size, and each axis is limited separately.
  return {std::min(kTableMaxWidth, r.right - r.left + 1), std::min(kTableMaxHeight, r.bottom - r.top + 1)};
}

void MovePicture::SetReport(const std::string& report) { report_ = report; }

void MovePicture::SetActions(const engine::ActionList& actions) {
  paintCounter_ = 0;
  markers_.fill(engine::kNoPoint);
  if (!actions.empty()) {
    // Only the first action is shown. A move can set two markers, any other action sets the first
    // one alone.
    const int code = actions.front();
    if (code == engine::kActionPlayMove) {
      const gamescreen::Rect board = sources.boardPictureRect ? sources.boardPictureRect() : gamescreen::Rect{};
      const int width = board.right - board.left + 1, height = board.bottom - board.top + 1;
      // A board rectangle without area has no scale: the move cannot be placed.
      if (width > 0 && height > 0) {
        const engine::Point drawn = TableSize(board);
        // The scale brings points in the board's coordinates onto the table as drawn: with a board
        // 800 wide drawn 400 wide, a point 300 right of the board's left edge lands 150 right of
        // the table's origin.
        const double sx = static_cast<double>(drawn.x) / width;
        const double sy = static_cast<double>(drawn.y) / height;
        const engine::Point move[2] = {sources.fromPoint ? sources.fromPoint() : engine::kNoPoint,
                                       sources.toPoint ? sources.toPoint() : engine::kNoPoint};
        for (int i = 0; i < 2; ++i) {
          if (move[i] == engine::kNoPoint) continue;
          markers_[i] = {static_cast<int>((move[i].x - board.left) * sx + kTableOrigin.x),
                         static_cast<int>((move[i].y - board.top) * sy + kTableOrigin.y)};
        }
      }
    } else {
      markers_[0] = ElementPosition(code);
    }
  }
  // A new hint shows its markers at once; the same hint again keeps blinking.
  if (markers_ != previousMarkers_) blinkPhase_ = false;
  // Kept apart from markers_, which painting empties, so that the same hint is still recognised
  // after its markers have gone.
  previousMarkers_ = markers_;
}

void MovePicture::Clear() {
  report_.clear();
  markers_.fill(engine::kNoPoint);
  previousMarkers_.fill(engine::kNoPoint);
  paintCounter_ = 0;
  blinkPhase_ = false;
}

bool MovePicture::ReportHasX(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < report_.size() && report_[index] == 'X';
}

const platform::PixelView* MovePicture::ElementView(int index) const {
  if (index < 0 || index >= kElementCount || !sources.elementPicture) return nullptr;
  return sources.elementPicture(index);
}

// Paint takes a result of 0 or more as an element's report position, so the table and no-picture
// values have to be negative.
int MovePicture::ChosenPicture() const {
  if (report_.empty()) return kNoPicture;
  // An element picture not captured yet draws nothing but still stands for its
  // element: the table picture is then left out.
  for (int i = 0; i <= kLastScreenElement; ++i)
    if (ReportHasX(i)) return i;
  // The marker is compared by place, not by action code. Once painting has used up the first
  // marker, this match ends and the table picture can return.
  for (int j : kMarkedElements)
    if (ReportHasX(j) && markers_[0] == ElementPosition(j)) return j;
  return kTablePicture;
}

// Returns the markers to draw now and moves the blinking on by one paint. Without alwaysHint a
// marker is returned once and then dropped. With it, a new hint shows on paints 1, 3, 5 and 7 and
// is dropped in the seventh, when the counter reads 6. An empty report returns early and leaves
// counter and phase untouched.
std::vector<engine::Point> MovePicture::TakePaintMarkers() {
  std::vector<engine::Point> drawn;
  if (report_.empty()) return drawn;
  const bool alwaysHint = sources.alwaysHint && sources.alwaysHint();
  for (engine::Point& point : markers_) {
    if (!point.valid()) continue;
    if (!blinkPhase_ || !alwaysHint) drawn.push_back(point);
    if (paintCounter_ > kBlinkPaints || !alwaysHint) point = engine::kNoPoint;
  }
  ++paintCounter_;
  blinkPhase_ = !blinkPhase_;
  return drawn;
}

void MovePicture::Paint(platform::PixelView& out) {
  out.fill(platform::makeColour(0, 0, 0));  // where the skin ends
  // The crop takes the last column and row as included, hence the - 1 on both.
  out.blit(background_.crop(backgroundX_, backgroundY_, backgroundX_ + out.width() - 1,
                            backgroundY_ + out.height() - 1),
           0, 0);
  // Chosen before TakePaintMarkers runs, because that call may clear the marker on which the
  // choice depends.
  const int chosen = ChosenPicture();
  if (chosen >= 0) {
    const platform::PixelView* view = ElementView(chosen);
    const engine::Point at = ElementPosition(chosen);
    if (view != nullptr) drawTransparent(out, *view, at.x, at.y);
  } else if (chosen == kTablePicture) {
    const platform::PixelView* board = sources.boardPicture ? sources.boardPicture() : nullptr;
    const gamescreen::Rect rect = sources.boardPictureRect ? sources.boardPictureRect() : gamescreen::Rect{};
    const engine::Point size = TableSize(rect);
    if (board != nullptr) drawTransparentStretched(out, *board, kTableOrigin.x, kTableOrigin.y, size.x, size.y);
  }
  for (const engine::Point& p : TakePaintMarkers())
    drawTransparent(out, marker_, p.x - kMarkerOffset, p.y - kMarkerOffset);
}

}  // namespace app
