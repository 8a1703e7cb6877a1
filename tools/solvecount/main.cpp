// Counts the classic deals of a range that the assistant's engine solves from the
// first position (a move found means solved), the way the assistant's solving thread
// solves a freshly dealt table:
//
//   mivex-solve-count A-B [--thorough] [--list]
//
// prints "solved N of M in S s". --thorough lets deals the quick solve leaves open go
// on to the thorough search; --list also prints each deal that was not solved.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "TableBoards.h"
#include "engine/Engine.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: mivex-solve-count A-B [--thorough] [--list]  (1 <= A <= B <= 2147483647)\n");
  return 2;
}

// "A-B" with 1 <= A <= B within the numbered deals.
bool parseRange(const std::string& text, unsigned long& first, unsigned long& last) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == text.size()) return false;
  const std::string a = text.substr(0, dash), b = text.substr(dash + 1);
  for (const std::string* part : {&a, &b})
    if (part->size() > 10 || part->find_first_not_of("0123456789") != std::string::npos) return false;
  first = std::stoul(a);
  last = std::stoul(b);
  return first >= 1 && first <= last && last <= 0x7FFFFFFFul;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  unsigned long first = 0, last = 0;
  if (!parseRange(argv[1], first, last)) return usage();
  bool thorough = false, list = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--thorough") == 0) thorough = true;
    else if (std::strcmp(argv[i], "--list") == 0) list = true;
    else return usage();
  }

  gamescreen::mainType screen;
  gamescreen::cardMemory memory;
  int mode = 0;
  engine::Engine e(screen, memory, mode);
  e.SetThoroughOption([thorough] { return thorough; });
  unsigned long solved = 0;
  const auto start = std::chrono::steady_clock::now();
  for (unsigned long deal = first; deal <= last; ++deal) {
    engine::resetEngineState();
    engine::workingBoard = enginetest::tableWith(enginetest::microsoftDeal(static_cast<unsigned>(deal)));
    if (e.SolveNextMove().valid()) ++solved;
    else if (list) std::printf("not solved: %lu\n", deal);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("solved %lu of %lu in %.1f s\n", solved, last - first + 1, seconds);
  return 0;
}
