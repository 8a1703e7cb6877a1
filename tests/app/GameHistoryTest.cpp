// The history of games: its lines, the file that they are appended to, lines
// damaged by a crash or by hand, and the counts per day.

#include "app/GameHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/settings/TempDir.h"

using app::DayCount;
using app::GameHistory;
using app::GameRecord;
using app::LocalDate;

namespace app {
// Failures show a record as its line.
void PrintTo(const GameRecord& r, std::ostream* out) { *out << FormatRecord(r); }
}  // namespace app

namespace {

// The fixed minute 7 and second 59 make each formatted time end in ":07:59", so a minute written
// without its leading zero would show up in the expected lines.
GameRecord Game(LocalDate date, int hour, bool won, int moves, std::string table = "FreeCell Table") {
  GameRecord r;
  r.when.date = date;
  r.when.hour = hour;
  r.when.minute = 7;
  r.when.second = 59;
  r.won = won;
  r.moves = moves;
  r.table = std::move(table);
  return r;
}

const GameRecord kMorning = Game({2026, 3, 1}, 9, true, 87);
const GameRecord kEvening = Game({2026, 3, 1}, 21, false, 12, "Pogo FreeCell - Chromium");
// Holds the low ends of several ranges at once: hour 0, zero moves and 29 February of a leap year,
// with a two-byte UTF-8 character ending the table name.
const GameRecord kLeapDay = Game({2024, 2, 29}, 0, true, 0, "Tisch \xC3\xBC");

}  // namespace

TEST(GameHistoryLine, IsFourTabSeparatedFieldsAndReadsBack) {
  EXPECT_EQ(app::FormatRecord(kMorning), "2026-03-01 09:07:59\tFreeCell Table\t87\twon\n");
  EXPECT_EQ(app::FormatRecord(kEvening), "2026-03-01 21:07:59\tPogo FreeCell - Chromium\t12\tlost\n");
  // The extra record adds an empty table name, which is valid, and 1000000 moves, the largest
  // count that still reads back; 1000001 is refused as damaged.
  for (const GameRecord& r : {kMorning, kEvening, kLeapDay, Game({1999, 12, 31}, 23, false, 1000000, "")}) {
    const std::string line = app::FormatRecord(r);
    GameRecord back;
    // FormatRecord ends the line with a line feed, but ParseRecord expects the line without it, so
    // the last byte is left off. The view points into `line`, which has to outlive the call.
    ASSERT_TRUE(app::ParseRecord(std::string_view(line).substr(0, line.size() - 1), back)) << line;
    EXPECT_EQ(back, r) << line;
  }
}

// Tabs separate the fields and line feeds separate the records, so neither may survive inside a
// table name. Each such byte becomes one space: "two\nlines\r" is written as "two lines " with a
// space at the end.
TEST(GameHistoryLine, KeepsAnyTableNameOnItsOneLine) {
  struct Case {
    std::string table;
    std::string written;
  };
  const std::string longName(300, 'a');
  // 199 bytes, then a two-byte character across the cut at 200.
  const std::string cutInCharacter = std::string(199, 'b') + "\xC3\xBC" + "tail";
  // The name with the nul byte needs its explicit length of 8, or the string would end after
  // "nul". In the last case the character's first byte is number 200 and would fit, but its second
  // would not, so the whole character goes and 199 bytes remain rather than half a character.
  const Case cases[] = {
      {"Table\twith\ttabs", "Table with tabs"},
      {"two\nlines\r", "two lines "},
      {std::string("nul\0byte", 8), "nul byte"},
      {longName, std::string(GameHistory::kMaxTableBytes, 'a')},
      {cutInCharacter, std::string(199, 'b')},
  };
  for (const Case& c : cases) {
    GameRecord r = kMorning;
    r.table = c.table;
    const std::string line = app::FormatRecord(r);
    // The first line feed being also the last byte proves that the record takes up exactly one
    // line.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << c.written;
    GameRecord back;
    ASSERT_TRUE(app::ParseRecord(std::string_view(line).substr(0, line.size() - 1), back)) << c.written;
    EXPECT_EQ(back.table, c.written);
  }
  // A negative count is written as 0. ParseRecord refuses a minus sign, so a count written as -5
  // would make the whole game unreadable later.
  GameRecord negative = kMorning;
  negative.moves = -5;
  EXPECT_EQ(app::FormatRecord(negative), "2026-03-01 09:07:59\tFreeCell Table\t0\twon\n");
}

