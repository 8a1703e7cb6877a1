#pragma once
// What the assistant and its tests read from KPatience's settings file (kpatrc): the
// chosen card deck and the game's own statistics. The file is outside input: any
// text gives an answer, never a failure.

#include <optional>
#include <string>

namespace kpat {

// The number KPatience's statistics keys carry for FreeCell ("total30", "won30").
inline constexpr int kFreeCellStatisticsId = 30;

// Games of one kind that KPatience has counted: played (won, lost and abandoned after a
// move) and won. A count is empty when the file holds something other than a plain
// decimal count for it; a key KPatience has not written yet counts 0, as in the game.
struct GameCounts {
  std::optional<int> played;
  std::optional<int> won;
};

// The contents of kpatrc that matter here.
struct Settings {
  std::string deck;     // deck folder name, the game's default when none or not plain
  GameCounts freeCell;  // group [Scores], keys total30 and won30
};

// Reads the counts of the game with `statisticsId` from kpatrc text.
GameCounts gameCounts(const std::string& kpatrcText, int statisticsId = kFreeCellStatisticsId);

// Reads deck and FreeCell counts from kpatrc text.
Settings readSettings(const std::string& kpatrcText);

// Reads the file at `path`. A missing file is a game that has written nothing yet
// (default deck, no games); a file that cannot be read, or is larger than any settings
// file would be, leaves both counts empty.
Settings readSettingsFile(const std::string& path);

}  // namespace kpat
