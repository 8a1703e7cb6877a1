// The assistant's screen reader on the virtual desktop's browser hosting the
// table: it resets the zoom, finds every screen (the site pages by the home icon)
// and its presses move the game through its screens.
#include <gtest/gtest.h>

#include "gamescreen/GameScreen.h"
#include "sim/host/Hosting.h"

namespace {

using platform::VirtualDesktop;

class HostReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Options o;
    o.dealsGiven = true;
    o.firstDeal = o.lastDeal = 3;
    o.interstitial = 1.0;  // every deal starts behind the interstitial
    content_ = std::make_shared<sim::TableContent>(o, [this]() { return desktop_.tickCount(); });
    desktop_.setTickCount(1000);
    browser_ = sim::hostInBrowser(desktop_, 30, 20, content_, 1.25);
    desktop_.setForegroundWindow(browser_.frame);
    reader_.links.autoPlayOn = [this]() { return autoPlay_; };
    reader_.links.alwaysPlayAgain = []() { return true; };
  }

  // Reads as the game loop does, every 500 ms, until the reader reports `state`
  // (answers the report) or gives up after a dozen reads.
  std::string readUntil(int state) {
    for (int i = 0; i < 12; ++i) {
      const std::string report = reader_.ReadScreen();
      if (reader_.screenState() == state && reader_.areaLocated()) return report;
      desktop_.advance(500);
    }
    ADD_FAILURE() << "state " << state << " not found; last state " << reader_.screenState();
    return {};
  }
  void press(int element) {
    autoPlay_ = true;
    reader_.PerformActions({element});
    autoPlay_ = false;
  }

  VirtualDesktop desktop_{1280, 1024};
  std::shared_ptr<sim::TableContent> content_;
  VirtualDesktop::Browser browser_;
  gamescreen::GameScreen reader_{desktop_};
  bool autoPlay_ = false;
};

TEST_F(HostReadTest, ReaderWalksTheFlowThroughTheBrowser) {
  // The zoomed page shows no anchor; after 3 s in front the reader resets the zoom.
  EXPECT_EQ(readUntil(gamescreen::kStateWelcome), std::string(6, '.') + "X" + std::string(13, '.'));
  EXPECT_DOUBLE_EQ(desktop_.pageZoom(browser_.frame), 1.0);
  press(6);
  EXPECT_EQ(content_->session().screen(), sim::Screen::Ready);
  EXPECT_EQ(readUntil(gamescreen::kStateReady)[12], 'X');
  press(12);
  ASSERT_EQ(content_->session().screen(), sim::Screen::Interstitial);
  const std::string page = readUntil(gamescreen::kStatePage);
  EXPECT_EQ(reader_.resizedBrowser(), browser_.frame);
  EXPECT_EQ(page[1], 'X');
  EXPECT_EQ(page[5], 'X');
  press(5);
  EXPECT_EQ(content_->session().screen(), sim::Screen::Table);
  EXPECT_EQ(readUntil(gamescreen::kStateTable)[13], 'X');
  press(13);
  EXPECT_EQ(content_->session().screen(), sim::Screen::Score);
  EXPECT_EQ(content_->session().finishedGames(), 1);
  EXPECT_EQ(readUntil(gamescreen::kStateScore)[12], 'X');
  press(12);
  ASSERT_EQ(content_->session().screen(), sim::Screen::Interstitial);
  readUntil(gamescreen::kStatePage);
  press(1);
  EXPECT_EQ(content_->session().screen(), sim::Screen::Table);
  // The home icon leads to the lobby, which the reader tells by the icon alone.
  content_->mouseButton(platform::MouseButton::Left, true, sim::kHomeIconCentre.x, sim::kHomeIconCentre.y);
  ASSERT_EQ(content_->session().screen(), sim::Screen::Lobby);
  EXPECT_EQ(readUntil(gamescreen::kStateLobby), std::string(20, '.'));
}

}  // namespace
