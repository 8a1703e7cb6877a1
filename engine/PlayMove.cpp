// Playing the move record with the mouse.
#include "engine/Engine.h"

namespace engine {

namespace {

constexpr int kAimRadius = 3;  // clicks land within 3 pixels of the aiming point
constexpr ClickTiming kClickTiming{30, 20, 8};
constexpr ClickTiming kDoubleClickTiming{30, 20, 20};

// The foundation row relative to the game-area origin, edges included.
bool inFoundationRow(Point p, int originX, int originY) {
  return p.x >= originX + 330 && p.x <= originX + 636 && p.y >= originY - 104 && p.y <= originY - 9;
}

}  // namespace

void Engine::PlayMoveRecord(MoveClicker& clicker, int originX, int originY) {
  const Point points[2] = {fromPoint.load(), toPoint.load()};
  const bool toFoundation = inFoundationRow(points[1], originX, originY);
  for (int j = 0; j < 2; ++j) {
    const Point p = points[j];
    if (p == kNoPoint || p == Point{0, 0}) continue;
    if (!clicker.pointInWindow(p.x - kAimRadius, p.y - kAimRadius) ||
        !clicker.pointInWindow(p.x + kAimRadius, p.y + kAimRadius))
      continue;

    const bool doubleClick = j == 0 && toFoundation;
    // A refused click (the window is gone) sent nothing: it does not count toward
    // the stuck-deal limits, and the rest of the move has no window to go to.
    if (!clicker.clickInRect(p.x - kAimRadius, p.y - kAimRadius, p.x + kAimRadius, p.y + kAimRadius, doubleClick,
                             doubleClick ? kDoubleClickTiming : kClickTiming))
      return;

    CountClick(j, p);
    NoteMoveSent();
    clicker.waitPumping(20);
  }
}

void Engine::CountClick(int index, Point p) {
  repeatClicks = p == lastClickedPoints[index] ? repeatClicks + 1 : 0;
  lastClickedPoints[index] = p;
  ++clicksThisGame;
}

void Engine::PlayMoveRecordWith(const std::function<bool(Point from, Point to)>& play) {
  const Point from = fromPoint.load();
  const Point to = toPoint.load();
  if (!from.valid() || !to.valid() || !play || !play(from, to)) return;
  CountClick(0, from);
  CountClick(1, to);
  NoteMoveSent();
}

}  // namespace engine
