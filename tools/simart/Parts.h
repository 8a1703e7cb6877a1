#pragma once
// Drawing pieces of the stand-in game's art: backdrops, frames, the anchor corner
// pieces, buttons and icons.

#include <string>

#include "sim/render/Layout.h"
#include "tools/simart/Canvas.h"
#include "tools/simart/Text.h"

namespace simart {

// Green felt over the game area (x < 818) and the site's navy strip on the right.
void drawFeltBackdrop(Canvas& c);
void drawSiteStrip(Canvas& c);
// Light site page with a navy header bar (interstitial and lobby).
void drawSitePage(Canvas& c, const Fonts& fonts, const std::u32string& title);

// A framed panel with a light inside; the frame's top-left 19 x 19 corner block is
// left for the caller's anchor piece.
void drawPanel(Canvas& c, sim::Rect outer, int frameWidth, Rgb frame, Rgb frameDark, Rgb inside);

// The anchor pieces, each a 19 x 19 block centred on (cx, cy).
void drawTableCorner(Canvas& c, int cx, int cy);     // brown frame corner, gold knob
void drawScoreCorner(Canvas& c, int cx, int cy);     // dark brown frame corner, gold knob
void drawWonCorner(Canvas& c, int cx, int cy);       // red and brown frame corner
void drawWelcomeCorner(Canvas& c, int cx, int cy);   // turquoise corner, black spiral
void drawReadyCorner(Canvas& c, int cx, int cy);     // beige tile, leaf outline
void drawHomeIcon(Canvas& c, int cx, int cy);        // white house on a dark ground

// Buttons in their look (0 normal, 1 highlighted), drawn at their places.
void drawButton(Canvas& c, const Fonts& fonts, sim::Button button, int look);

// The table's pop-up panel (without its OK button) in a canvas of kPopupRect's size.
void drawPopupPanel(Canvas& c, const Fonts& fonts);

}  // namespace simart
