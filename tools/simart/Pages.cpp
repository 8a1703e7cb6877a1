/*
 * Composes the full page pictures and the small patches that show a button, the home icon or the
 * pop-up in place. Each page is painted from back to front: backdrop, panels, marks and texts,
 * then its button. drawPageArt keeps the finished canvases, because a button patch is cut from a
 * copy of the page it belongs to and so brings the right background with it. Content that changes
 * during play, such as dealt cards and counter values, is not painted here; only its slots, boxes
 * and labels are. Positions shared with other code come from sim and sim::art, while decoration
 * uses fixed page coordinates.
 */
#include "tools/simart/Pages.h"

#include <cmath>

#include "sim/render/ArtLayout.h"
#include "tools/simart/Parts.h"

namespace simart {

using sim::Button;
using sim::Rect;
using sim::Screen;
namespace a = sim::art;

namespace {

// The right and bottom bounds are inclusive here, unlike the box of Canvas::fill, and pixels are
// replaced rather than blended.
void fillBox(Canvas& c, int l, int t, int r, int b, const Paint& p) {
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) c.set(x, y, p(x + 0.5, y + 0.5));
}

void slotOutline(Canvas& c, Rect r) {
  // Rect holds its last column and row, hence the + 1 to reach the outer edge. The darker fill
  // that follows is inset by 1.5 pixels on each side, which leaves a light outline of that width.
  c.fill(roundedRect(r.left, r.top, r.right + 1, r.bottom + 1, 5), solid(rgb(84, 170, 114)), r.left - 1, r.top - 1,
         r.right + 2, r.bottom + 2);
  c.fill(roundedRect(r.left + 1.5, r.top + 1.5, r.right - 0.5, r.bottom - 0.5, 4), solid(rgb(30, 114, 66)), r.left, r.top,
         r.right + 1, r.bottom + 1);
}

void woodPanel(Canvas& c, int l, int t, int r, int b) {
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) {
      // The inner sine shifts the phase with y, so the vertical stripes waver instead of running
      // straight. grain lies between 0 and 1 and darkens the wood by at most 35 percent. The base
      // colour depends on the height of the canvas, not of the panel.
      const double grain = 0.5 + 0.5 * std::sin(x * 0.9 + std::sin(y * 0.045 + x * 0.3) * 2.2);
      c.set(x, y, mix(mix(rgb(112, 70, 40), rgb(84, 50, 28), double(y) / c.height()), rgb(70, 40, 22), grain * 0.35));
    }
}

void rail(Canvas& c, int l, int t, int r, int b, bool vertical) {
  fillBox(c, l, t, r, b, solid(rgb(128, 82, 42)));
  // Walks along the rail's length and sets four edge lines per step: dark outer lines, a highlight
  // inside the left or top one and a shade inside the opposite one. The rail must be at least four
  // pixels thick, or these lines overwrite each other.
  for (int i = 0; vertical ? i <= b - t : i <= r - l; ++i) {
    if (vertical) {
      c.set(l, t + i, rgb(66, 40, 18)), c.set(r, t + i, rgb(66, 40, 18));
      c.set(l + 1, t + i, rgb(184, 132, 76)), c.set(r - 1, t + i, rgb(96, 60, 28));
    } else {
      c.set(l + i, t, rgb(66, 40, 18)), c.set(l + i, b, rgb(66, 40, 18));
      c.set(l + i, t + 1, rgb(184, 132, 76)), c.set(l + i, b - 1, rgb(96, 60, 28));
    }
  }
}

void numberBox(Canvas& c, sim::Point top) {
  // The box is 105 pixels wide and 24 high, placed around a point near its top middle. For x 83 it
  // covers columns 31 to 135, inside the wood panel that ends at column 165.
  c.fill(roundedRect(top.x - 52, top.y - 4, top.x + 53, top.y + 20, 5), solid(rgb(52, 30, 16)), top.x - 54, top.y - 6,
         top.x + 55, top.y + 22);
}

