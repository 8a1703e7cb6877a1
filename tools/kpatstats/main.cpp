// Prints KPatience's FreeCell statistics from its settings file, for scripts:
//
//   kpat-stats KPATRC
//
// prints "played P won W". A file the game has not written yet counts no games.
// Exits with 1 and a message when a count cannot be read.

#include <cstdio>
#include <string>

#include "tables/kpat/KPatSettings.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: kpat-stats KPATRC\n");
    return 2;
  }
  const kpat::GameCounts counts = kpat::readSettingsFile(argv[1]).freeCell;
  if (!counts.played || !counts.won) {
    std::fprintf(stderr, "kpat-stats: %s holds no readable FreeCell counts (total%d, won%d)\n", argv[1],
                 kpat::kFreeCellStatisticsId, kpat::kFreeCellStatisticsId);
    return 1;
  }
  std::printf("played %d won %d\n", *counts.played, *counts.won);
  return 0;
}
