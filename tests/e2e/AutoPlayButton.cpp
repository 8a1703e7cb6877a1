/*
 * Presses buttons of a dialog that belongs to another process and judges from its pixels whether
 * auto-play runs. Positions come from a fresh capture plus the skin layout, and clicks go out
 * through xdotool. The idle picture ties the calls together: take it with idleAutoPlayLook while
 * auto-play is off, then pass it to the press and wait functions.
 */
#include "tests/e2e/AutoPlayButton.h"

#include <QRect>
#include <iostream>

#include "tests/e2e/DialogCounts.h"
#include "tests/support/ChildProcess.h"
#include "ui/SkinLayout.h"

namespace e2e {

namespace {

constexpr int kSecondsPerClick = 5;

// A button's rectangle in a capture of the dialog's client area.
QRect buttonIn(const QImage& dialog, ui::layout::Spot spot) {
  // A dialog 20 pixels wider than the skin has its buttons shifted right by 10.
  return QRect(skinLeftIn(dialog) + spot.x, skinTopIn(dialog) + spot.y, ui::layout::kButtonWidth, ui::layout::kButtonHeight);
}

QRect playHintButtonIn(const QImage& dialog) { return buttonIn(dialog, ui::layout::kPlayHintSpot); }
QRect autoPlayButtonIn(const QImage& dialog) { return buttonIn(dialog, ui::layout::kAutoPlaySpot); }

// Clicks the middle of the button and moves the pointer off it.
void clickButton(const std::string& dialog, const QRect& button) {
  testsupport::commandOutput("xdotool mousemove --window " + dialog + " " + std::to_string(button.center().x()) + " " +
                             std::to_string(button.center().y()) + " click 1 mousemove --window " + dialog + " 5 " +
                             std::to_string(button.top() - 40));
}

}  // namespace

bool autoPlayShowsIdle(const std::string& dialog, const QImage& idleLook) {
  const QImage now = captureWindow(dialog);
  // The comparison is exact, so one changed pixel already counts as not idle.
  return now.copy(playHintButtonIn(now)) == idleLook;
}

QImage idleAutoPlayLook(const std::string& dialog) {
  // Without --window these are screen coordinates; the move must precede the capture.
  testsupport::commandOutput("xdotool mousemove 1270 1010");
  const QImage idle = captureWindow(dialog);
  return idle.copy(playHintButtonIn(idle));
}

bool pressAutoPlay(const std::string& dialog, const QImage& idleLook) {
  const QRect button = autoPlayButtonIn(captureWindow(dialog));
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) std::cout << "[   INFO   ] AutoPlay clicked again: the last click did not start it\n";
    clickButton(dialog, button);
    // Three unanswered clicks take about 15 seconds before false is returned.
    if (testsupport::waitUntil([&] { return !autoPlayShowsIdle(dialog, idleLook); }, kSecondsPerClick)) return true;
  }
  return false;
}

bool waitForAutoPlayStop(const std::string& dialog, const QImage& idleLook, const QString& status, int seconds) {
  // The status line is captured and compared only once the button looks idle.
  return testsupport::waitUntil(
      [&] { return autoPlayShowsIdle(dialog, idleLook) && statusLineShows(captureWindow(dialog), status); }, seconds);
}

void clickPlayHint(const std::string& dialog) { clickButton(dialog, playHintButtonIn(captureWindow(dialog))); }

}  // namespace e2e
