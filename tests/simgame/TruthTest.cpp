// The truth text of a page and the report of its buttons.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "sim/game/SceneBuilder.h"
#include "sim/game/Truth.h"

namespace {

// Checks the text that truthText makes of a scene: state, origin and button report, then on the
// table page the free cells, foundations and columns. Most tests fill a Scene by hand, so they
// control exactly what is covered or shown; the last one takes the scene from a played Session
// through buildScene. In the text ".." stands for an empty or hidden place, "##" for a back, and a
// dot after a rank for a covered suit.
TEST(Truth, TableLinesListCardsBacksEmptiesAndCoveredSuits) {
  sim::Scene s;
  s.screen = sim::Screen::Table;
  s.freeCells[0] = {1, 'S', true};
  s.freeCells[2] = {8, 'H', true};
  s.foundations[0] = {2, 'S', true};
  s.columns[0] = {{13, 'S', true}, {2, 'D', true}, {10, 'S', true}};
  s.columns[1] = {{5, 'C', true}, {12, 'H', false}};
  s.columns[3] = {{11, 'D', true}, {4, 'C', true}};
  s.suitCovered[3][1] = true;
  s.popupShown = true;
  EXPECT_EQ(sim::truthText(s),
            "state 8\n"
            "origin 180,120\n"
            "report ........X....X......\n"
            "freecells AS .. 8H ..\n"
            "foundations 2S .. .. ..\n"
            "column1 KS 2D TS\n"
            "column2 5C ##\n"
            "column3\n"
            "column4 JD 4.\n"
            "column5\ncolumn6\ncolumn7\ncolumn8\n");
}

TEST(Truth, ThePopupHidesTheBoxesUnderItButNotABackShowingBelowIt) {
  sim::Scene s;
  s.popupShown = true;
  // Column 3 lies under the pop-up from its third slot on; its last card is a back
  // whose lower part shows below the pop-up. Column 4 ends under the pop-up.
  s.columns[2] = {{9, 'H', true}, {9, 'S', true}, {9, 'D', true}, {10, 'S', true},
                  {4, 'S', true}, {8, 'D', true}, {2, 'H', false}};
  s.columns[3] = {{11, 'C', true}, {5, 'S', true}, {12, 'D', true}};
  // Column 2's suit corners lie under the pop-up's left edge, its ranks do not.
  s.columns[1] = {{2, 'D', true}, {13, 'C', true}, {13, 'S', true}, {5, 'C', true}};
  const std::string t = sim::truthText(s);
  EXPECT_NE(t.find("\ncolumn2 2D KC K. 5.\n"), std::string::npos) << t;
  // The back is the seventh card but is written in the ninth place, after six hidden ones, because
  // that is where it shows. Without the pop-up it follows 8D directly.
  EXPECT_NE(t.find("\ncolumn3 9H 9S .. .. .. .. .. .. ##\n"), std::string::npos) << t;
  // QD is hidden and nothing shows below it, so the line simply ends; no ".." is written for it.
  EXPECT_NE(t.find("\ncolumn4 JC 5S\n"), std::string::npos) << t;
  s.popupShown = false;
  EXPECT_NE(sim::truthText(s).find("\ncolumn3 9H 9S 9D TS 4S 8D ##\n"), std::string::npos);
}

// The whole text is compared, so a card line after the report would fail. On the score page
// bonusShown adds a second X and leaves the other in place.
TEST(Truth, OtherScreensStopAfterTheReport) {
  struct Case {
    sim::Screen screen;
    bool bonus;
    const char* report;
  };
  const std::vector<Case> cases = {
      {sim::Screen::Welcome, false, "......X............."},
      {sim::Screen::Ready, false, "............X......."},
      {sim::Screen::Won, false, "............X......."},
      {sim::Screen::Score, false, "............X......."},
      {sim::Screen::Score, true, "..X.........X......."},
      {sim::Screen::Interstitial, false, ".X...X.............."},
      {sim::Screen::Lobby, false, "...................."},
  };
  for (const auto& c : cases) {
    sim::Scene s;
    s.screen = c.screen;
    s.bonusShown = c.bonus;
    // The origin is taken from sceneOrigin, which keeps this test free of each page's position.
    const sim::Point o = sim::sceneOrigin(s);
    EXPECT_EQ(sim::truthText(s), "state " + std::to_string(static_cast<int>(c.screen)) + "\norigin " +
                                     std::to_string(o.x) + "," + std::to_string(o.y) + "\nreport " + c.report +
                                     "\n");
  }
}

TEST(Truth, ColumnsStopAtTheSlotsThePageShows) {
  sim::Scene s;
  // Twenty cards are more than the page shows; the modulo keeps the ranks within 1 to 13.
  for (int i = 0; i < 20; ++i) s.columns[2].push_back({(i % 13) + 1, 'H', true});
  const std::string t = sim::truthText(s);
  const auto line = t.substr(t.find("column3"), t.find("column4") - t.find("column3"));
  // One space precedes each card, so 18 spaces mean 18 cards written and the last two dropped.
  EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 18);
}

TEST(Truth, SceneOfASessionShowsItsTable) {
  sim::Options o;
  o.dealsGiven = true;
  o.firstDeal = o.lastDeal = 1;
  o.hideSuits = 1.0;
  sim::Session session(o);
  // The deal has to happen before buildScene, as a new session has no cards on its table.
  session.dealNext(0);
  const sim::Scene s = sim::buildScene(session);
  const std::string t = sim::truthText(s);
  // With hideSuits at 1.0 all seven cards of column 1 keep their rank and lose their suit.
  EXPECT_NE(t.find("column1 J. K. 2. 4. 3. 6. 6.\n"), std::string::npos) << t;
  EXPECT_TRUE(s.homeIconShown);
}

}  // namespace
