#pragma once
// The 52 card faces as xpat2 shows them where cards overlap: the strip at the top of
// each card that stays in view under the next card of its column. Every face
// carries its rank there, and the tips of its corner suit and top pips, so the strip
// alone tells each of the 52 cards apart. The strips are learnt from a picture of
// the game showing a known position; no card art is kept anywhere else.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamescreen/MainType.h"
#include "platform/PixelView.h"
#include "tables/kpat/CardIndex.h"
#include "tables/kpat/TableLayout.h"

namespace xpat2 {

// What a strip of the picture shows.
struct StripMatch {
  int card = -1;      // the card (numbered as in kpat's CardIndex.h), or -1
  bool plain = false;  // one colour throughout: an empty pile, or no card there
};

class FaceStrips {
 public:
  bool empty() const { return !learnt_; }

  // Learns the 52 strips from a picture whose table (found at `layout`) shows
  // `known`: piles as the reader gives them (foundations and free cells left to
  // right, a foundation as its top card, columns deepest card first). False, with
  // why, when the position does not hold the 52 cards once each, a strip lies
  // outside the picture, or two cards look alike there; nothing is kept then.
  bool learn(const platform::PixelView& picture, const kpat::TableLayout& layout, const gamescreen::mainType& known,
             std::string& why);

  // What the strip of the card whose top-left corner lies at (left, top) shows:
  // a card only when it matches one face closely and no other as well.
  StripMatch match(const platform::PixelView& picture, int left, int top) const;

 private:
  std::array<std::vector<std::uint8_t>, kpat::kCards> strips_;
  bool learnt_ = false;
};

}  // namespace xpat2
