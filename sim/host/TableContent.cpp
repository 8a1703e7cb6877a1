#include "sim/host/TableContent.h"

#include "sim/game/SceneBuilder.h"
#include "sim/render/Renderer.h"

namespace sim {

namespace {
// What the client area shows beyond the page's 848 x 600 pixels.
constexpr platform::Colour kBeyondPage = platform::makeColour(236, 236, 236);
}  // namespace

TableContent::TableContent(const Options& options, std::function<std::uint32_t()> clock)
    : session_(options), recorder_(options), clock_(std::move(clock)) {
  lastTick_ = clock_ ? clock_() : 0;
  session_.setFinishedHandler([this](const GameRecord& r) {
    std::string error;
    if (!recorder_.record(r, &error)) lastError_ = error;
    if (finishedListener_) finishedListener_(r);
  });
}

std::uint64_t TableContent::now() {
  // Unsigned difference, so a wrap of the 32-bit tick counter still counts forward.
  const std::uint32_t tick = clock_ ? clock_() : 0;
  elapsed_ += static_cast<std::uint32_t>(tick - lastTick_);
  lastTick_ = tick;
  return elapsed_;
}

void TableContent::advanceAnimation() {
  // As in the table's own window, covered corners and noise change every animation
  // step of the clock, so that a reader looking again sees a different picture.
  const Options& o = session_.options();
  if (o.hideSuits <= 0 && o.noise <= 0) return;
  const std::uint64_t t = now();
  while (t - animatedUntil_ >= static_cast<std::uint64_t>(kAnimationStepMs)) {
    session_.tick();
    animatedUntil_ += kAnimationStepMs;
  }
}

void TableContent::paint(platform::PixelView& client) {
  advanceAnimation();
  session_.advance(now());
  // The desktop composes on every capture; the page is drawn again only when the
  // game changed since.
  if (!pageDrawn_ || pageVersion_ != session_.version()) {
    drawPage(buildScene(session_), page_);
    pageVersion_ = session_.version();
    pageDrawn_ = true;
  }
  client.fill(kBeyondPage);
  client.blit(page_, 0, 0);
}

void TableContent::mouseMove(int x, int y) {
  const bool onPage = x >= 0 && y >= 0 && x < kPageWidth && y < kPageHeight;
  session_.hover(onPage ? x : -1, onPage ? y : -1);
}

void TableContent::mouseButton(platform::MouseButton button, bool down, int x, int y) {
  if (button == platform::MouseButton::Left && down) session_.press(x, y, now());
}

void TableContent::mouseDoubleClick(platform::MouseButton button, int x, int y) {
  if (button == platform::MouseButton::Left) session_.doublePress(x, y, now());
}

}  // namespace sim
