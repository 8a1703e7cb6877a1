// The stand-in game against the solver package's command-line tools: its deals against
// the package's board generator, and whole games played with fc-solve's solutions
// through the session, its slides and the virtual desktop's clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SessionDriving.h"
#include "SolverPlay.h"
#include "sim/game/Deal.h"
#include "sim/host/Hosting.h"

namespace {

using sim::Button;
using sim::Screen;
using simtest::dealsFrom;
using simtest::HostTest;
using simtest::pressButton;
using simtest::Recorder;

// The board as the solver's generator prints it with -t: one line per column.
std::string ourBoard(std::uint32_t deal) {
  const sim::Columns cols = sim::microsoftDeal(deal);
  std::string out;
  for (const auto& col : cols) {
    // The space goes before every card but the first, so a line has none at its end. The text is
    // compared whole with the generator's output, where one extra space would count as a
    // difference.
    for (std::size_t i = 0; i < col.size(); ++i) out += (i ? " " : "") + sim::cardText(col[i]);
    out += "\n";
  }
  return out;
}

TEST(MicrosoftDeal, MatchesTheSolversBoardGenerator) {
  std::string probe;
  // runCommand answers true as soon as the pipe opens, even if the shell finds no such program.
  // The output has to be looked at too: command -v prints something just when the tool is found.
  ASSERT_TRUE(simtest::runCommand("command -v make-microsoft-freecell-board", probe) && !probe.empty())
      << "make-microsoft-freecell-board is not installed (scripts/install-deps)";
  for (std::uint32_t deal : {1u, 2u, 617u, 11982u, 31999u, 1000000u, 2147483647u}) {
    // Declared inside the loop because runCommand appends to its string; one shared by all deals
    // would still hold the earlier boards.
    std::string theirs;
    ASSERT_TRUE(simtest::runCommand("make-microsoft-freecell-board -t " + std::to_string(deal), theirs));
    EXPECT_EQ(ourBoard(deal), theirs) << "deal " << deal;
  }
}

TEST(SessionFlow, AWonDealPlayedByClicksLeadsToTheWonAndScoreScreens) {
  const auto moves = simtest::solveDeal(1);
  ASSERT_FALSE(moves.empty()) << "no solution from fc-solve and make-microsoft-freecell-board: missing, or a line in wording the test does not know";
  sim::Session s(dealsFrom(1, 1));
  Recorder rec;
  rec.attach(s);
  pressButton(s, Button::WelcomeIcon);
  pressButton(s, Button::ReadyDeal);
  // -1 says that every move raised the session's move count by exactly one. Any other answer is
  // the index of the first move that did not.
  ASSERT_EQ(simtest::playByClicks(s, moves, 0), -1);
  EXPECT_EQ(s.screen(), Screen::Won);
  ASSERT_EQ(rec.games.size(), 1u);
  EXPECT_TRUE(rec.games[0].won);
  EXPECT_EQ(rec.games[0].moves, static_cast<int>(moves.size()));
  // A lower bound, not an exact number: each move takes a click on the card and one on its
  // destination, and a move home has a double press besides.
  EXPECT_GE(rec.games[0].clicks, 2 * static_cast<int>(moves.size()));
  EXPECT_EQ(sim::resultLine(rec.games[0]).find("\"won\": true") != std::string::npos, true);
  pressButton(s, Button::WonContinue);
  EXPECT_EQ(s.screen(), Screen::Score);
  EXPECT_TRUE(s.bonusShown());
  // Takes the bonus away but stays on the score screen, so Play Again needs a press of its own.
  pressButton(s, Button::ScoreBonus);
  EXPECT_EQ(s.screen(), Screen::Score);
  EXPECT_FALSE(s.bonusShown());
  pressButton(s, Button::ScorePlayAgain);
  EXPECT_EQ(s.screen(), Screen::Table);
}

TEST(SessionFlow, SolverGamesAreWonForSeveralDeals) {
  for (std::uint32_t deal : {2u, 617u, 24000u}) {
    const auto moves = simtest::solveDeal(deal);
    ASSERT_FALSE(moves.empty()) << "no solution of deal " << deal << " from fc-solve";
    // A range of one deal, so the session deals the very board the solution was made for.
    sim::Session s(dealsFrom(deal, deal));
    pressButton(s, Button::WelcomeIcon);
    pressButton(s, Button::ReadyDeal);
    EXPECT_EQ(simtest::playByClicks(s, moves, 0), -1) << "deal " << deal;
    EXPECT_EQ(s.screen(), Screen::Won) << "deal " << deal;
  }
}

TEST(SessionFlow, ThePopupBlocksTheTableUntilOk) {
  const auto moves = simtest::solveDeal(1);
  ASSERT_FALSE(moves.empty()) << "no solution from fc-solve and make-microsoft-freecell-board: missing, or a line in wording the test does not know";
  sim::Options o = dealsFrom(1, 1);
  o.popup = 1.0;
  sim::Session s(o);
  pressButton(s, Button::WelcomeIcon);
  pressButton(s, Button::ReadyDeal);
  // The pop-up comes before one of the first twenty moves and stops the play there.
  const int stopped = simtest::playByClicks(s, moves, 0);
  // -1 would mean that the pop-up did not come. It must stop the test here, as begin() + stopped
  // below would then point before the first move.
  ASSERT_GE(stopped, 0);
  EXPECT_LE(stopped, 20);
  ASSERT_TRUE(s.popupShown());
  // The index of the refused move equals the number of moves played before it: a stop at index 5
  // means that moves 0 to 4 went through.
  EXPECT_EQ(s.moves(), stopped);
  // The refused move must leave no card selected, or its first click would be taken as a target
  // when it is played again below.
  EXPECT_FALSE(s.selection());
  // While the pop-up is up New Game has no effect; otherwise this press would end the game and
  // show the score screen.
  pressButton(s, Button::TableNewGame);
  EXPECT_EQ(s.screen(), Screen::Table);
  pressButton(s, Button::TablePopupOk);
  EXPECT_FALSE(s.popupShown());
  // Starts with the refused move itself, which has not been played yet.
  const std::vector<simtest::SolverMove> rest(moves.begin() + stopped, moves.end());
  EXPECT_EQ(simtest::playByClicks(s, rest, 0), -1);
  EXPECT_EQ(s.screen(), Screen::Won);
}

TEST(Slide, ADealIsWonWhenItsLastCardHasLanded) {
  const auto moves = simtest::solveDeal(3);
  ASSERT_FALSE(moves.empty()) << "no solution from fc-solve and make-microsoft-freecell-board";
  sim::Options o = dealsFrom(3, 3);
  o.animateMs = 200;
  o.autoFoundation = false;
  sim::Session s(o);
  std::vector<sim::GameRecord> finished;
  s.setFinishedHandler([&finished](const sim::GameRecord& r) { finished.push_back(r); });
  s.dealNext(0);
  // One move every 300 ms, so that each slide has ended before the next click.
  std::uint64_t now = 0;
  // Leaves out the last move, which is played on its own below. With three moves the clicks come
  // at 0 and 300, and now ends at 600 for the last one. Written as i + 1 < size(), the bound needs
  // no subtraction on an unsigned number.
  for (std::size_t i = 0; i + 1 < moves.size(); ++i, now += 300)
    ASSERT_EQ(simtest::playByClicks(s, {moves[i]}, now), -1) << "move " << i;
  ASSERT_EQ(simtest::playByClicks(s, {moves.back()}, now), -1);
  // The table takes the move at the click, so it is won at once, while the screen and the record
  // wait for the slide to end.
  EXPECT_TRUE(s.table().isWon());
  EXPECT_EQ(s.screen(), sim::Screen::Table) << "won before the last card arrived";
  EXPECT_TRUE(finished.empty());
  // One millisecond before the 200 ms slide ends nothing may be reported yet; the call at now +
  // 200 must then finish the game, once.
  s.advance(now + 199);
  EXPECT_TRUE(finished.empty());
  s.advance(now + 200);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_TRUE(finished[0].won);
  EXPECT_EQ(s.screen(), sim::Screen::Won);
}

TEST_F(HostTest, PlainWindowShowsThePageAndPlaysADealWithDesktopDoubleClicks) {
  const auto moves = simtest::solveDeal(1);
  ASSERT_FALSE(moves.empty()) << "no solution from fc-solve and make-microsoft-freecell-board: missing, or a line in wording the test does not know";
  auto content = makeContent(1);
  const platform::WindowId w = sim::hostPlainWindow(desktop_, 60, 40, content);
  EXPECT_EQ(desktop_.windowTitle(w), "FreeCell Table");
  EXPECT_EQ(desktop_.clientRect(w).width(), sim::kPageWidth);
  EXPECT_EQ(desktop_.clientRect(w).height(), sim::kPageHeight);
  // Compares the window's pixels with the page drawn straight from the same content, here before
  // the first click and again after the win.
  EXPECT_EQ(clientPixels(w), pageOf(*content));
  clickPage(w, sim::buttonRect(sim::Button::WelcomeIcon).centre());
  clickPage(w, sim::buttonRect(sim::Button::ReadyDeal).centre());
  ASSERT_EQ(content->session().screen(), sim::Screen::Table);
  // A double click here is two quick presses at one place; the desktop reports it.
  EXPECT_EQ(simtest::playMoves(content->session(), moves,
                               [&](sim::Point p, bool dbl) {
                                 clickPage(w, p);
                                 if (dbl) clickPage(w, p);
                                 // Needed because a card put into a free cell may be picked up by
                                 // the next move. Both clicks aim at the centre of the same box, a
                                 // few pixels apart, and without the pause could be taken for a
                                 // double click.
                                 desktop_.advance(600);  // the next click is a new one
                               }),
            -1);
  EXPECT_EQ(content->session().screen(), sim::Screen::Won);
  EXPECT_EQ(clientPixels(w), pageOf(*content));
}

}  // namespace
