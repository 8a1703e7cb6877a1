#include "tables/aisleriot/AisleriotProfile.h"

#include <algorithm>
#include <utility>

#include "input/Drag.h"
#include "input/Keys.h"
#include "input/Mouse.h"
#include "tables/aisleriot/TableReader.h"
#include "tables/kpat/SolverBoard.h"

namespace aisleriot {

namespace {

constexpr const char* kWindowClass = "sol";
// The game takes the second click of "Click to Move" once it has marked the card.
constexpr std::uint32_t kBetweenClicksMs = 150;
// The end-of-game dialog closes within this time of its Escape.
constexpr std::uint32_t kDialogCloseMs = 2000;
// A won game's message shows within this time of the table showing the win.
constexpr std::uint32_t kMessageShowsMs = 1500;

// The won table whose columns the game's message hides.
gamescreen::TableReading wonReading(const TableLayout& layout) {
  gamescreen::TableReading out;
  out.ok = true;
  out.won = true;
  out.board = kpat::wonBoard(layout.piles, layout.cardHeight);
  return out;
}

}  // namespace

AisleriotProfile::AisleriotProfile(FaceDrawer drawer, SettingsReader settings)
    : drawer_(std::move(drawer)), settings_(std::move(settings)) {}

bool AisleriotProfile::takesWindowClass(const std::string& windowClass) const {
  return windowClass == kWindowClass || windowClass == "Sol";
}

std::optional<gamescreen::Rect> AisleriotProfile::locateTable(const platform::PixelView& window, std::string& why) {
  std::optional<TableLayout> found = findTableLayout(window, &why);
  if (!found) {
    // The won game's message hides the columns; the top row still shows the kings.
    if (layout_ && showsKingsHome(window, *layout_, faces_)) found = layout_;
    if (!found) return std::nullopt;
  }
  layout_ = std::move(found);
  const kpat::TableLayout& l = layout_->piles;
  const int margin = l.cardWidth / 4;
  gamescreen::Rect r;
  r.left = std::max(0, l.freeCells[0].left - margin);
  r.top = std::max(0, l.freeCells[0].top - margin);
  r.right = std::min(window.width() - 1, l.foundations[3].left + l.cardWidth + margin);
  // The small table keeps the proportions of the display it is shown in.
  r.bottom = std::min(window.height() - 1, r.top + (r.right - r.left) * 4 / 5);
  return r;
}

gamescreen::TableReading AisleriotProfile::readTable(const platform::PixelView& window) {
  gamescreen::TableReading out;
  const gamescreen::mainType* lastRead = lastBoard_ ? &*lastBoard_ : nullptr;
  TableRead read = aisleriot::readTable(window, faces_, lastRead);
  if (!read.ok && read.layout && (faces_.width() != read.layout->cardWidth || faces_.height() != read.cardHeight)) {
    std::string why;
    if (!drawer_ || !drawer_(read.layout->cardWidth, read.cardHeight, faces_, why)) {
      out.failure = "AisleRiot's cards could not be drawn (" + (drawer_ ? why : std::string("no card theme")) + ")";
      return out;
    }
    read = aisleriot::readTable(window, faces_, lastRead);
  }
  if (!read.ok) {
    // The won game's message covers part of the columns: the table is then found or
    // not, depending on where the message lies, but its top row shows the kings.
    const std::optional<TableLayout> seen =
        read.layout ? std::optional<TableLayout>(TableLayout{*read.layout, read.cardHeight}) : layout_;
    if (seen && showsKingsHome(window, *seen, faces_)) return wonReading(*seen);
    out.failure = read.failure;
    return out;
  }
  layout_ = TableLayout{*read.layout, read.cardHeight};
  lastBoard_ = read.board;
  out.ok = true;
  out.board = kpat::solverBoard(read.board, *read.layout, read.cardHeight);
  out.won = kpat::allHome(out.board);
  return out;
}

bool AisleriotProfile::playMove(platform::Desktop& desktop, platform::WindowId window, gamescreen::Point from,
                                gamescreen::Point to) {
  if (!layout_ || input::isMouseButtonDown(desktop)) return false;
  // The user's setting is read at every move: it may have changed in the game.
  const Settings settings = settings_ ? settings_() : Settings{};
  if (settings.clickToMove) {
    if (!input::clickInRect(desktop, window, from.x, from.y, from.x, from.y, input::kLeftButton, false, 0, 20, 20))
      return false;
    input::waitPumping(desktop, kBetweenClicksMs);
    if (input::clickInRect(desktop, window, to.x, to.y, to.x, to.y, input::kLeftButton, true, 30, 20, 20)) return true;
    // A card left chosen is chosen no more after a click on it again.
    input::clickInRect(desktop, window, from.x, from.y, from.x, from.y, input::kLeftButton, true, 30, 20, 20);
    return false;
  }
  // Every move is dragged, cards going home too: the game does not take the mouse
  // driver's quick double click as one.
  return input::dragInWindow(desktop, window, from.x, from.y, to.x, to.y);
}

bool AisleriotProfile::startNextGame(platform::Desktop& desktop, platform::WindowId window, bool abandon) {
  // The game deals anew on Ctrl+N without asking, finished or not. Its end-of-game
  // message is a dialog window of its own in front, which Escape closes; a won
  // game's comes a moment after the last card lands home, and a Ctrl+N before it
  // would leave it up over the next deal.
  const std::uint32_t start = desktop.tickCount();
  platform::WindowId front = desktop.foregroundWindow();
  while (!abandon && front == window && static_cast<std::uint32_t>(desktop.tickCount() - start) < kMessageShowsMs) {
    input::waitPumping(desktop, 50);
    front = desktop.foregroundWindow();
  }
  if (front != window && front != platform::kNoWindow && takesWindowClass(desktop.windowClass(front))) {
    if (!input::sendKeyChordToWindow(desktop, front, {platform::Key::Escape})) return false;
    const std::uint32_t closing = desktop.tickCount();
    while (desktop.foregroundWindow() != window &&
           static_cast<std::uint32_t>(desktop.tickCount() - closing) < kDialogCloseMs)
      input::waitPumping(desktop, 50);
  }
  return input::sendKeyChordToWindow(desktop, window, {platform::Key::Control, platform::Key::N});
}

}  // namespace aisleriot
