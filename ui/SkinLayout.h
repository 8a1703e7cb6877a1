#pragma once
// Where things lie on the main dialog's skin (client pixels of the expanded dialog).
// The skin artwork and the dialog both follow these numbers.

namespace ui::layout {

constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 330;
// The dialog loses the display area above this row when collapsed.
constexpr int kCollapseHeight = 232;

constexpr int kButtonWidth = 104;
constexpr int kButtonHeight = 32;

struct Spot {
  int x;
  int y;
};
constexpr Spot kShowHintSpot{7, 239};
constexpr Spot kPlayHintSpot{7, 273};
constexpr Spot kAutoPlaySpot{117, 239};
constexpr Spot kCollapseSpot{117, 273};
// A pixel of the skin's wood, which fills whatever of a larger dialog the skin leaves.
constexpr Spot kWoodSample{3, kCollapseHeight + 20};

// The move display (item 1009) at normal font scaling, and with large fonts.
constexpr int kDisplayX = 8;
constexpr int kDisplayY = 11;
constexpr int kDisplayWidth = 212;
constexpr int kDisplayHeight = 167;
constexpr int kLargeFontDisplayWidth = 220;
constexpr int kLargeFontDisplayHeight = 180;

// Status slot rectangles (left, top, right, bottom; right and bottom exclusive) in a
// client area of w x h, measured from its right and bottom edges so that they stay on
// the skin's strips when the dialog is collapsed or enlarged.
struct SlotRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
constexpr SlotRect statusSlotRect(int slot, int w, int h) {
  switch (slot) {
    case 0: return {9, h - 19, w - 75, h - 2};
    case 1: return {w - 59, h - 19, w, h - 4};
    case 2: return {w - 218, h - 138, w - 116, h - 125};
    case 3: return {w - 115, h - 138, w - 5, h - 125};
    case 4: return {w - 218, h - 125, w - 116, h - 110};
    case 5: return {w - 115, h - 125, w - 5, h - 110};
  }
  return {};
}

// Bands of the skin, top to bottom (first row, last row).
constexpr int kDisplayBannerTop = 1, kDisplayBannerBottom = 14;
constexpr int kFeltTop = 16, kFeltBottom = 177;
constexpr int kStatsBannerTop = 179, kStatsBannerBottom = 189;
constexpr int kStatsTop = 190, kStatsBottom = 222;
constexpr int kRailTop = 224, kRailBottom = 229;
constexpr int kStatusTop = 309, kStatusBottom = 328;

}  // namespace ui::layout
