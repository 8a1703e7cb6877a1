#include "tests/e2e/AutoPlayButton.h"

#include "tests/e2e/DialogCounts.h"
#include "tests/support/ChildProcess.h"
#include "ui/SkinLayout.h"

namespace e2e {

namespace {

constexpr int kSecondsPerClick = 5;

}  // namespace

QRect autoPlayButtonIn(const QImage& dialog) {
  return QRect(ui::layout::kAutoPlaySpot.x, skinTopIn(dialog) + ui::layout::kAutoPlaySpot.y,
               ui::layout::kButtonWidth, ui::layout::kButtonHeight);
}

bool autoPlayShowsIdle(const std::string& dialog, const QImage& idleLook) {
  const QImage now = captureWindow(dialog);
  return now.copy(autoPlayButtonIn(now)) == idleLook;
}

QImage idleAutoPlayLook(const std::string& dialog) {
  testsupport::commandOutput("xdotool mousemove 1270 1010");
  const QImage idle = captureWindow(dialog);
  return idle.copy(autoPlayButtonIn(idle));
}

bool pressAutoPlay(const std::string& dialog, const QImage& idleLook) {
  const QRect button = autoPlayButtonIn(captureWindow(dialog));
  for (int attempt = 0; attempt < 3; ++attempt) {
    testsupport::commandOutput("xdotool mousemove --window " + dialog + " " + std::to_string(button.center().x()) +
                               " " + std::to_string(button.center().y()) + " click 1 mousemove --window " + dialog +
                               " 5 " + std::to_string(button.top() - 40));
    if (testsupport::waitUntil([&] { return !autoPlayShowsIdle(dialog, idleLook); }, kSecondsPerClick)) return true;
  }
  return false;
}

}  // namespace e2e
