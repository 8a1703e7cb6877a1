/*
 * Checks how screen::ownWindowCovers decides whether the program's own windows hide part of the
 * game area. Every row of the table gets a fresh Scene, whose constructor places the game window
 * before the row's arrange function adds others, so added windows start above the game unless
 * lowered. Windows reach the function by two routes: through the desktop, recognised by process or
 * by state.ownWindow, and through the list that arrange returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/virtual/VirtualDesktop.h"
#include "screen/OwnWindows.h"

namespace {

using platform::VirtualDesktop;
using platform::WindowId;
using platform::WindowRect;

constexpr std::uint32_t kOwnProcess = 900;
// The game area: the page inside the game window.
constexpr WindowRect kArea{110, 130, 958, 730};

// The game window with the program's dialog, as each case arranges them.
struct Scene {
  VirtualDesktop desk{1280, 1024};
  screen::GameWindowState state;
  WindowId game = platform::kNoWindow;

  Scene() {
    state.ownProcess = kOwnProcess;
    // The window is larger than kArea by 10 pixels left, right and below and by 30 above, so
    // another window can overlap its frame without touching the area.
    game = add("Game", {100, 100, 968, 740}, 55);
    state.gameWindow = game;
  }
  WindowId add(const char* title, WindowRect rect, std::uint32_t process) {
    VirtualDesktop::WindowParams p;
    p.className = title;
    p.title = title;
    p.rect = rect;
    p.processId = process;
    return desk.createWindow(p);
  }
};

struct CoverCase {
  const char* name;
  std::function<std::vector<screen::KnownOwnWindow>(Scene&)> arrange;
  bool covered;
};

TEST(OwnWindowsTest, OnlyTheProgramsWindowsAboveTheGameAndOverItsAreaCover) {
  const CoverCase cases[] = {
      {"nothing over the game", [](Scene&) { return std::vector<screen::KnownOwnWindow>{}; }, false},
      {"own window over the area",
       [](Scene& s) {
         s.add("Dialog", {900, 300, 1127, 649}, kOwnProcess);
         return std::vector<screen::KnownOwnWindow>{};
       },
       true},
      {"own window on the game window's frame, beside the area",
       [](Scene& s) {
         // The left edge equals the area's right edge, 958. Right edges are exclusive, so the two
         // share no column.
         s.add("Dialog", {958, 300, 1185, 649}, kOwnProcess);
         return std::vector<screen::KnownOwnWindow>{};
       },
       false},
      {"own window below the game",
       [](Scene& s) {
         s.desk.lowerWindow(s.add("Dialog", {300, 300, 527, 649}, kOwnProcess));
         return std::vector<screen::KnownOwnWindow>{};
       },
       false},
      {"own window minimised",
       [](Scene& s) {
         s.desk.setMinimized(s.add("Dialog", {300, 300, 527, 649}, kOwnProcess), true);
         return std::vector<screen::KnownOwnWindow>{};
       },
       false},
      {"another program's window over the area",
       [](Scene& s) {
         s.add("Notes", {300, 300, 527, 649}, 12);
         return std::vector<screen::KnownOwnWindow>{};
       },
       false},
      {"the dialog by its id, with no process known",
       [](Scene& s) {
         // Process 0 differs from kOwnProcess, so only state.ownWindow can identify this window.
         s.state.ownWindow = s.add("Dialog", {300, 300, 527, 649}, 0);
         return std::vector<screen::KnownOwnWindow>{};
       },
       true},
      {"a known window the desktop does not list (a pop-up menu)",
       [](Scene&) {
         // No window with this id was created on the desktop, so its rectangle can come only from
         // the list.
         return std::vector<screen::KnownOwnWindow>{{987654, {400, 400, 500, 600}}};
       },
       true},
      {"a known window the desktop lists below the game",
       [](Scene& s) {
         const WindowId w = s.add("Dialog", {300, 300, 527, 649}, 0);
         s.desk.lowerWindow(w);
         // The listed rectangle lies inside the area, yet the answer is false: the desktop's
         // stacking order counts for a window it knows.
         return std::vector<screen::KnownOwnWindow>{{w, {300, 300, 527, 649}}};
       },
       false},
      {"a known window away from the area",
       [](Scene&) {
         return std::vector<screen::KnownOwnWindow>{{987654, {0, 0, 100, 100}}};
       },
       false},
  };
  for (const CoverCase& c : cases) {
    Scene scene;
    const auto known = c.arrange(scene);
    EXPECT_EQ(screen::ownWindowCovers(scene.desk, scene.state, kArea, known), c.covered) << c.name;
  }
}

}  // namespace
