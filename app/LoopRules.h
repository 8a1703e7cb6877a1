#pragma once
// The game loop's rules that need no window: timer ids and periods, the play-time
// table, the run clock's text, the large-font dialog size, the hold-to-stop rule
// and the keep-in-front steps. Plain C++.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Timer ids of the main dialog.
constexpr int TIMER_TRAY_HIDE = 103;
constexpr int TIMER_WATCH = 104;
constexpr int TIMER_AUTOPLAY_STEP = 105;
constexpr int TIMER_PLAY_TIME = 106;
constexpr int TIMER_CLOCK = 107;
constexpr int TIMER_CLOCK_ENABLE = 108;
constexpr int TIMER_KEEP_FRONT = 109;
constexpr int TIMER_SHOW_WHEN_SOLVED = 110;
constexpr int TIMER_PLAY_WHEN_SOLVED = 112;

constexpr int kWatchMs = 500;
constexpr int kFirstStepMs = 500;  // first auto-play step, whatever the speed
constexpr int kSolverPollMs = 20;
constexpr int kClockMs = 1000;
constexpr int kClockEnableMs = 60000;
constexpr int kKeepFrontMs = 500;
constexpr int kKeepFrontWaitMs = 3000;
constexpr int kTrayHideMs = 100;
constexpr std::uint32_t kPlayHintGiveUpMs = 3000;

// Milliseconds between auto-play steps: PlaySpeed x 301.
int AutoPlayStepMs(int playSpeed);

// What turning auto-play on does to the play-time timer for a PlayTime value.
struct PlayTimeLimit {
  enum class Kind { Arm, Kill, Leave } kind = Kind::Leave;
  int ms = 0;  // the period when kind is Arm
};
// 0..5 arm 1, 2, 4, 8, 16 or 24 hours; 6 ("Never Stop") kills the timer; any other
// value leaves it as it is.
PlayTimeLimit PlayTimeLimitFor(int playTime);

// The run clock's text for an elapsed time: "%H:%M:%S" of a time of day, so the
// hours wrap after 24 (a negative time wraps the same way, backwards).
std::string FormatRunClock(long long elapsedSeconds);

// The dialog size for large fonts: none while the horizontal and vertical pixels
// per inch add up to less than 194; otherwise the skin width x 1.03 and the skin
// height x 1.18 (sum up to 241), 1.21 (up to 289) or 1.39, truncated.
struct DialogSize {
  int width = 0;
  int height = 0;
  bool operator==(const DialogSize&) const = default;
};
std::optional<DialogSize> LargeFontDialogSize(int dpiSum, int skinWidth, int skinHeight);

// Columns of wood added on either side of the dialog so that a title bar shows a
// caption `titleWidth` pixels wide in full beside the window icon and three
// buttons: 0 when `dialogWidth` is enough.
int SideMarginForTitle(int titleWidth, int dialogWidth);
constexpr int kTitleBarExtras = 100;  // icon, three buttons and their spacing

// Stopping auto-play by holding the primary mouse button for 3 seconds while the
// cursor stays within 15 pixels, anywhere except on the AutoPlay button.
class HoldToStop {
 public:
  static constexpr float kMaxDistance = 15.0f;
  static constexpr std::uint32_t kHoldMs = 3000;

  // One auto-play tick. True when auto-play is to stop.
  bool Tick(bool buttonDown, bool autoPlayOn, int cursorX, int cursorY, std::uint32_t now,
            bool cursorOnAutoPlayButton);

 private:
  int refX_ = 0;
  int refY_ = 0;
  std::uint32_t refTick_ = 0;
  bool started_ = false;
};

// One tick of the keep-the-game-in-front timer.
struct KeepFrontStep {
  bool bringToFront = false;
  int nextMs = kKeepFrontMs;
};
// `frontWait` is the waiting-phase flag, kept between ticks.
KeepFrontStep NextKeepFront(bool gameInForeground, bool buttonDown, bool& frontWait);

}  // namespace app
