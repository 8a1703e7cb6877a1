// Where the table opens: --start and the session's opening screen.
#include <gtest/gtest.h>

#include "sim/game/Options.h"
#include "sim/game/Screens.h"
#include "sim/game/Session.h"

namespace {

using sim::Screen;

TEST(StartScreen, ParsedFromTheCommandLine) {
  const struct {
    std::vector<std::string> args;
    bool ok;
    std::string start;
  } cases[] = {
      {{}, true, "welcome"},
      {{"--start", "welcome"}, true, "welcome"},
      {{"--start", "ready"}, true, "ready"},
      {{"--start", "table"}, true, "table"},
      // Only the screens a person starts from; the others follow from play.
      {{"--start", "score"}, false, ""},
      {{"--start", "Table"}, false, ""},
      {{"--start", ""}, false, ""},
      {{"--start"}, false, ""},
  };
  for (const auto& c : cases) {
    sim::Options o;
    std::string error;
    const bool ok = sim::parseOptions(c.args, o, error);
    EXPECT_EQ(ok, c.ok) << (c.args.size() > 1 ? c.args[1] : "(none)");
    if (ok) {
      EXPECT_EQ(o.start, c.start);
    } else {
      EXPECT_NE(error.find("--start"), std::string::npos) << error;
    }
  }
  EXPECT_NE(sim::helpText().find("--start SCREEN"), std::string::npos);
}

TEST(StartScreen, SessionOpensAtTheChosenScreen) {
  const struct {
    const char* name;
    double interstitial;
    Screen expected;
  } cases[] = {
      {"welcome", 0, Screen::Welcome},
      {"ready", 0, Screen::Ready},
      {"table", 0, Screen::Table},
      // A site page due before the first deal does not keep the table away.
      {"table", 1, Screen::Table},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Options o;
    o.dealsGiven = true;
    o.firstDeal = o.lastDeal = 5;
    o.interstitial = c.interstitial;
    sim::Session s(o);
    const std::uint64_t before = s.version();
    s.open(*sim::screenFromName(c.name), 0);
    EXPECT_EQ(s.screen(), c.expected);
    EXPECT_GT(s.version(), before);  // the window draws the new page
    if (c.expected == Screen::Table) {
      EXPECT_EQ(s.dealNumber(), 5u);
      int cards = 0;
      for (int col = 0; col < 8; ++col) cards += static_cast<int>(s.table().column(col).size());
      EXPECT_EQ(cards, 52);
    } else {
      EXPECT_EQ(s.dealNumber(), 0u);  // nothing dealt yet
    }
  }
}

}  // namespace
