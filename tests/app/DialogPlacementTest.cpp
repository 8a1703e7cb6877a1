// Where the main dialog opens: kept places brought onto the screen, and the first
// place away from the game window.

#include <gtest/gtest.h>

#include "app/DialogPlacement.h"

using app::FirstPlaceAwayFrom;
using app::KeptOnScreen;
using platform::ScreenPoint;
using platform::WindowRect;

namespace {

// Checks the two placement functions with one dialog size and plain rectangles, so no window is
// opened. A rectangle holds left, top, right and bottom, not a width and height. KeptOnScreen is
// given the usable area in each row, while FirstPlaceAwayFrom always gets kScreen.
constexpr platform::ScreenSize kDialog{227, 349};
constexpr WindowRect kScreen{0, 0, 1280, 1024};

// The largest top-left that still fits is 1280 - 227 = 1053 across and 1024 - 349 = 675 down. In
// an area smaller than the dialog that limit turns negative (200 - 227 = -27), and the area's own
// top-left wins.
TEST(DialogPlacement, KeptPlaceIsBroughtWhollyOntoTheScreen) {
  struct Case {
    const char* name;
    ScreenPoint kept;
    WindowRect area;
    ScreenPoint expected;
  } cases[] = {
      {"inside stays", {400, 300}, kScreen, {400, 300}},
      {"touching the far corner stays", {1053, 675}, kScreen, {1053, 675}},
      {"right of a screen that shrank", {1700, 300}, kScreen, {1053, 300}},
      {"below a screen that shrank", {400, 1200}, kScreen, {400, 675}},
      {"far away in both directions", {1000000, 1000000}, kScreen, {1053, 675}},
      {"left and above", {-500, -40}, kScreen, {0, 0}},
      {"half off the right edge", {1200, 10}, kScreen, {1053, 10}},
      {"usable area below a top panel", {50, 5}, {0, 32, 1280, 1024}, {50, 32}},
      {"screen smaller than the dialog keeps its top-left in view", {500, 500}, {0, 0, 200, 300}, {0, 0}},
      {"second screen's area", {100, 100}, {1280, 0, 2560, 1024}, {1280, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeptOnScreen(c.kept, kDialog, c.area), c.expected) << c.name;
}

// The height is always (1024 - 349) / 2 = 337, rounded down. A game from 216 to 1064 leaves 216 on
// both sides and the tie goes right; from 220 to 1068 it leaves 220 against 212, so left.
TEST(DialogPlacement, FirstPlaceIsTheSideWithMoreRoomBesideTheGame) {
  struct Case {
    const char* name;
    WindowRect game;
    ScreenPoint expected;
  } cases[] = {
      {"game on the left: right edge", {10, 30, 858, 660}, {1053, 337}},
      {"game on the right: left edge", {420, 30, 1270, 660}, {0, 337}},
      {"game centred: right edge", {216, 190, 1064, 820}, {1053, 337}},
      {"game a bit right of centre: left edge", {220, 190, 1068, 820}, {0, 337}},
      {"game wider than the screen", {-100, 0, 1400, 1000}, {0, 337}},
  };
  for (const Case& c : cases) {
    const auto place = FirstPlaceAwayFrom(c.game, kDialog, kScreen);
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(place.has_value()) << c.name;
    EXPECT_EQ(*place, c.expected) << c.name;
  }
  EXPECT_FALSE(FirstPlaceAwayFrom(std::nullopt, kDialog, kScreen).has_value()) << "no game window";
}

}  // namespace
