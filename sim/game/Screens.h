#pragma once
// Names of the stand-in game's screens, as the command line gives them.

#include <optional>
#include <string>

#include "sim/render/Layout.h"

namespace sim {

// "welcome", "ready", "table", "won", "score", "interstitial", "lobby".
std::optional<Screen> screenFromName(const std::string& name);
const char* screenName(Screen s);

}  // namespace sim
