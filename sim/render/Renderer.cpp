/*
 * Composes one page of the game as pixels, working from back to front so that later layers cover
 * earlier ones. drawPage starts from the screen's full background, then adds cards, numbers,
 * buttons and pop-up as the scene asks, and jitters the result last. Opaque patches are copied,
 * while cards, pips, glyphs and digits go through masks that give an opacity per pixel. Pixels are
 * three bytes, blue first. drawPageZoomed resamples a finished page, so noise is scaled along with
 * everything else.
 */
#include "sim/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sim/render/ArtLayout.h"
#include "sim/render/ArtStore.h"

namespace sim {

namespace {

using platform::PixelView;
using art::RgbColour;

// Copies src (or its part from (sx, sy), w x h) to (x, y), clipped to dst.
void blitPart(PixelView& dst, const PixelView& src, int sx, int sy, int w, int h, int x, int y) {
  for (int j = 0; j < h; ++j) {
    const int dy = y + j;
    // Both pictures' bounds are tested, so a part that hangs over either edge loses only the
    // pixels outside.
    if (dy < 0 || dy >= dst.height() || sy + j < 0 || sy + j >= src.height()) continue;
    const std::uint8_t* s = src.row(sy + j);
    std::uint8_t* d = dst.row(dy);
    for (int i = 0; i < w; ++i) {
      const int dx = x + i;
      if (dx < 0 || dx >= dst.width() || sx + i < 0 || sx + i >= src.width()) continue;
      std::copy_n(s + 3 * (sx + i), 3, d + 3 * dx);
    }
  }
}

// Mixes in 255ths, and the added 127 rounds to nearest. For bg 200, fg 0, a 128 the exact result
// is 99.6; (25400 + 127) / 255 gives 100, where plain division would give 99. An a of 0 returns bg
// and 255 returns fg exactly.
inline std::uint8_t over(int bg, int fg, int a) { return static_cast<std::uint8_t>((bg * (255 - a) + fg * a + 127) / 255); }

// Blends a part of a coloured picture through the same part of a mask.
void blendMasked(PixelView& dst, const PixelView& colour, const PixelView& mask, int x, int y) {
  // The mask sets the size of the blended area and only dst is clipped, so colour must be at least
  // as wide and high as mask.
  for (int j = 0; j < mask.height(); ++j) {
    const int dy = y + j;
    if (dy < 0 || dy >= dst.height()) continue;
    const std::uint8_t* c = colour.row(j);
    const std::uint8_t* m = mask.row(j);
    std::uint8_t* d = dst.row(dy);
    for (int i = 0; i < mask.width(); ++i) {
      // The first of the mask's three channels alone serves as the opacity.
      const int dx = x + i, a = m[3 * i];
      if (dx < 0 || dx >= dst.width() || a == 0) continue;
      for (int k = 0; k < 3; ++k) d[3 * dx + k] = over(d[3 * dx + k], c[3 * i + k], a);
    }
  }
}

// Paints one colour through a part (sx, sy, w x h) of a mask at (x, y).
void paintMask(PixelView& dst, const PixelView& mask, int sx, int sy, int w, int h, int x, int y, RgbColour col) {
  // Put in the pixels' byte order, so that k picks the matching channel in both.
  const int bgr[3] = {col.b, col.g, col.r};
  for (int j = 0; j < h; ++j) {
    const int dy = y + j;
    if (dy < 0 || dy >= dst.height()) continue;
    // The part read must lie wholly inside the mask: unlike blitPart, nothing here checks the
    // source side.
    const std::uint8_t* m = mask.row(sy + j);
    std::uint8_t* d = dst.row(dy);
    for (int i = 0; i < w; ++i) {
      const int dx = x + i, a = m[3 * (sx + i)];
      if (dx < 0 || dx >= dst.width() || a == 0) continue;
      for (int k = 0; k < 3; ++k) d[3 * dx + k] = over(d[3 * dx + k], bgr[k], a);
    }
  }
}

// Only the top left corner of where counts; the picture's own size decides how much is covered.
void drawPatch(PixelView& page, const char* name, Rect where) {
  const PixelView& p = art::picture(name);
  blitPart(page, p, 0, 0, p.width(), p.height(), where.left, where.top);
}

// Gives the suit's place in the pip strip and among the suit cells of the glyph sheet. Any letter
// other than H, C or D lands on 0, the spade's place.
int suitIndex(char suit) {
  switch (suit) {
    case 'H': return 1;
    case 'C': return 2;
    case 'D': return 3;
    default: return 0;
  }
}
bool isRed(char suit) { return suit == 'H' || suit == 'D'; }

struct CardLook {
  int phase = 0;  // 1: the glyphs sit half a pixel lower
  bool selected = false;
  bool suitCovered = false;
};

// The layers build on each other: shadow, body, pip, rank and suit, cover, selection. Moving one
// changes what hides what.
void drawCard(PixelView& page, const SceneCard& card, int left, int top, CardLook look) {
  const PixelView& mask = art::picture(art::kCardMask);
  const PixelView& shadow = art::picture(art::kCardShadowMask);
  paintMask(page, shadow, 0, 0, shadow.width(), shadow.height(), left + art::kShadowOffset, top + art::kShadowOffset, {0, 0, 0});
  blendMasked(page, art::picture(card.faceUp ? art::kCardFace : art::kCardBack), mask, left, top);
  // The rank becomes a cell number below, so it must be within 1 to 13; a 14 would pick cell 13,
  // which holds a suit. Other ranks and face-down cards get the body alone.
  if (card.faceUp && card.rank >= 1 && card.rank <= 13) {
    const bool red = isRed(card.suit);
    const int s = suitIndex(card.suit);
    const PixelView& pips = art::picture(art::kPips);
    paintMask(page, pips, s * art::kPipWidth, 0, art::kPipWidth, art::kPipHeight, left + art::kPipX, top + art::kPipY,
              red ? art::kRedPip : art::kDarkPip);
    const PixelView& glyphs = art::picture(art::kGlyphs);
    const RgbColour ink = red ? art::kRedGlyph : art::kDarkGlyph;
    // The sheet has one row of cells per phase, and phase picks the row.
    const int cy = look.phase * art::kGlyphCellHeight;
    paintMask(page, glyphs, (card.rank - 1) * art::kGlyphCellWidth, cy, art::kGlyphCellWidth, art::kGlyphCellHeight,
              left + art::kRankCellX, top + art::kRankCellY, ink);
    // The suits follow the thirteen ranks in the same row, so diamonds are cell 13 + 3 = 16.
    paintMask(page, glyphs, (13 + s) * art::kGlyphCellWidth, cy, art::kGlyphCellWidth, art::kGlyphCellHeight,
              left + art::kSuitCellX, top + art::kSuitCellY, ink);
    if (look.suitCovered)
      blendMasked(page, art::picture(art::kSuitCover), art::picture(art::kSuitCoverMask), left + art::kSuitCoverX,
                  top + art::kSuitCoverY);
  }
  // Outside the face-up branch, so a face-down card can show as selected too.
  if (look.selected) blendMasked(page, art::picture(art::kCardSelect), art::picture(art::kCardSelectMask), left, top);
}

void drawNumber(PixelView& page, int value, Point topCentre, RgbColour colour) {
  // Raising negatives to 0 also keeps a minus sign out of the text: '-' minus '0' is -3, a cell
  // before the start of the strip.
  const std::string text = std::to_string(std::max(0, value));
  const PixelView& digits = art::picture(art::kDigits);
  const int width = int(text.size()) * art::kDigitWidth;
  // Centres by the whole text: three digits start one and a half digit widths left of the given
  // point.
  int x = topCentre.x - width / 2;
  for (char ch : text) {
    paintMask(page, digits, (ch - '0') * art::kDigitWidth, 0, art::kDigitWidth, art::kDigitHeight, x, topCentre.y, colour);
    x += art::kDigitWidth;
  }
}

void drawTable(PixelView& page, const Scene& scene) {
  const SceneSelection& sel = scene.selection;
  for (int k = 0; k < kCells; ++k) {
    if (scene.freeCells[k].rank > 0) {
      const Rect r = freeCellRect(k);
      CardLook look;
      look.selected = sel.kind == SceneSelection::Kind::FreeCell && sel.index == k;
      drawCard(page, scene.freeCells[k], r.left, r.top, look);
    }
    if (scene.foundations[k].rank > 0) {
      const Rect r = foundationRect(k);
      drawCard(page, scene.foundations[k], r.left, r.top, {});
    }
  }
  for (int c = 0; c < kColumns; ++c) {
    const auto& column = scene.columns[c];
    // The kSlots limit also keeps i inside the suitCovered row. Going up the slots lays each card
    // over the one before.
    for (int i = 0; i < int(column.size()) && i < kSlots; ++i) {
      const Rect r = columnCardRect(c, i);
      CardLook look;
      // Slots 0, 2, 4 use the first glyph row and 1, 3, 5 the lowered one.
      look.phase = i % 2;
      // Marks the tail of the column: with firstSlot 3 and six cards, slots 3, 4 and 5 are
      // selected.
      look.selected = sel.kind == SceneSelection::Kind::Column && sel.index == c && i >= sel.firstSlot;
      look.suitCovered = scene.suitCovered[c][i];
      drawCard(page, column[i], r.left, r.top, look);
    }
  }
  drawNumber(page, scene.dealNumber, art::kTableDealNumber, art::kDigitColour);
  drawNumber(page, scene.moves, art::kTableMoves, art::kDigitColour);
  // Drawn last so that moving cards pass over the table and its numbers. Their phase counts from
  // the first flying card, not from the slot they left or will reach.
  for (int i = 0; i < int(scene.flying.size()); ++i) {
    CardLook look;
    look.phase = i % 2;
    drawCard(page, scene.flying[i], scene.flyingAt.x, scene.flyingAt.y + slotOffset(i), look);
  }
}

void drawButtonLook(PixelView& page, const Scene& scene, Button b) {
  drawPatch(page, art::buttonPatchName(b, scene.highlighted == b ? 1 : 0), art::buttonPatchRect(b));
}

void addNoise(PixelView& page, int amount, std::uint32_t seed) {
  if (amount <= 0) return;
  amount = std::min(amount, 255);
  // The shifts and xors below turn 0 into 0 for ever, so a zero seed is replaced by a fixed
  // non-zero one.
  std::uint32_t state = seed ? seed : 0x9E3779B9u;
  // Counts the values from -amount to +amount: an amount of 3 gives 7, and the remainder 0 to 6
  // less 3 gives -3 to 3.
  const std::uint32_t span = 2u * std::uint32_t(amount) + 1u;
  for (int y = 0; y < page.height(); ++y) {
    std::uint8_t* row = page.row(y);
    for (int i = 0; i < 3 * page.width(); ++i) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      // Summed as int, so that 250 + 10 is clamped to 255 instead of wrapping round to 4.
      const int v = row[i] + int(state % span) - amount;
      row[i] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
  }
}

}  // namespace

void drawPage(const Scene& scene, PixelView& page) {
  // Replaces all that page held, its size included, so nothing of an earlier frame shows through.
  page = art::picture(art::pageName(scene.screen));
  switch (scene.screen) {
    case Screen::Table:
      drawTable(page, scene);
      drawButtonLook(page, scene, Button::TableNewGame);
      // Comes after the table and its button, so the pop-up covers them, and its own button goes
      // on top of it.
      if (scene.popupShown) {
        blendMasked(page, art::picture(art::kPopup), art::picture(art::kPopupMask), art::kPopupRect.left, art::kPopupRect.top);
        drawButtonLook(page, scene, Button::TablePopupOk);
      }
      break;
    case Screen::Welcome: drawButtonLook(page, scene, Button::WelcomeIcon); break;
    case Screen::Ready: drawButtonLook(page, scene, Button::ReadyDeal); break;
    case Screen::Won: drawButtonLook(page, scene, Button::WonContinue); break;
    case Screen::Score:
      drawButtonLook(page, scene, Button::ScorePlayAgain);
      if (scene.bonusShown) drawButtonLook(page, scene, Button::ScoreBonus);
      drawNumber(page, scene.gamesWon, art::kScoreWon, art::kScoreDigitColour);
      drawNumber(page, scene.gamesPlayed, art::kScorePlayed, art::kScoreDigitColour);
      break;
    case Screen::Interstitial:
      drawButtonLook(page, scene, Button::InterContinue);
      drawButtonLook(page, scene, scene.backToGame ? Button::InterBackToGame : Button::InterContinueGame);
      break;
    case Screen::Lobby: drawButtonLook(page, scene, Button::LobbyPlay); break;
  }
  if (scene.homeIconShown) drawPatch(page, art::kHome, art::kHomePatch);
  // Must stay last: anything drawn after it would be free of noise.
  addNoise(page, scene.noise, scene.noiseSeed);
}

void drawPageZoomed(const Scene& scene, double zoom, PixelView& out) {
  PixelView page;
  drawPage(scene, page);
  // Written as a negated range so that NaN, which fails both comparisons, also falls back to 1.0.
  if (!(zoom > 0.05 && zoom < 20)) zoom = 1.0;
  if (zoom == 1.0) {
    out = page;
    return;
  }
  const int w = int(std::lround(kPageWidth * zoom)), h = int(std::lround(kPageHeight * zoom));
  out.reset(w, h);
  for (int y = 0; y < h; ++y) {
    // Truncation picks the source row: at zoom 2, rows 6 and 7 both read row 3; at 0.5, row 3
    // reads row 6. The min holds the index to the last row.
    const int sy = std::min(kPageHeight - 1, int(y / zoom));
    const std::uint8_t* s = page.row(sy);
    std::uint8_t* d = out.row(y);
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(kPageWidth - 1, int(x / zoom));
      std::copy_n(s + 3 * sx, 3, d + 3 * x);
    }
  }
}

}  // namespace sim
