// Every anchor and button template of the reader matches exactly one place of the
// screen it belongs to, under the reader's tolerances, and no anchor matches on
// another screen. The templates are the committed resources.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Png.h"
#include "res/Resources.h"
#include "screen/ImageSearch.h"
#include "sim/render/Layout.h"
#include "tests/simrender/MatchCount.h"
#include "tests/simrender/Pages.h"

using sim::Button;
using sim::Point;
using sim::Rect;
using sim::Scene;
using sim::Screen;
using namespace simrender_test;

namespace {

// Failures are reported with EXPECT because ASSERT needs a function that returns void. The caller
// then still gets a view, and its own match checks run on whatever that view holds.
platform::PixelView loadTemplate(int number) {
  const resources::Resource* r = resources::findResource(number);
  EXPECT_NE(r, nullptr) << "resource " << number;
  platform::PixelView view;
  if (r) {
    EXPECT_TRUE(platform::readPngMemory(r->data, r->size, view)) << "resource " << number;
  }
  return view;
}

// One page to draw, with the name that failure messages show for it.
struct Variant {
  std::string name;
  Scene scene;
};

// Builds the pages that the matching tests share. Each screen appears at least once, and each
// button must appear both plain and highlighted, because the button test expects to see at least
// two pages for every button. A new screen or button look needs an entry here to be covered.
std::vector<Variant> variants() {
  std::vector<Variant> v;
  v.push_back({"table empty", screenScene(Screen::Table)});
  for (std::uint32_t seed : {11u, 12u, 13u}) {
    Scene s = randomTable(seed);
    // A seed added to this list must deal at least one card to column 1, since back() needs a
    // column that is not empty.
    s.columns[1].back().faceUp = false;
    s.selection = {sim::SceneSelection::Kind::Column, 2, 0};
    s.suitCovered[3][1] = true;
    v.push_back({"table random " + std::to_string(seed), s});
  }
  Scene popup = randomTable(14);
  popup.popupShown = true;
  v.push_back({"table pop-up", popup});
  // The earlier entry holds its own copy of the scene, so highlighting OK here changes just the
  // entry that follows.
  popup.highlighted = Button::TablePopupOk;
  v.push_back({"table pop-up, OK highlighted", popup});
  Scene hover = randomTable(15);
  hover.highlighted = Button::TableNewGame;
  v.push_back({"table, New Game highlighted", hover});
  v.push_back({"welcome", screenScene(Screen::Welcome)});
  v.push_back({"welcome highlighted", screenScene(Screen::Welcome, Button::WelcomeIcon)});
  v.push_back({"ready", screenScene(Screen::Ready)});
  v.push_back({"ready highlighted", screenScene(Screen::Ready, Button::ReadyDeal)});
  v.push_back({"won", screenScene(Screen::Won)});
  v.push_back({"won highlighted", screenScene(Screen::Won, Button::WonContinue)});
  // Both score buttons are on the page in all three rounds, so each is seen highlighted once and
  // plain twice.
  for (Button h : {Button::None, Button::ScorePlayAgain, Button::ScoreBonus}) {
    Scene s = screenScene(Screen::Score, h);
    s.bonusShown = true;
    s.gamesWon = 12;
    s.gamesPlayed = 345;
    v.push_back({"score with bonus, highlight " + std::to_string(int(h)), s});
  }
  v.push_back({"score without bonus", screenScene(Screen::Score)});
  for (bool back : {false, true})
    for (Button h : {Button::None, Button::InterContinue, back ? Button::InterBackToGame : Button::InterContinueGame}) {
      Scene s = screenScene(Screen::Interstitial, h);
      s.backToGame = back;
      v.push_back({std::string("interstitial ") + (back ? "back" : "continue game") + " highlight " + std::to_string(int(h)), s});
    }
  v.push_back({"lobby", screenScene(Screen::Lobby)});
  return v;
}

// One anchor template with the limits for matching it: tolerance is the largest difference allowed
// in a colour channel, percentage the share of pixels that may exceed it. With percentage 0, as
// for 209, a single differing pixel rules a place out.
struct Anchor {
  int number;
  Screen screen;
  int tolerance;
  int percentage;
};

// The anchors in the order the reader tries them, with its tolerances.
const Anchor kAnchors[] = {
    {214, Screen::Ready, 20, 5}, {209, Screen::Score, 35, 0}, {206, Screen::Won, 35, 10},
    {204, Screen::Welcome, 45, 10}, {157, Screen::Table, 45, 10},
};

// Tries each anchor on every page, whatever its screen. On its own screen the single match must
// also lie at the centre that the layout states, because the button rectangles further down are
// measured from that point.
TEST(TemplateUniqueness, EachAnchorMatchesOncePerOwnScreenAndNowhereElse) {
  const auto pages = variants();
  for (const Anchor& a : kAnchors) {
    const platform::PixelView templ = loadTemplate(a.number);
    for (const Variant& v : pages) {
      const auto matches = allMatches(draw(v.scene), templ, a.tolerance, a.percentage);
      if (v.scene.screen == a.screen) {
        // This must be an ASSERT: the lines below read matches[0], which does not exist when
        // nothing matched.
        ASSERT_EQ(matches.size(), 1u) << "anchor " << a.number << " on " << v.name;
        const Point want = sim::anchorCentre(a.screen);
        EXPECT_EQ(matches[0].x, want.x) << a.number;
        EXPECT_EQ(matches[0].y, want.y) << a.number;
      } else {
        EXPECT_TRUE(matches.empty()) << "anchor " << a.number << " matches on " << v.name;
      }
    }
  }
}

TEST(TemplateUniqueness, AnchorsLieInTheQuartersTheReaderSearches) {
  // A window no larger than the page plus a frame: top-left quarter for all but
  // the ready screen's anchor, which sits in the bottom-left quarter.
  for (const Anchor& a : kAnchors) {
    const Point c = sim::anchorCentre(a.screen);
    // With a page 848 wide the middle is at 424, so the centre may be at x = 415 at most for 9
    // more pixels to fit in the left half.
    EXPECT_LE(c.x + 9, sim::kPageWidth / 2) << a.number;
    if (a.screen == Screen::Ready)
      EXPECT_GE(c.y - 9, sim::kPageHeight / 2 + 40) << a.number;  // room for a title bar or toolbar
    else
      EXPECT_LE(c.y + 9, sim::kPageHeight / 2) << a.number;
  }
}

// The icon is looked for on every page with one pair of limits, tolerance 45 and 15 percent. Its
// place must be the same on all screens that show it, and the interstitial must not contain
// anything that resembles it.
TEST(TemplateUniqueness, HomeIconOnEveryScreenButTheInterstitial) {
  const platform::PixelView templ = loadTemplate(988);
  for (const Variant& v : variants()) {
    const auto matches = allMatches(draw(v.scene), templ, 45, 15);
    if (v.scene.screen == Screen::Interstitial) {
      EXPECT_TRUE(matches.empty()) << v.name;
      continue;
    }
    ASSERT_EQ(matches.size(), 1u) << v.name;
    EXPECT_EQ(matches[0].x, sim::kHomeIconCentre.x);
    EXPECT_EQ(matches[0].y, sim::kHomeIconCentre.y);
  }
  // Inside the right-edge band (w - 60 .. w) even when a window frame of up to 8
  // pixels widens the window on the right.
  EXPECT_GE(sim::kHomeIconCentre.x - 11, sim::kPageWidth + 8 - 60);
}

// What the reader needs to find one button. The first template is the plain look and the second,
// where there is one, the highlighted look; the button test picks between them by index.
struct ButtonCheck {
  std::vector<int> templates;  // in the reader's order
  Button button;
  Screen screen;
  int tolerance;
  int percentage;
  Rect searched;  // the element rectangle the reader searches, in page pixels
};

// Turns offsets from an anchor's centre into page coordinates. Right and bottom belong to the
// rectangle, as the loops and corner checks below assume.
Rect rel(Point o, int l, int t, int r, int b) { return sim::makeRect(o.x + l, o.y + t, o.x + r, o.y + b); }

// Rectangles are measured from the anchor of the button's screen. Those of the interstitial use
// the home icon's position instead, even though the icon is not drawn there. Moving an anchor in
// the layout therefore moves all rectangles that hang from it.
std::vector<ButtonCheck> buttonChecks() {
  const Point table = sim::anchorCentre(Screen::Table), score = sim::anchorCentre(Screen::Score);
  const Point won = sim::anchorCentre(Screen::Won), welcome = sim::anchorCentre(Screen::Welcome);
  const Point ready = sim::anchorCentre(Screen::Ready), home = sim::kHomeIconCentre;
  return {
      {{195, 196}, Button::TablePopupOk, Screen::Table, 25, 0, rel(table, 212, 137, 307, 158)},
      {{197, 198}, Button::TableNewGame, Screen::Table, 55, 10, rel(table, -135, 433, -43, 470)},
      {{210, 211}, Button::ReadyDeal, Screen::Ready, 55, 10, rel(ready, 22, -72, 164, -22)},
      {{210, 211}, Button::ScorePlayAgain, Screen::Score, 55, 10, rel(score, 114, 261, 249, 307)},
      {{212, 213}, Button::ScoreBonus, Screen::Score, 55, 10, rel(score, 187, 269, 325, 318)},
      {{207, 208}, Button::WonContinue, Screen::Won, 55, 10, rel(won, 131, 237, 265, 281)},
      {{205}, Button::WelcomeIcon, Screen::Welcome, 35, 10, rel(welcome, 66, 96, 166, 191)},
      {{987, 986}, Button::InterContinue, Screen::Interstitial, 55, 20, rel(home, -553, 290, -235, 511)},
      {{991, 992}, Button::InterContinueGame, Screen::Interstitial, 55, 20, rel(home, -609, -60, -183, 183)},
      {{989, 990}, Button::InterBackToGame, Screen::Interstitial, 55, 20, rel(home, -609, -60, -183, 183)},
  };
}

// Tells whether a page really contains the button, for the buttons that depend on a scene flag.
// The default answer does not look at the screen, so the caller must compare the screens first.
bool shows(const Scene& s, Button b) {
  switch (b) {
    case Button::TablePopupOk: return s.screen == Screen::Table && s.popupShown;
    case Button::ScoreBonus: return s.screen == Screen::Score && s.bonusShown;
    case Button::InterContinueGame: return s.screen == Screen::Interstitial && !s.backToGame;
    case Button::InterBackToGame: return s.screen == Screen::Interstitial && s.backToGame;
    default: return true;
  }
}

// For each button this takes the pages that show it, requires one match for the look that is
// drawn, and then runs the reader's own matcher on the cropped rectangle. Both searches must agree
// on the place, which ties the simple counting search to the production code.
TEST(TemplateUniqueness, EachButtonLookMatchesOnceInsideItsElementRectangle) {
  const auto pages = variants();
  for (const ButtonCheck& b : buttonChecks()) {
    int seen = 0;
    for (const Variant& v : pages) {
      if (v.scene.screen != b.screen || !shows(v.scene, b.button)) continue;
      const platform::PixelView page = draw(v.scene);
      const int look = v.scene.highlighted == b.button ? 1 : 0;
      // The clamp serves a button with a single template: for the welcome icon the highlighted
      // look gives index 1, which becomes 0, so the same template has to match both looks.
      const int own = b.templates[std::min<int>(look, int(b.templates.size()) - 1)];
      for (int number : b.templates) {
        const platform::PixelView templ = loadTemplate(number);
        const auto matches = allMatches(page, templ, b.tolerance, b.percentage);
        // The template of the other look may match too, since the tolerance can bridge the two
        // looks, but it must not match in a second place.
        EXPECT_LE(matches.size(), 1u) << "template " << number << " on " << v.name;
        if (number != own) continue;
        ASSERT_EQ(matches.size(), 1u) << "template " << number << " on " << v.name;
        ++seen;
        // Undoes the centring done by the search. A template 21 wide with its match at x = 110
        // starts at 110 - 10 = 100 and ends at 100 + 21 - 1 = 120, the last pixel it covers.
        const Rect at = sim::makeRect(matches[0].x - templ.width() / 2, matches[0].y - templ.height() / 2,
                                      matches[0].x - templ.width() / 2 + templ.width() - 1,
                                      matches[0].y - templ.height() / 2 + templ.height() - 1);
        EXPECT_TRUE(b.searched.contains({at.left, at.top}) && b.searched.contains({at.right, at.bottom}))
            << "template " << number << " outside its element rectangle on " << v.name;
        // The production matcher finds it at the same place within the rectangle.
        screen::Point found{-1, -1};
        const platform::PixelView region = page.crop(b.searched.left, b.searched.top, b.searched.right, b.searched.bottom);
        // The tolerance is a global that the matcher reads, not an argument, so it has to be set
        // before the call.
        screen::colourTolerance = b.tolerance;
        const bool ok = b.percentage ? screen::matchTemplateTolerant(region, templ, found, b.percentage)
                                     : screen::matchTemplate(region, templ, found);
        // Reset before the ASSERT, which leaves the test when it fails and would otherwise carry
        // this tolerance into later tests.
        screen::colourTolerance = 0;
        ASSERT_TRUE(ok) << number << " on " << v.name;
        // The matcher reports a place within the crop, so the rectangle's corner is added to get
        // back to page coordinates.
        EXPECT_EQ(found.x + b.searched.left, matches[0].x);
        EXPECT_EQ(found.y + b.searched.top, matches[0].y);
      }
    }
    EXPECT_GE(seen, 2) << "both looks of button " << int(b.button) << " were checked";
  }
}

// Every point the reader may click for an element presses that element.
TEST(TemplateUniqueness, ClicksAnywhereInAnElementRectanglePressItsButton) {
  for (const ButtonCheck& b : buttonChecks()) {
    if (b.screen == Screen::Interstitial) continue;  // moved onto the match first; below
    const Rect r = b.searched;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) {
        // Each flag is set just for the button that needs it. A shown bonus would take clicks in
        // the area it shares with Play Again, and a shown pop-up would block New Game.
        const bool popup = b.button == Button::TablePopupOk;
        const bool bonus = b.button == Button::ScoreBonus;
        ASSERT_EQ(sim::hitButton(b.screen, {x, y}, bonus, popup, false), b.button)
            << "button " << int(b.button) << " at " << x << "," << y;
      }
  }
  // Interstitial: the rectangles the reader builds around each match.
  struct Moved {
    Button button;
    int number;
    int l, t, r, b;
  } moved[] = {{Button::InterContinue, 987, -70, -15, 70, 15},
               {Button::InterContinueGame, 991, -90, -15, 50, 15},
               {Button::InterBackToGame, 989, -70, -15, 70, 15}};
  for (const Moved& m : moved) {
    Scene s = screenScene(Screen::Interstitial);
    // Selects the layout that contains the button; the plain continue button is tested in the
    // layout without the back button.
    s.backToGame = m.button == Button::InterBackToGame;
    const auto matches = allMatches(draw(s), loadTemplate(m.number), 55, 20);
    ASSERT_EQ(matches.size(), 1u);
    for (int y = matches[0].y + m.t; y <= matches[0].y + m.b; ++y)
      for (int x = matches[0].x + m.l; x <= matches[0].x + m.r; ++x)
        ASSERT_EQ(sim::hitButton(Screen::Interstitial, {x, y}, false, false, s.backToGame), m.button) << x << "," << y;
  }
}

TEST(TemplateUniqueness, PlayAgainStillReactsWhereTheBonusWasOnceItIsGone) {
  const Rect bonus = sim::buttonRect(Button::ScoreBonus);
  const Rect again = sim::buttonRect(Button::ScorePlayAgain);
  // The larger left and the larger top give the top-left corner of the overlap: lefts 10 and 30
  // with tops 5 and 8 give (30, 8). The next line confirms that the two rectangles do overlap
  // there.
  const Point shared{std::max(bonus.left, again.left), std::max(bonus.top, again.top)};
  ASSERT_TRUE(bonus.contains(shared) && again.contains(shared));
  EXPECT_EQ(sim::hitButton(Screen::Score, shared, true, false, false), Button::ScoreBonus);
  EXPECT_EQ(sim::hitButton(Screen::Score, shared, false, false, false), Button::ScorePlayAgain);
  // The pop-up blocks New Game.
  EXPECT_EQ(sim::hitButton(Screen::Table, sim::buttonRect(Button::TableNewGame).centre(), false, true, false), Button::None);
}

}  // namespace
