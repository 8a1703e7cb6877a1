#pragma once
// Describes what the session shows right now as a Scene for the renderer,
// including this frame's covered suit corners and noise seed.

#include "sim/game/Session.h"
#include "sim/render/Scene.h"

namespace sim {

Scene buildScene(const Session& session);

}  // namespace sim
