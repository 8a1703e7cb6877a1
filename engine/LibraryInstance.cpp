/*
 * Owns the library handle and copies a solution out of it. Strings from the library pass through
 * take, which copies and then frees them.
 */
#include "engine/LibraryInstance.h"

#include <cstdlib>
#include <string>

#include <freecell-solver/fcs_user.h>

#include "engine/FreecellSolverLibrary.h"
#include "engine/PositionText.h"

namespace engine {

namespace {

// Takes over a string the library allocated with malloc.
std::string take(char* p) {
  std::string text = p ? std::string(p) : std::string();
  std::free(p);
  return text;
}

}  // namespace

void LibraryInstanceDeleter::operator()(void* instance) const { freecell_solver_user_free(instance); }

LibraryInstance newLibraryInstance() { return LibraryInstance(freecell_solver_user_alloc()); }

void recordSolution(void* instance, Solution& out) {
  out = Solution{};
  fcs_move_t move;
  // Fetching a move also advances the instance's current state, so the state read below is the
  // position after that move. Each pass appends to all three lists, which keeps their indexes
  // aligned.
  while (freecell_solver_user_get_next_move(instance, &move) == 0) {
    out.moves.push_back(take(freecell_solver_user_move_to_string_w_state(instance, move, 1)));
    out.texts.push_back(take(freecell_solver_user_move_to_string_w_state(instance, move, 0)));
    const std::string state = take(freecell_solver_user_current_state_as_string(instance, 1, 0, 1));
    out.positions.push_back(parsePositionText(toPositionText(state)));
  }
}

}  // namespace engine