// A row of small face-up cards, each overlapping the one before.
void cardRow(Canvas& c, const Fonts& fonts, double x, double y, const std::u32string& ranks, const std::u32string& suits) {
  // Both strings are read with the same index, so suits must be at least as long as ranks. A rank
  // is one character, so a ten cannot be written.
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    // A step of 34 under a card width of 60 leaves the left 34 pixels of a covered card visible,
    // enough for its corner rank and suit. Every second card sits 6 pixels lower.
    const double l = x + i * 34, t = y + (i % 2 ? 6 : 0);
    const bool red = suits[i] == U'\u2665' || suits[i] == U'\u2666';
    const Rgb ink = red ? rgb(162, 0, 5) : rgb(46, 46, 51);
    // The shadow comes first, then the grey card and the white one inset by a pixel, which leaves
    // a grey border. The boxes are wider than the shapes because l and t are truncated to whole
    // pixels.
    c.fill(roundedRect(l + 3, t + 4, l + 63, t + 88, 5), solid(rgb(0, 0, 0)), int(l), int(t), int(l) + 66, int(t) + 92, 0.18);
    c.fill(roundedRect(l, t, l + 60, t + 84, 5), solid(rgb(168, 168, 174)), int(l) - 1, int(t) - 1, int(l) + 62, int(t) + 86);
    c.fill(roundedRect(l + 1, t + 1, l + 59, t + 83, 4), solid(rgb(255, 255, 255)), int(l), int(t), int(l) + 61, int(t) + 85);
    drawTextAt(c, fonts, Fonts::Face::SansBold, 15, std::u32string(1, ranks[i]), l + 6, t + 17, ink);
    drawTextAt(c, fonts, Fonts::Face::Symbols, 14, std::u32string(1, suits[i]), l + 6, t + 33, ink);
    drawTextCentred(c, fonts, Fonts::Face::Symbols, 30, std::u32string(1, suits[i]), l + 38, t + 62,
                    red ? rgb(243, 196, 196) : rgb(208, 208, 215));
  }
}

Canvas tablePage(const Fonts& fonts) {
  Canvas c(sim::kPageWidth, sim::kPageHeight);
  drawFeltBackdrop(c);
  drawSiteStrip(c);
  woodPanel(c, 0, 0, 165, 599);
  // Replaces the last two columns of the wood panel with a light and a dark line, so this has to
  // follow woodPanel.
  for (int y = 0; y < 600; ++y) c.set(165, y, rgb(46, 26, 12)), c.set(164, y, rgb(150, 104, 60));
  drawTextCentred(c, fonts, Fonts::Face::SansBold, 27, U"FreeCell", 83, 62, rgb(248, 228, 182));
  drawTextCentred(c, fonts, Fonts::Face::Sans, 16, U"\u2660 \u2665 \u2663 \u2666", 83, 92, rgb(232, 200, 140));
  drawTextCentred(c, fonts, Fonts::Face::SansBold, 12, U"DEAL", 83, a::kTableDealNumber.y - 12, rgb(226, 200, 150), 1.5);
  // The box stays empty on this page; only its heading is part of the picture.
  numberBox(c, a::kTableDealNumber);
  drawTextCentred(c, fonts, Fonts::Face::SansBold, 12, U"MOVES", 83, a::kTableMoves.y - 12, rgb(226, 200, 150), 1.5);
  numberBox(c, a::kTableMoves);
  // The rails stop short of each other: the upright one begins at row 130 and the level one at
  // column 190, leaving the corner between them clear.
  rail(c, 173, 130, 187, 599, true);
  rail(c, 190, 113, 817, 119, false);
  drawTableCorner(c, sim::kOriginX, sim::kOriginY);
  const char32_t suits[4] = {U'\u2660', U'\u2665', U'\u2663', U'\u2666'};
  for (int k = 0; k < sim::kCells; ++k) {
    slotOutline(c, sim::freeCellRect(k));
    const Rect f = sim::foundationRect(k);
    slotOutline(c, f);
    drawTextCentred(c, fonts, Fonts::Face::Symbols, 34, std::u32string(1, suits[k]), (f.left + f.right + 1) / 2.0,
                    f.top + 60, rgb(64, 150, 98));
  }
  // Only the first card place of a column gets an outline.
  for (int col = 0; col < sim::kColumns; ++col) slotOutline(c, sim::columnCardRect(col, 0));
  drawButton(c, fonts, Button::TableNewGame, 0);
  return c;
}

