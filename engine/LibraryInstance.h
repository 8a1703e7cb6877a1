#pragma once
// One instance of the Freecell Solver library and the walk over its solution, shared
// by the quick and the thorough solve.

#include <memory>

#include "engine/Solver.h"

namespace engine {

struct LibraryInstanceDeleter {
  void operator()(void* instance) const;
};
// An instance of the library, freed on every path.
using LibraryInstance = std::unique_ptr<void, LibraryInstanceDeleter>;

// A new instance with the library's default FreeCell rules; null when out of memory.
LibraryInstance newLibraryInstance();

// Walks the solution of an instance that has just reported solved, move by move:
// each move in standard notation and in verbose wording, and the position after it
// in the engine's position layout. `out` is replaced.
void recordSolution(void* instance, Solution& out);

}  // namespace engine
