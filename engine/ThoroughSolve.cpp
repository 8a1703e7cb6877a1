#include "engine/FreecellSolverLibrary.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <freecell-solver/fcs_cl.h>
#include <freecell-solver/fcs_user.h>

#include "engine/LibraryInstance.h"

namespace engine {

namespace {

// The library's "looking glass" preset (freecell-solver 5): sixteen scans that take
// turns on one shared set of positions, in the order and shares of the prelude.
// Kept here rather than read from the library's preset files so that the search
// does not depend on files outside the program or on the user's own preset list.
const char* const kLookingGlassScans[] = {
    "--method", "random-dfs", "-to", "01j234", "-dto2", "33,016[234j]=asw(1)", "-step", "500",
    "-sp", "r:tf", "--st-name", "24", "-nst",
    "--method", "random-dfs", "-to", "0[124]=asw(1)j[36]=asw(1)", "-dto2", "55,016[234j]=asw(1)",
    "-step", "500", "-sp", "r:tf", "--st-name", "5", "-nst",
    "--method", "random-dfs", "-seed", "6", "-to", "0j26[34]", "-step", "500", "-sp", "r:tf",
    "--st-name", "9", "-nst",
    "--method", "random-dfs", "-to", "012j[35]", "-dto2", "9,[012]j[468]", "-dto2",
    "15,[012346j8]=asw(1)", "-seed", "10468", "-step", "500", "-sp", "r:tf", "--st-name", "sI",
    "-nst",
    "--method", "random-dfs", "-to", "01[2345j]", "-dto2", "9,012[456j]", "-seed", "44250", "-step",
    "500", "-sp", "r:tf", "--st-name", "sF", "-nst",
    "--method", "random-dfs", "-to", "[01][2345j]", "-dto2", "5,[0123][456j]", "-dto2",
    "13,[0123456j]=asw(1)", "-seed", "18296", "-step", "500", "-sp", "r:tf", "--st-name", "sH",
    "-nst",
    "--method", "random-dfs", "-to", "[01][2345j]", "-dto2", "5,[0123][456j]", "-dto2",
    "13,[0123456j]=asw(1)", "-seed", "33627", "-step", "500", "-sp", "r:tf", "--st-name", "sG",
    "-nst",
    "--method", "random-dfs", "-to", "0123456j", "-dto2", "13,01[8j465]=asw(1)", "-dto2",
    "26,26[013458j]=asw(1)", "-step", "500", "-sp", "r:tf", "--st-name", "32", "-nst",
    "--method", "random-dfs", "-to", "[01]=asw(1)[23456j89]=asw(1)", "-step", "500", "-sp", "r:tf",
    "--st-name", "12", "-nst",
    "--method", "random-dfs", "-to", "0123", "-dto2", "6,01[2435]=asw(3,20,10,0,1)", "-dto2",
    "13,[0123456j]=asw(1)", "-step", "500", "-sp", "r:tf", "--st-name", "new", "-nst",
    "--method", "random-dfs", "-to", "[01][2345j]", "-dto2", "7,[0123][456j]", "-seed", "98361",
    "-step", "500", "-sp", "r:tf", "--st-name", "sD", "-nst",
    "--method", "random-dfs", "-to", "[01][23456j89]", "-seed", "8", "-step", "500", "-sp", "r:tf",
    "--st-name", "10", "-nst",
    "--method", "a-star", "-asw", "0.2,0.8,0,0,0", "-step", "500", "-sp", "r:tf", "--st-name", "11",
    "-nst",
    "--method", "a-star", "-to", "012346j", "-asw", "0.5,0,0.3,0,0", "-step", "500", "-sp", "r:tf",
    "--st-name", "18", "-nst",
    "--method", "random-dfs", "-seed", "105", "-step", "500", "-sp", "r:tf", "--st-name", "20",
    "-nst",
    "--method", "random-dfs", "-to", "[01][2345j]", "-dto2", "8,[0123][456j]", "-seed", "38693",
    "-step", "500", "-sp", "r:tf", "--st-name", "sB", "--prelude",
    "245@24,230@5,280@9,412@sI,400@sF,490@sH,428@sG,760@32,380@12,281@24,380@10,76@5,200@new,225@sD,266@sB,380@24,760@20,380@11,760@24,380@11",
};

// Sets up the scans; false when the library refuses them.
bool setUpScans(void* instance) {
  char* error = nullptr;
  int lastArgument = 0;
  const char* known[] = {nullptr};
  // The library takes its arguments as a mutable array of pointers.
  std::vector<const char*> arguments(std::begin(kLookingGlassScans), std::end(kLookingGlassScans));
  const int status = freecell_solver_user_cmd_line_parse_args_with_file_nesting_count(
      instance, static_cast<int>(arguments.size()), arguments.data(), 0, known, nullptr, nullptr, &error,
      &lastArgument, -1, nullptr);
  std::free(error);
  return status == FCS_CMD_LINE_OK;
}

// Runs one search in steps of kThoroughStepIterations, asking `stop` after each.
// Answers the library's last outcome: suspended when stopped or out of iterations.
int searchInSteps(void* instance, const std::string& libraryText, const StopCheck& stop) {
  long limit = kThoroughStepIterations;
  freecell_solver_user_limit_iterations_long(instance, limit);
  int result = freecell_solver_user_solve_board(instance, libraryText.c_str());
  while (result == FCS_STATE_SUSPEND_PROCESS && limit < kThoroughMaxIterations && !stop()) {
    limit += kThoroughStepIterations;
    freecell_solver_user_limit_iterations_long(instance, limit);
    result = freecell_solver_user_resume_solution(instance);
  }
  return result;
}

// One full search with the scans, optionally with the library's solution optimisation.
int searchOnce(const std::string& libraryText, bool optimise, const StopCheck& stop, Solution& out) {
  LibraryInstance instance = newLibraryInstance();
  if (!instance || !setUpScans(instance.get())) return FCS_STATE_NOT_BEGAN_YET;
  if (optimise) freecell_solver_user_set_solution_optimization(instance.get(), 1);
  const int result = searchInSteps(instance.get(), libraryText, stop);
  if (result == FCS_STATE_WAS_SOLVED) recordSolution(instance.get(), out);
  return result;
}

}  // namespace

int FreecellSolverLibrary::SolveThoroughly(const std::string& boardText, Solution& out, const StopCheck& stop) {
  out = Solution{};
  const std::string libraryText = toLibraryBoardText(boardText);
  const int result = searchOnce(libraryText, false, stop, out);
  if (result != FCS_STATE_WAS_SOLVED) return result;

  Solution shorter;
  if (!stop() && searchOnce(libraryText, true, stop, shorter) == FCS_STATE_WAS_SOLVED &&
      shorter.moves.size() < out.moves.size())
    out = std::move(shorter);
  return kSolveSolved;
}

}  // namespace engine
