#pragma once
// What a bug report tells about the program: its version, the screen reader's
// state, whether auto-play runs and the settings in use. Plain C++.

#include <string>

#include "gamescreen/GameScreen.h"

namespace app {

std::string DiagnosticsText(gamescreen::GameScreen& screen);

}  // namespace app
