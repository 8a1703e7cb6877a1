/*
 * Turns page points into what lies under them, for the card table and for the buttons. Button
 * areas are mostly offsets from their screen's anchor centre, so moving an anchor moves its
 * buttons too. The button hit test tries only the buttons that the screen and its flags allow,
 * which settles the places where areas overlap. Nothing here keeps state.
 */
#include "sim/render/Layout.h"

namespace sim {

TableHit hitTable(Point p, const std::array<int, kColumns>& columnLengths) {
  for (int k = 0; k < kCells; ++k) {
    if (freeCellRect(k).contains(p)) return {TableHit::Kind::FreeCell, k, -1};
    if (foundationRect(k).contains(p)) return {TableHit::Kind::Foundation, k, -1};
  }
  for (int c = 0; c < kColumns; ++c) {
    const Rect first = columnCardRect(c, 0);
    // Columns are 72 wide at a pitch of 76, so a point in the 4-pixel gap, such as x 278 to 281
    // after column 0, belongs to none. Downwards a column reaches to the page's end.
    if (p.x < first.left || p.x > first.right || p.y < first.top || p.y >= kPageHeight) continue;
    const int length = columnLengths[c] < 0 ? 0 : columnLengths[c];
    // Later cards lie on top, so the last card containing the point is the one seen.
    for (int i = length - 1; i >= 0; --i) {
      // With three cards the tops are at y 122, 142 and 163. A point at y 150 misses card 2 and
      // gives slot 1, although card 0 contains it as well.
      if (columnCardRect(c, i).contains(p)) return {TableHit::Kind::Column, c, i};
    }
    return {TableHit::Kind::Column, c, -1};
  }
  return {};
}

Point anchorCentre(Screen screen) {
  switch (screen) {
    case Screen::Table: return {kOriginX, kOriginY};
    case Screen::Welcome:
    case Screen::Won:
    case Screen::Score: return {150, 90};
    case Screen::Ready: return {120, 460};
    case Screen::Interstitial:
    case Screen::Lobby: break;
  }
  return {-1, -1};
}

namespace {

// Rectangle relative to an anchor centre.
Rect around(Point a, int left, int top, int right, int bottom) {
  return makeRect(a.x + left, a.y + top, a.x + right, a.y + bottom);
}

}  // namespace

Rect buttonRect(Button button) {
  const Point table = anchorCentre(Screen::Table);
  const Point score = anchorCentre(Screen::Score);
  const Point won = anchorCentre(Screen::Won);
  const Point welcome = anchorCentre(Screen::Welcome);
  const Point ready = anchorCentre(Screen::Ready);
  switch (button) {
    case Button::WelcomeIcon: return around(welcome, 66, 96, 166, 191);
    case Button::ReadyDeal: return around(ready, 22, -72, 164, -22);
    case Button::TableNewGame: return around(table, -135, 433, -43, 470);
    case Button::TablePopupOk: return around(table, 212, 137, 307, 158);
    case Button::WonContinue: return around(won, 131, 237, 265, 281);
    case Button::ScorePlayAgain: return around(score, 114, 261, 249, 307);
    case Button::ScoreBonus: return around(score, 187, 269, 325, 318);
    case Button::InterContinue: return makeRect(337, 448, 536, 491);
    case Button::InterContinueGame: return makeRect(290, 178, 549, 221);
    case Button::InterBackToGame: return makeRect(325, 178, 544, 221);
    case Button::LobbyPlay: return makeRect(300, 230, 547, 409);
    case Button::None: break;
  }
  // The default rectangle has its right edge left of its left edge, so it contains no point.
  return {};
}

Button hitButton(Screen screen, Point p, bool bonusShown, bool popupShown, bool backToGame) {
  auto hit = [&](Button b) { return buttonRect(b).contains(p); };
  switch (screen) {
    case Screen::Welcome: return hit(Button::WelcomeIcon) ? Button::WelcomeIcon : Button::None;
    case Screen::Ready: return hit(Button::ReadyDeal) ? Button::ReadyDeal : Button::None;
    case Screen::Table:
      // While the pop-up shows, a click on New Game gives None.
      if (popupShown) return hit(Button::TablePopupOk) ? Button::TablePopupOk : Button::None;
      return hit(Button::TableNewGame) ? Button::TableNewGame : Button::None;
    case Screen::Won: return hit(Button::WonContinue) ? Button::WonContinue : Button::None;
    case Screen::Score:
      // The point (350, 370) lies in both score buttons; it goes to the bonus button when that is
      // shown, otherwise to play-again.
      if (bonusShown && hit(Button::ScoreBonus)) return Button::ScoreBonus;
      return hit(Button::ScorePlayAgain) ? Button::ScorePlayAgain : Button::None;
    case Screen::Interstitial: {
      if (hit(Button::InterContinue)) return Button::InterContinue;
      // The two areas share x 325 to 544 at the same height, so the flag must choose. At (300,
      // 200) only CONTINUE GAME can be hit.
      const Button second = backToGame ? Button::InterBackToGame : Button::InterContinueGame;
      return hit(second) ? second : Button::None;
    }
    case Screen::Lobby: return hit(Button::LobbyPlay) ? Button::LobbyPlay : Button::None;
  }
  return Button::None;
}

}  // namespace sim