TEST(GameHistoryLine, DamagedLinesDoNotRead) {
  // The entries cover a wrong number of fields, a result cut short or in the wrong case, dates and
  // times out of range, and bad move counts. 1900 divides by 100 but not by 400, so it has no leap
  // day. The twenty-digit count is too large even for 64 bits and has to be refused, not wrapped
  // into a valid number.
  const char* damaged[] = {
      "",
      "2026-03-01 09:07:59",
      "2026-03-01 09:07:59\tT\t87",              // the result is missing
      "2026-03-01 09:07:59\tT\t87\t",
      "2026-03-01 09:07:59\tT\t87\two",          // cut inside the result
      "2026-03-01 09:07:59\tT\t87\tlos",
      "2026-03-01 09:07:59\tT\tmore\t87\twon",   // a tab in the table
      "2026-03-01 09:07:59\tT\t87\twon\t",
      "2026-03-01 09:07\tT\t87\twon",            // cut inside the time
      "2026-03-01T09:07:59\tT\t87\twon",
      "2026-02-29 09:07:59\tT\t87\twon",         // no leap day in 2026
      "1900-02-29 09:07:59\tT\t87\twon",         // nor in 1900
      "2026-13-01 09:07:59\tT\t87\twon",
      "2026-04-31 09:07:59\tT\t87\twon",
      "2026-03-00 09:07:59\tT\t87\twon",
      "2026-03-01 24:00:00\tT\t87\twon",
      "2026-03-01 09:60:00\tT\t87\twon",
      "2026-03-01 09:07:60\tT\t87\twon",
      "2026-0a-01 09:07:59\tT\t87\twon",
      "2026-03-01 09:07:59\tT\t87\tWon",
      "2026-03-01 09:07:59\tT\t-1\twon",
      "2026-03-01 09:07:59\tT\t8 7\twon",
      "2026-03-01 09:07:59\tT\t\twon",
      "2026-03-01 09:07:59\tT\t1000001\twon",
      "2026-03-01 09:07:59\tT\t99999999999999999999\twon",
      "2026-03-01 09:07:59\tT\x01\t87\twon",
  };

  for (const char* line : damaged) {
    // Starting from a filled record shows up a parser that stores the first fields before it finds
    // the damage in a later one.
    GameRecord r = kEvening;
    EXPECT_FALSE(app::ParseRecord(line, r)) << line;
    EXPECT_EQ(r, kEvening) << "left unchanged: " << line;
  }
}

TEST(GameHistoryCounts, GamesAndWinsPerDayEarliestFirst) {
  // The games are given out of date order, and 1 March occurs in both 2025 and 2026, so the
  // counting has to sort the days and compare the year too.
  const std::vector<GameRecord> games = {kMorning, kLeapDay, kEvening, Game({2026, 2, 28}, 12, false, 3),
                                         Game({2026, 3, 1}, 23, true, 40), Game({2025, 3, 1}, 12, true, 9)};
  // Each entry is date, games, wins. 1 March 2026 has the morning win, the evening loss and the
  // win at 23 hours: 3 games, 2 won. The wins add up to 1 + 1 + 0 + 2 = 4.
  const std::vector<DayCount> expected = {{{2024, 2, 29}, 1, 1},
                                          {{2025, 3, 1}, 1, 1},
                                          {{2026, 2, 28}, 1, 0},
                                          {{2026, 3, 1}, 3, 2}};
  EXPECT_EQ(app::CountPerDay(games), expected);
  EXPECT_EQ(app::CountWins(games), 4);
  EXPECT_TRUE(app::CountPerDay({}).empty());
  EXPECT_EQ(app::CountWins({}), 0);
}

class GameHistoryFile : public ::testing::Test {
 protected:
  // Must stay declared before `history`, whose initializer asks it for the path; members are
  // initialized in the order of their declaration.
  TempDir dir;
  // In a folder that does not exist yet.
  GameHistory history{dir.file("data/mivex/game-history.tsv")};
};

TEST_F(GameHistoryFile, AppendedGamesReadBackInOrder) {
  // A missing file is the normal state before the first game, so it reads as empty without setting
  // `unreadable`, which would report a failure.
  EXPECT_TRUE(history.Read().games.empty()) << "no file yet: an empty history";
  EXPECT_FALSE(history.Read().unreadable);
  for (const GameRecord& r : {kMorning, kEvening, kLeapDay}) ASSERT_TRUE(history.Append(r));
  const app::HistoryContents read = history.Read();
  EXPECT_EQ(read.games, (std::vector<GameRecord>{kMorning, kEvening, kLeapDay}));
  EXPECT_EQ(read.damagedLines, 0);
  EXPECT_FALSE(read.unreadable);
  // The file is nothing but the lines one after another, with no header and nothing between them.
  EXPECT_EQ(readBytes(history.path()),
            app::FormatRecord(kMorning) + app::FormatRecord(kEvening) + app::FormatRecord(kLeapDay));
}

TEST_F(GameHistoryFile, DamagedLinesAreSkippedAndTheRestIsKept) {
  ASSERT_TRUE(history.Append(kMorning));
  const std::string good = readBytes(history.path());
  // Adds three damaged lines: the words, the six raw bytes, and the evening game with a carriage
  // return after its 19-character time. The empty line between them does not count. The text ends
  // with a line feed, so the next game starts on its own line.
  writeBytes(history.path(), good + "edited by hand\n\n" + std::string("\x00\xFF\x80\t\t\t", 6) + "\r\n" +
                                 app::FormatRecord(kEvening).insert(19, "\r"));
  ASSERT_TRUE(history.Append(kLeapDay));
  const app::HistoryContents read = history.Read();
  EXPECT_EQ(read.games, (std::vector<GameRecord>{kMorning, kLeapDay}));
  EXPECT_EQ(read.damagedLines, 3) << "the empty line is no game and no damage";
}

