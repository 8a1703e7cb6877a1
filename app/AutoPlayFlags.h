#pragma once
// Program-wide state of the game loop (user-interface thread only). Plain C++.

#include <cstdint>
#include <string>

namespace app {

// An auto-play run is active.
extern bool autoPlayOn;
// The active run was started by Play Hint and stops after one move.
extern bool playHintPending;
// Tick count of the last accepted Play Hint.
extern std::uint32_t playHintTick;
// 20 '.' characters: the report of a screen where nothing was seen.
extern std::string emptyReportTemplate;

}  // namespace app
