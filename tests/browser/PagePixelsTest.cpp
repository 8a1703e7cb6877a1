// The stand-in table served as a web page and shown by Debian's Chromium at 100 %
// zoom: the page's pixels on the screen equal what fcsim --frame draws for the same
// state, including a deal chosen by the page's URL.

#include <gtest/gtest.h>

#include "tests/browser/BrowserRun.h"

namespace browsertest {
namespace {

TEST(PageInChromium, PixelsEqualTheRenderedFrame) {
  struct Case {
    const char* what;
    std::vector<std::string> serverOptions;
    std::string urlQuery;
    std::vector<std::string> frameOptions;
  };
  const Case cases[] = {
      {"the table after 30 random moves", {"--deal", "5", "--random-moves", "30", "--screen", "table"}, "",
       {"--deal", "5", "--random-moves", "30", "--screen", "table"}},
      {"the score screen with its bonus button", {"--deal", "7", "--screen", "score"}, "",
       {"--deal", "7", "--screen", "score"}},
      {"the interstitial site page", {"--deal", "11", "--screen", "interstitial"}, "",
       {"--deal", "11", "--screen", "interstitial"}},
      {"a deal and face-down cards chosen by the URL", {"--random-moves", "12", "--screen", "table"},
       "?deal=21&face-down=3", {"--deal", "21", "--face-down", "3", "--random-moves", "12", "--screen", "table"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::PixelView frame = renderedFrame(c.frameOptions);
    ASSERT_EQ(frame.width(), 848);
    ASSERT_EQ(frame.height(), 600);
    TableServer server(c.serverOptions);
    ASSERT_TRUE(server.ready()) << "fcsim --serve did not answer";
    Chromium browser(server.url() + c.urlQuery, 20, 20, 1000, 800);
    ASSERT_FALSE(browser.window().empty()) << "Chromium's window did not appear";
    parkPointer();
    std::optional<screen::Point> at;
    const bool shown = waitFor(90, [&] {
      at = findPage(screenshot(), frame);
      return at.has_value();
    });
    ASSERT_TRUE(shown) << "the frame's exact pixels never showed on the screen";
    // Inside the browser window, below its toolbar.
    const auto geometry = windowGeometry(browser.window());
    ASSERT_TRUE(geometry.has_value());
    EXPECT_GE(at->x, geometry->x);
    EXPECT_GT(at->y, geometry->y);
    EXPECT_LE(at->x + 848, geometry->x + geometry->width);
  }
}

}  // namespace
}  // namespace browsertest
