#pragma once
// fcsim --frame: draws one page of the game without any window and writes it as a
// PNG, with the truth of what a perfect reader reads from it.

#include <string>

#include "sim/game/Options.h"
#include "sim/render/Scene.h"

namespace sim {

class Session;

// Puts a fresh session into the state a frame shows: the first deal after
// --random-moves random legal moves, on --screen (the score screen with its bonus
// button).
void prepareFrameSession(Session& session, const Options& options);

// The scene of that page: the first deal after --random-moves random legal moves,
// on --screen (the score screen with its bonus button), with the realism options.
Scene frameScene(const Options& options);

// Deals the first deal, plays --random-moves random legal moves, shows --screen
// and writes --frame (and --truth when given). Answers false with a reason when a
// file could not be written.
bool renderFrame(const Options& options, std::string& error);

}  // namespace sim