Canvas framedPage(const Fonts& fonts, Screen screen) {
  Canvas c(sim::kPageWidth, sim::kPageHeight);
  drawFeltBackdrop(c);
  drawSiteStrip(c);
  // Panel corner and corner mark both follow the anchor centre, so they move together if it
  // changes. The opposite panel corner and the texts are fixed and would have to be adjusted by
  // hand.
  const sim::Point an = sim::anchorCentre(screen);
  switch (screen) {
    case Screen::Welcome: {
      drawPanel(c, sim::makeRect(an.x - 9, an.y - 9, 706, 470), 14, rgb(40, 150, 146), rgb(14, 70, 68), rgb(250, 244, 228));
      drawWelcomeCorner(c, an.x, an.y);
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 28, U"Welcome to FreeCell", 424, 152, rgb(24, 92, 90));
      drawTextAt(c, fonts, Fonts::Face::Sans, 16, U"Click ENTER ROOM to take a seat", 352, 226, rgb(70, 70, 80));
      drawTextAt(c, fonts, Fonts::Face::Sans, 16, U"at the FreeCell table.", 352, 250, rgb(70, 70, 80));
      drawTextCentred(c, fonts, Fonts::Face::Symbols, 40, U"\u2660  \u2665  \u2663  \u2666", 424, 400, rgb(200, 196, 184));
      drawButton(c, fonts, Button::WelcomeIcon, 0);
      break;
    }
    case Screen::Ready: {
      // Here the anchor sits at the lower left, so it sets the panel's bottom edge, while the
      // other framed pages use it for the top edge. The corner mark is drawn after the panel,
      // which would otherwise cover it.
      drawPanel(c, sim::makeRect(an.x - 9, 80, 736, an.y + 9), 14, rgb(214, 192, 146), rgb(150, 118, 70), rgb(252, 248, 238));
      drawReadyCorner(c, an.x, an.y);
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 28, U"Your table is ready", 424, 160, rgb(96, 62, 30));
      drawTextCentred(c, fonts, Fonts::Face::Sans, 16, U"Press DEAL to shuffle and deal the cards.", 424, 204, rgb(100, 84, 62));
      // Five overlapping card backs, drawn left to right so that each lies on the one before.
      // Their left edges run from 430 to 566, and odd ones are raised by 8 pixels.
      for (int i = 0; i < 5; ++i) {
        const double x = 430 + i * 34, y = 270 - (i % 2) * 8;
        c.fill(roundedRect(x, y, x + 60, y + 84, 5), solid(rgb(168, 168, 174)), int(x) - 1, int(y) - 1, int(x) + 62, int(y) + 86);
        c.fill(roundedRect(x + 1, y + 1, x + 59, y + 83, 4), solid(rgb(255, 255, 255)), int(x), int(y), int(x) + 61, int(y) + 85);
        c.fill(roundedRect(x + 4, y + 4, x + 56, y + 80, 3), solid(rgb(59, 206, 192)), int(x), int(y), int(x) + 61, int(y) + 85);
      }
      drawButton(c, fonts, Button::ReadyDeal, 0);
      break;
    }
    case Screen::Won: {
      drawPanel(c, sim::makeRect(an.x - 9, an.y - 9, 706, 470), 14, rgb(150, 56, 40), rgb(60, 20, 12), rgb(252, 244, 228));
      drawWonCorner(c, an.x, an.y);
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 38, U"You won!", 424, 178, rgb(176, 30, 28));
      drawTextCentred(c, fonts, Fonts::Face::Sans, 16, U"Well played \u2014 every card is home.", 424, 222, rgb(90, 60, 40));
      drawTextCentred(c, fonts, Fonts::Face::Symbols, 30, U"\u2605 \u2605 \u2605", 424, 122, rgb(232, 180, 50));
      cardRow(c, fonts, 470, 280, U"KKKK", U"\u2660\u2665\u2663\u2666");
      drawButton(c, fonts, Button::WonContinue, 0);
      break;
    }
    case Screen::Score: {
      drawPanel(c, sim::makeRect(an.x - 9, an.y - 9, 706, 470), 14, rgb(88, 54, 28), rgb(30, 16, 6), rgb(250, 242, 224));
      drawScoreCorner(c, an.x, an.y);
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 28, U"Game Over", 424, 160, rgb(80, 48, 24));
      // The labels take their height from the places of the counters, so that text and number stay
      // on one line when a counter is moved.
      drawTextAt(c, fonts, Fonts::Face::Sans, 17, U"Games won", 300, a::kScoreWon.y + 14, rgb(90, 60, 30));
      drawTextAt(c, fonts, Fonts::Face::Sans, 17, U"Games played", 300, a::kScorePlayed.y + 14, rgb(90, 60, 30));
      // A separating line two pixels high, placed relative to the upper counter.
      for (int y = a::kScoreWon.y + 28; y <= a::kScoreWon.y + 29; ++y)
        for (int x = 300; x <= 600; ++x) c.set(x, y, rgb(222, 204, 170));
      drawButton(c, fonts, Button::ScorePlayAgain, 0);
      break;
    }
    // Other screens would keep just the felt and the strip; pageCanvas sends the table and the
    // site pages elsewhere.
    default: break;
  }
  return c;
}

