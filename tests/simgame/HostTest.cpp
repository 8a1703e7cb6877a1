// The stand-in table on the virtual desktop: a plain window and the browser's page,
// with the desktop's own double-click detection, page zoom, Ctrl+0 and resizing.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "SolverPlay.h"
#include "sim/host/Hosting.h"

namespace {

using platform::MouseButton;
using platform::VirtualDesktop;
using simtest::HostTest;

TEST_F(HostTest, TwoSlowClicksOnACardAreNotADoubleClick) {
  auto content = makeContent(1);
  const platform::WindowId w = sim::hostPlainWindow(desktop_, 0, 0, content);
  clickPage(w, sim::buttonRect(sim::Button::WelcomeIcon).centre());
  clickPage(w, sim::buttonRect(sim::Button::ReadyDeal).centre());
  // Deal 1: column 6 holds 7H QC AS AC 2C 3D. 3D and 2C go to free cells, which
  // leaves the ace of clubs as the last card.
  const sim::Point threeD = simtest::columnPoint(content->session(), 5);
  clickPage(w, threeD);
  clickPage(w, sim::freeCellRankBox(0).centre());
  desktop_.advance(1000);
  const sim::Point twoC = simtest::columnPoint(content->session(), 5);
  clickPage(w, twoC);
  clickPage(w, sim::freeCellRankBox(1).centre());
  desktop_.advance(1000);
  ASSERT_EQ(content->session().table().column(5).size(), 4u);  // AC on top
  const sim::Point ace = simtest::columnPoint(content->session(), 5);
  clickPage(w, ace);
  desktop_.advance(VirtualDesktop::kDoubleClickMs + 100);
  clickPage(w, ace);
  EXPECT_EQ(content->session().table().foundationRank(2), 0);  // clubs stay empty
  desktop_.advance(1000);
  clickPage(w, ace);
  clickPage(w, ace);  // quick: a double click
  EXPECT_EQ(content->session().table().foundationRank(2), 1);
}

TEST_F(HostTest, BrowserPageZoomsUntilCtrlZeroAndResizingRelaysThePage) {
  auto content = makeContent(2);
  const double zoom = 1.25;
  const VirtualDesktop::Browser b = sim::hostInBrowser(desktop_, 20, 30, content, zoom);
  EXPECT_EQ(desktop_.windowClass(b.frame), "Chrome_WidgetWin_1");
  EXPECT_EQ(desktop_.windowClass(b.page), "Chrome_RenderWidgetHostHWND");
  const platform::WindowRect area = desktop_.clientRect(b.page);
  EXPECT_EQ(area.width(), sim::kPageWidth);
  EXPECT_EQ(area.height(), sim::kPageHeight);
  // Zoomed: the page area does not show the page at its drawing size, but clicks
  // still reach the zoomed buttons.
  EXPECT_NE(clientPixels(b.page), pageOf(*content));
  clickPage(b.page, sim::buttonRect(sim::Button::WelcomeIcon).centre(), zoom);
  EXPECT_EQ(content->session().screen(), sim::Screen::Ready);

  desktop_.setForegroundWindow(b.frame);
  desktop_.sendKey(platform::Key::Control, true);
  desktop_.sendKey(platform::Key::Digit0, true);
  desktop_.sendKey(platform::Key::Digit0, false);
  desktop_.sendKey(platform::Key::Control, false);
  EXPECT_DOUBLE_EQ(desktop_.pageZoom(b.frame), 1.0);
  EXPECT_EQ(clientPixels(b.page), pageOf(*content));

  // A wider and taller window: the page keeps its size at the top-left of the area.
  platform::WindowRect outer;
  ASSERT_TRUE(desktop_.windowRect(b.frame, outer));
  ASSERT_TRUE(desktop_.resizeWindow(b.frame, outer.width() + 100, outer.height() + 40));
  const platform::WindowRect bigger = desktop_.clientRect(b.page);
  EXPECT_EQ(bigger.width(), sim::kPageWidth + 100);
  EXPECT_EQ(bigger.height(), sim::kPageHeight + 40);
  const platform::PixelView shown = clientPixels(b.page);
  EXPECT_EQ(shown.crop(0, 0, sim::kPageWidth - 1, sim::kPageHeight - 1), pageOf(*content));
  EXPECT_EQ(shown.pixel(sim::kPageWidth + 50, 10), shown.pixel(10, sim::kPageHeight + 20));
  clickPage(b.page, sim::buttonRect(sim::Button::ReadyDeal).centre());
  EXPECT_EQ(content->session().screen(), sim::Screen::Table);
  // Smaller than the page: the page is cut, not squeezed.
  ASSERT_TRUE(desktop_.resizeWindow(b.frame, outer.width() - 200, outer.height() - 100));
  const platform::PixelView cut = clientPixels(b.page);
  EXPECT_EQ(cut, pageOf(*content).crop(0, 0, cut.width() - 1, cut.height() - 1));
}

}  // namespace

// Covered suit corners and noise move on with the desktop's clock, as in the table's
// own window: a reader that looks again a moment later sees other corners covered.
TEST_F(HostTest, CoveredCornersAndNoiseChangeEveryAnimationStepOfTheClock) {
  struct Case {
    const char* name;
    double hideSuits;
    int noise;
    bool animates;
  };
  const Case cases[] = {{"covered corners", 0.5, 0, true}, {"noise", 0.0, 8, true}, {"neither", 0.0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Options o;
    o.dealsGiven = true;
    o.firstDeal = o.lastDeal = 7;
    o.hideSuits = c.hideSuits;
    o.noise = c.noise;
    auto content = std::make_shared<sim::TableContent>(o, [this]() { return desktop_.tickCount(); });
    content->session().dealNext(0);
    const platform::WindowId w = sim::hostPlainWindow(desktop_, 60, 40, content);
    const platform::PixelView first = clientPixels(w);
    desktop_.advance(sim::kAnimationStepMs - 1);
    EXPECT_TRUE(clientPixels(w) == first) << "changed before an animation step passed";
    desktop_.advance(1);
    EXPECT_EQ(clientPixels(w) == first, !c.animates);
    desktop_.destroyWindow(w);
  }
}
