#pragma once
// Card art: faces, back, selection frame, suit cover, shadow, the corner glyph
// atlas, the large centre suits and the counter digits.

#include <map>
#include <string>

#include "platform/PixelView.h"
#include "tools/simart/Text.h"

namespace simart {

// Adds every card picture to `out`, keyed by its art name.
void drawCardArt(const Fonts& fonts, std::map<std::string, platform::PixelView>& out);

}  // namespace simart