// The path is UTF-8 on every system: the folder and the file are made under the names
// given, not under those the bytes spell in another code page.
TEST_F(GameHistoryFile, AFolderNameBeyondAsciiIsKept) {
  const std::string folder = dir.file("Zo\xC3\xAB \xE5\xB1\xA5\xE6\xAD\xB4");  // "Zoë 履歴"
  const GameHistory accented(folder + "/game-history.tsv");
  ASSERT_TRUE(accented.Append(kMorning));
  ASSERT_TRUE(accented.Append(kEvening));
  EXPECT_EQ(accented.Read().games, (std::vector<GameRecord>{kMorning, kEvening}));
  // A path built from char8_t text is read as UTF-8, while one built from plain char may go
  // through the system's code page on Windows and name another folder.
  const std::u8string name(folder.begin(), folder.end());
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(name) / "game-history.tsv"));
}

TEST_F(GameHistoryFile, LinesSavedWithCarriageReturnsStillRead) {
  // The test writes the file itself before any Append has run, so it has to make the folder first.
  std::filesystem::create_directories(std::filesystem::path(history.path()).parent_path());
  std::string text = app::FormatRecord(kMorning);
  // Puts the carriage return just before the line feed, the one place where it is accepted; inside
  // a line it counts as damage.
  text.insert(text.size() - 1, "\r");
  writeBytes(history.path(), text);
  EXPECT_EQ(history.Read().games, std::vector<GameRecord>{kMorning});
}

// A crash while a line is written leaves the line cut at any byte: the lines before
// it stay as they were, and the next game goes on a line of its own.
TEST_F(GameHistoryFile, AWriteCutShortAtAnyByteLosesOnlyThatGame) {
  const std::string before = app::FormatRecord(kMorning) + app::FormatRecord(kEvening);
  const std::string cutLine = app::FormatRecord(kLeapDay);
  std::filesystem::create_directories(std::filesystem::path(history.path()).parent_path());
  // Tries each cut from nothing written up to all but the line feed. The file is written afresh on
  // each pass, so nothing is left over from the pass before.
  for (std::size_t kept = 0; kept < cutLine.size(); ++kept) {
    writeBytes(history.path(), before + cutLine.substr(0, kept));
    // Append has to end the cut line before it writes, or the fragment and the new game would run
    // together and both be lost.
    ASSERT_TRUE(history.Append(kMorning));
    const app::HistoryContents read = history.Read();
    // Only the line feed missing: the game itself was written whole.
    const bool whole = kept == cutLine.size() - 1;
    const std::vector<GameRecord> expected =
        whole ? std::vector<GameRecord>{kMorning, kEvening, kLeapDay, kMorning}
              : std::vector<GameRecord>{kMorning, kEvening, kMorning};
    EXPECT_EQ(read.games, expected) << kept << " bytes kept";
    // The condition covers both `kept == 0` and `whole`: no fragment, or a complete game, means 0
    // damaged lines. Any other cut leaves one, even "wo" at the end.
    EXPECT_EQ(read.damagedLines, kept == 0 || whole ? 0 : 1) << kept << " bytes kept";
    EXPECT_EQ(readBytes(history.path()).substr(0, before.size()), before);
  }
}

TEST_F(GameHistoryFile, AFileBelowAPlainFileIsReportedAndTheFileLeftAlone) {
  ASSERT_TRUE(history.Append(kMorning));
  const std::string kept = readBytes(history.path());
  // A path below a plain file can never be made.
  const GameHistory belowAFile(history.path() + "/game-history.tsv");
  // Failure has to come back as false; an exception leaving Append would fail the test.
  EXPECT_FALSE(belowAFile.Append(kEvening));
  EXPECT_EQ(readBytes(history.path()), kept);
}

#ifndef _WIN32
// POSIX permission bits (the Windows build leaves this case out).
TEST_F(GameHistoryFile, AFileThatCannotBeWrittenOrReadIsReportedAndLeftAlone) {
  ASSERT_TRUE(history.Append(kMorning));
  // Permission bits do not stop root, so the checks below mean something only while the test runs
  // as an ordinary user.
  const UnprivilegedUser user(dir.path());
  ASSERT_TRUE(user.unprivileged());
  std::filesystem::permissions(history.path(), std::filesystem::perms::none);
  EXPECT_FALSE(history.Append(kEvening));
  const app::HistoryContents read = history.Read();
  // The flag tells a file that exists but cannot be opened from one that is not there yet; both
  // give no games.
  EXPECT_TRUE(read.unreadable);
  EXPECT_TRUE(read.games.empty());
  std::filesystem::permissions(history.path(), std::filesystem::perms::owner_read);
  // With reading allowed again, the morning game alone shows that the refused Append left nothing
  // behind.
  EXPECT_EQ(history.Read().games, std::vector<GameRecord>{kMorning});
}
#endif
