#pragma once
// xpat2's FreeCell as a table profile: its window classes, its table found from the
// piles' outlines, its cards read against faces learnt from the game's own deal of
// the known seed, moves made as the game takes them (a middle click on the card,
// then one on its target; the game plays nothing home by itself) and new deals
// started with its key N (Shift+N).

#include <optional>
#include <string>

#include "gamescreen/TableProfile.h"
#include "tables/kpat/TableLayout.h"
#include "tables/xpat2/FaceStrips.h"

namespace xpat2 {

class Xpat2Profile : public gamescreen::TableProfile {
 public:
  std::string gameName() const override { return "xpat2"; }
  bool takesWindowClass(const std::string& windowClass) const override;
  std::optional<gamescreen::Rect> locateTable(const platform::PixelView& window, std::string& why) override;
  // Until the faces are known, a table showing the known seed's deal teaches them;
  // any other table is not read, and the failure says how to show that deal.
  gamescreen::TableReading readTable(const platform::PixelView& window) override;
  bool playMove(platform::Desktop& desktop, platform::WindowId window, gamescreen::Point from,
                gamescreen::Point to) override;
  bool startNextGame(platform::Desktop& desktop, platform::WindowId window, bool abandon) override;

  // True once the faces are learnt.
  bool knowsFaces() const { return !faces_.empty(); }

 private:
  FaceStrips faces_;
  std::optional<kpat::TableLayout> layout_;
};

}  // namespace xpat2
