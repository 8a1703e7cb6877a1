/*
 * Ties a default-built engine to the program-wide screen state and settings.
 */
#include "engine/Engine.h"
#include "gamescreen/ReaderState.h"
#include "settings/Settings.h"

namespace engine {

// The lambda reads ThoroughSolving when called, so later changes count.
Engine::Engine() : Engine(gamescreen::screenBoard, gamescreen::cardMemoryRecords, gamescreen::deductionMode) {
  SetThoroughOption([] { return settings::settingsRecord.ThoroughSolving; });
}

}  // namespace engine