Canvas sitePage(const Fonts& fonts, Screen screen) {
  Canvas c(sim::kPageWidth, sim::kPageHeight);
  if (screen == Screen::Interstitial) {
    drawSitePage(c, fonts, U"Your game will continue shortly");
    drawTextCentred(c, fonts, Fonts::Face::SansBold, 20, U"Thanks for playing!", 430, 110, rgb(30, 44, 90));
    drawTextCentred(c, fonts, Fonts::Face::Sans, 15, U"Your game is kept for you while you take a look.", 430, 140,
                    rgb(80, 90, 110));
    // Two fills make a framed box: the second is inset by 2 pixels, and its gradient spans exactly
    // its own rows, 246 to 428.
    c.fill(roundedRect(240, 244, 620, 430, 6), solid(rgb(210, 216, 228)), 238, 242, 622, 432);
    c.fill(roundedRect(242, 246, 618, 428, 5), verticalGradient(246, 428, rgb(252, 252, 255), rgb(228, 234, 246)), 238, 242, 622, 432);
    drawTextCentred(c, fonts, Fonts::Face::Sans, 12, U"ADVERTISEMENT", 430, 266, rgb(150, 156, 170), 1.0);
    drawTextCentred(c, fonts, Fonts::Face::SansBold, 24, U"Play more games", 430, 336, rgb(60, 90, 160));
    drawTextCentred(c, fonts, Fonts::Face::Sans, 15, U"new rooms open every day", 430, 366, rgb(90, 100, 130));
    drawButton(c, fonts, Button::InterContinue, 0);
  } else {
    // Any screen other than the interstitial is drawn as the lobby.
    drawSitePage(c, fonts, U"Lobby");
    drawTextCentred(c, fonts, Fonts::Face::SansBold, 22, U"Choose a game", 424, 150, rgb(30, 44, 90));
    for (int i = 0; i < 2; ++i) {
      // The two tiles cover columns 50 to 249 and 570 to 769, leaving the middle of the page free
      // between them.
      const int l = i ? 570 : 50;
      c.fill(roundedRect(l, 230, l + 200, 410, 10), solid(rgb(190, 198, 214)), l - 1, 229, l + 202, 412);
      c.fill(roundedRect(l + 3, 233, l + 197, 407, 8), solid(rgb(214, 222, 236)), l - 1, 229, l + 202, 412);
      drawTextCentred(c, fonts, Fonts::Face::SansBold, 16, i ? U"Coming soon" : U"More games", l + 100, 326, rgb(120, 130, 150));
    }
    drawButton(c, fonts, Button::LobbyPlay, 0);
  }
  return c;
}

Canvas pageCanvas(const Fonts& fonts, Screen s) {
  switch (s) {
    case Screen::Table: return tablePage(fonts);
    case Screen::Interstitial:
    case Screen::Lobby: return sitePage(fonts, s);
    default: return framedPage(fonts, s);
  }
}

