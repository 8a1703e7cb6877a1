/*
 * Maps screens and buttons to the names of their pictures, and buttons to the place where their
 * patch is drawn, through plain switches that keep no state.
 */
#include "sim/render/ArtLayout.h"

namespace sim::art {

const char* pageName(Screen screen) {
  switch (screen) {
    case Screen::Welcome: return "page_welcome";
    case Screen::Ready: return "page_ready";
    case Screen::Table: return "page_table";
    case Screen::Won: return "page_won";
    case Screen::Score: return "page_score";
    case Screen::Interstitial: return "page_interstitial";
    case Screen::Lobby: return "page_lobby";
  }
  return "page_table";
}

const char* buttonPatchName(Button button, int look) {
  // Any non-zero look, not just 1, picks the highlighted patch.
  const bool hi = look != 0;
  switch (button) {
    case Button::WelcomeIcon: return hi ? "btn_welcome_1" : "btn_welcome_0";
    case Button::ReadyDeal: return hi ? "btn_ready_1" : "btn_ready_0";
    case Button::TableNewGame: return hi ? "btn_newgame_1" : "btn_newgame_0";
    case Button::TablePopupOk: return hi ? "btn_ok_1" : "btn_ok_0";
    case Button::WonContinue: return hi ? "btn_won_1" : "btn_won_0";
    case Button::ScorePlayAgain: return hi ? "btn_again_1" : "btn_again_0";
    case Button::ScoreBonus: return hi ? "btn_bonus_1" : "btn_bonus_0";
    case Button::InterContinue: return hi ? "btn_continue_1" : "btn_continue_0";
    case Button::InterContinueGame: return hi ? "btn_continuegame_1" : "btn_continuegame_0";
    case Button::InterBackToGame: return hi ? "btn_backtogame_1" : "btn_backtogame_0";
    case Button::LobbyPlay: return hi ? "btn_lobby_1" : "btn_lobby_0";
    case Button::None: break;
  }
  return "";
}

// Three patches are smaller than the area that reacts to a click. The click areas of play-again (x
// 264 to 399) and bonus (x 337 to 475) overlap, while their patches end at 379 and start at 384,
// so neither is painted over the other.
Rect buttonPatchRect(Button button) {
  switch (button) {
    case Button::ReadyDeal: return makeRect(156, 391, 270, 434);
    case Button::ScorePlayAgain: return makeRect(265, 353, 379, 396);
    case Button::ScoreBonus: return makeRect(384, 364, 475, 404);
    default: return buttonRect(button);
  }
}

}  // namespace sim::art
