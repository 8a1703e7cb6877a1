/*
 * Works out periods, sizes and decisions from the values handed in; no clock is read and no timer
 * is armed here. What has to last between ticks is kept in HoldToStop or in the caller's flag.
 */
#include "app/LoopRules.h"

#include <cmath>
#include <cstdio>

namespace app {

int AutoPlayStepMs(int playSpeed) { return playSpeed * 301; }

PlayTimeLimit PlayTimeLimitFor(int playTime) {
  constexpr int kHour = 3600000;
  constexpr int kHours[] = {1, 2, 4, 8, 16, 24};
  if (playTime >= 0 && playTime <= 5) return {PlayTimeLimit::Kind::Arm, kHours[playTime] * kHour};
  if (playTime == 6) return {PlayTimeLimit::Kind::Kill, 0};
  return {};
}

std::string FormatRunClock(long long elapsedSeconds) {
  constexpr long long kDay = 24 * 3600;
  // The second remainder lifts negative values: -1 becomes 86399 and reads 23:59:59, while 90000
  // becomes 3600 and reads 01:00:00.
  const long long s = ((elapsedSeconds % kDay) + kDay) % kDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

std::optional<DialogSize> LargeFontDialogSize(int dpiSum, int skinWidth, int skinHeight) {
  if (dpiSum < 194) return std::nullopt;
  // 96 pixels per inch both ways add up to 192 and have returned above; twice 120 is 240 and takes
  // 1.18, twice 144 is 288 and takes 1.21.
  const double f = dpiSum <= 241 ? 1.18 : dpiSum <= 289 ? 1.21 : 1.39;
  return DialogSize{static_cast<int>(skinWidth * 1.03), static_cast<int>(skinHeight * f)};
}

int SideMarginForTitle(int titleWidth, int dialogWidth) {
  const int missing = titleWidth + kTitleBarExtras - dialogWidth;
  // Rounded up so that the two margins cover an odd shortage: 5 missing columns give 3 on each
  // side.
  return missing > 0 ? (missing + 1) / 2 : 0;
}

bool HoldToStop::Tick(bool buttonDown, bool autoPlayOn, int cursorX, int cursorY, std::uint32_t now,
                      bool cursorOnAutoPlayButton) {
  if (!started_) {
    started_ = true;
    refTick_ = now;
  }
  if (!buttonDown || !autoPlayOn) {
    refTick_ = now;
    return false;
  }
  const long long dx = cursorX - refX_;
  const long long dy = cursorY - refY_;
  const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  // The reference point stays put while the button is up, so a press more than 15 pixels from it
  // moves it here and starts the 3 seconds afresh.
  if (distance > kMaxDistance) {
    refX_ = cursorX;
    refY_ = cursorY;
    refTick_ = now;
  }
  // Unsigned difference: correct across the tick counter's wrap-around.
  return static_cast<std::uint32_t>(now - refTick_) >= kHoldMs && !cursorOnAutoPlayButton;
}

KeepFrontStep NextKeepFront(bool gameInForeground, bool buttonDown, bool& frontWait) {
  if (gameInForeground || buttonDown) return {false, kKeepFrontMs};
  // The first tick that finds the game behind only asks for the longer wait; the next such tick
  // brings it forward.
  if (!frontWait) {
    frontWait = true;
    return {false, kKeepFrontWaitMs};
  }
  frontWait = false;
  return {true, kKeepFrontMs};
}

}  // namespace app