// Tells which page lies behind a button. The default takes the three interstitial buttons, so a
// button added for another page needs its own case, or its patch gets the wrong background.
Screen screenOf(Button b) {
  switch (b) {
    case Button::WelcomeIcon: return Screen::Welcome;
    case Button::ReadyDeal: return Screen::Ready;
    case Button::TableNewGame:
    case Button::TablePopupOk: return Screen::Table;
    case Button::WonContinue: return Screen::Won;
    case Button::ScorePlayAgain:
    case Button::ScoreBonus: return Screen::Score;
    case Button::LobbyPlay: return Screen::Lobby;
    default: return Screen::Interstitial;
  }
}

}  // namespace

void drawPageArt(const Fonts& fonts, std::map<std::string, platform::PixelView>& out) {
  const Screen screens[] = {Screen::Welcome, Screen::Ready, Screen::Table, Screen::Won,
                            Screen::Score, Screen::Interstitial, Screen::Lobby};
  std::map<Screen, Canvas> pages;
  // The pictures are stored before any patch work, so they show neither the home icon nor the
  // buttons that exist only as patches, such as ScoreBonus. The list must contain every screen
  // that screenOf returns for the buttons below, because pages.at throws for a missing one.
  for (Screen s : screens) {
    pages.emplace(s, pageCanvas(fonts, s));
    out[a::pageName(s)] = pages.at(s).toView();
  }

  const Button buttons[] = {Button::WelcomeIcon, Button::ReadyDeal, Button::TableNewGame, Button::WonContinue,
                            Button::ScorePlayAgain, Button::ScoreBonus, Button::InterContinue,
                            Button::InterContinueGame, Button::InterBackToGame, Button::LobbyPlay};
  for (Button b : buttons)
    for (int look = 0; look < 2; ++look) {
      // A fresh copy for each look keeps one patch from showing through in the next and leaves the
      // stored page unchanged.
      Canvas c = pages.at(screenOf(b));
      drawButton(c, fonts, b, look);
      const Rect r = a::buttonPatchRect(b);
      out[a::buttonPatchName(b, look)] = c.cut(r.left, r.top, r.width(), r.height()).toView();
    }

  // The icon is drawn on a copy of the table page, so its patch carries that background.
  Canvas home = pages.at(Screen::Table);
  drawHomeIcon(home, sim::kHomeIconCentre.x, sim::kHomeIconCentre.y);
  out[a::kHome] = home.cut(a::kHomePatch.left, a::kHomePatch.top, a::kHomePatch.width(), a::kHomePatch.height()).toView();

  // The pop-up: panel colour and outline mask; its OK button in both looks, cut from it.
  const Rect p = a::kPopupRect;
  Canvas popup(p.width(), p.height());
  drawPopupPanel(popup, fonts);
  Canvas mask(p.width(), p.height());
  // The picture of the pop-up is a plain rectangle; this mask is white inside the rounded outline
  // and black in the corners, with grey steps along the curve.
  mask.fill(roundedRect(0, 0, p.width(), p.height(), 8), solid(rgb(255, 255, 255)), 0, 0, p.width(), p.height());
  out[a::kPopupMask] = mask.toView();
  const Rect ok = sim::buttonRect(Button::TablePopupOk);
  for (int look = 0; look < 2; ++look) {
    // The button is placed in page coordinates, while the panel was drawn from its own corner at
    // 0, 0. Pasting the panel into a page-sized canvas brings both into one system; the black
    // around it is cut away again.
    Canvas full(sim::kPageWidth, sim::kPageHeight);
    full.paste(popup, p.left, p.top);
    drawButton(full, fonts, Button::TablePopupOk, look);
    // The stored pop-up already includes its button in look 0, so the patches are needed only to
    // change the look.
    if (look == 0) out[a::kPopup] = full.cut(p.left, p.top, p.width(), p.height()).toView();
    out[a::buttonPatchName(Button::TablePopupOk, look)] = full.cut(ok.left, ok.top, ok.width(), ok.height()).toView();
  }
}

}  // namespace simart
