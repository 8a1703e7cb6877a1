#pragma once
// Names and placement of the committed art (sim/art/*.png), shared by the art
// generator that writes it and the renderer that composes it.
//
// Masks are grey PNGs whose value is the coverage (0 transparent, 255 opaque).

#include "sim/render/Layout.h"

namespace sim::art {

// Whole-page backgrounds, one per screen (buttons in their normal look; no cards,
// no home icon, no optional buttons).
const char* pageName(Screen screen);

// Patch of a button's look (0 normal, 1 highlighted), opaque, drawn at
// buttonPatchRect(button). The table's OK lives on the pop-up and has its own patch.
const char* buttonPatchName(Button button, int look);
// Where a button's patch goes; it holds the whole visible button.
Rect buttonPatchRect(Button button);

// Home icon patch, opaque.
constexpr const char* kHome = "home";
constexpr Rect kHomePatch = makeRect(kHomeIconCentre.x - 13, kHomeIconCentre.y - 13,
                                     kHomeIconCentre.x + 13, kHomeIconCentre.y + 13);

// The table's pop-up: colour and mask, at kPopupRect.
constexpr const char* kPopup = "popup";
constexpr const char* kPopupMask = "popup_a";
constexpr Rect kPopupRect = makeRect(332, 176, 547, 295);

// Cards: face, back, selection frame (colour and mask), suit cover (colour and
// mask), shadow mask; all kCardWidth x kCardHeight except the cover.
constexpr const char* kCardFace = "card_face";
constexpr const char* kCardBack = "card_back";
constexpr const char* kCardMask = "card_a";
constexpr const char* kCardSelect = "card_select";
constexpr const char* kCardSelectMask = "card_select_a";
constexpr const char* kCardShadowMask = "card_shadow_a";
constexpr const char* kSuitCover = "cover";
constexpr const char* kSuitCoverMask = "cover_a";
constexpr int kSuitCoverX = 45;  // cover position relative to the card
constexpr int kSuitCoverY = 3;
constexpr int kShadowOffset = 2;  // shadow mask drawn this far right and down

// Corner glyph masks: one atlas of cells, row = vertical phase (0: whole pixel,
// 1: half a pixel lower), column = 0..12 ranks A..K, 13..16 suits S H C D.
constexpr const char* kGlyphs = "glyphs_a";
constexpr int kGlyphCellWidth = 28;
constexpr int kGlyphCellHeight = 22;
constexpr int kRankCellX = 4;  // cell position relative to the card's top-left
constexpr int kRankCellY = 2;
constexpr int kSuitCellX = 44;
constexpr int kSuitCellY = 2;
constexpr int kGlyphPhases = 2;
constexpr int kGlyphColumns = 17;

// Large pale suit in the middle of a face: four cells (S H C D).
constexpr const char* kPips = "pips_a";
constexpr int kPipWidth = 36;
constexpr int kPipHeight = 40;
constexpr int kPipX = 18;
constexpr int kPipY = 38;

// Digits 0-9 as masks, kDigitWidth apart, for the counters.
constexpr const char* kDigits = "digits_a";
constexpr int kDigitWidth = 10;
constexpr int kDigitHeight = 16;

// Colours the renderer paints masks with.
struct RgbColour {
  int r, g, b;
};
constexpr RgbColour kDarkGlyph{46, 46, 51};
constexpr RgbColour kRedGlyph{162, 0, 5};
constexpr RgbColour kDarkPip{208, 208, 215};
constexpr RgbColour kRedPip{243, 196, 196};
constexpr RgbColour kDigitColour{250, 236, 200};
constexpr RgbColour kScoreDigitColour{90, 50, 25};

// Where the counters are written: the centre of the number's top edge.
constexpr Point kTableDealNumber{83, 248};
constexpr Point kTableMoves{83, 304};
constexpr Point kScoreWon{560, 213};
constexpr Point kScorePlayed{560, 253};

}  // namespace sim::art
