#pragma once
// KPatience's FreeCell as a table profile: its window class, its table found from the
// felt at any window size, its cards read against the user's deck learnt at the size
// on screen, moves made as the game takes them (a drag, or a double click for a card
// going home) and new deals started with its own keys.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gamescreen/TableProfile.h"
#include "tables/kpat/CardTemplates.h"
#include "tables/kpat/TableLayout.h"

namespace kpat {

// Fills the templates with the user's deck at the card size the picture of a table
// (its piles as found) shows; false, with why, when the deck cannot be learnt.
using DeckLearner = std::function<bool(const platform::PixelView& picture, const TableLayout& layout,
                                       CardTemplates& templates, std::string& why)>;

class KPatProfile : public gamescreen::TableProfile {
 public:
  explicit KPatProfile(DeckLearner learner);

  std::string gameName() const override { return "KPatience"; }
  bool takesWindowClass(const std::string& windowClass) const override;
  // KPatience's title starts with the game's name and the deal: "Klondike - 1910230783".
  std::string otherGameShown(const std::string& windowTitle) const override;
  // The title names the deal on the table: the read names covered aces by it where
  // the deck's faces do not tell them apart.
  void noteWindowTitle(const std::string& windowTitle) override;
  std::optional<gamescreen::Rect> locateTable(const platform::PixelView& window, std::string& why) override;
  gamescreen::TableReading readTable(const platform::PixelView& window) override;
  bool playMove(platform::Desktop& desktop, platform::WindowId window, gamescreen::Point from,
                gamescreen::Point to) override;
  bool startNextGame(platform::Desktop& desktop, platform::WindowId window, bool abandon) override;

 private:
  bool Learn(const platform::PixelView& window, const TableLayout& layout, std::string& why);
  bool ShowsWonTable(const platform::PixelView& window) const;
  gamescreen::TableReading WonReading() const;
  int CardHeight(int cardWidth) const;

  DeckLearner learner_;
  CardTemplates templates_;
  std::optional<TableLayout> layout_;
  gamescreen::Rect tableRect_{};  // of layout_
  // Reads in a row that failed with templates of the right size: the user may have
  // chosen another deck, which is then learnt again now and then.
  int unsureReads_ = 0;
  // Cards on the foundations at the last confident read: a game ends with the last
  // cards flying home and the table cleared under the game's own message.
  int cardsHome_ = 0;
  int wonReads_ = 0;  // reads in a row that showed the won game's cleared table
  std::optional<std::uint32_t> dealNumber_;  // as the title last named it
};

}  // namespace kpat
