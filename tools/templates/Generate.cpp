/*
 * Draws scenes with the table's renderer and turns them into two kinds of output: PNG cuts of
 * chosen rectangles, and text listing the glyph shapes found in the cards' corner boxes.
 * generateAll runs both and returns the bytes by file name. Most rectangles are worked out from
 * the layout functions or from text measured on a drawn page, so they follow the drawing when it
 * moves. A corner box that does not show exactly one glyph stops the run with an exception.
 */
#include "tools/templates/Generate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "platform/Png.h"
#include "sim/render/ArtLayout.h"
#include "sim/render/Renderer.h"
#include "tools/templates/GlyphCut.h"

namespace simtemplates {

using sim::Button;
using sim::Rect;
using sim::Scene;
using sim::Screen;

namespace {

// A card's rank is its index here plus one: 'A' is 1, 'T' is 10, 'K' is 13. The glyph loop and the
// sample scene's parser both rely on this order.
constexpr char kRanks[] = "A23456789TJQK";
// The red suits must stay at indexes 1 and 3, which glyphSetText tests by number.
constexpr char kSuits[] = "SHCD";
constexpr int kGlyphTolerance = 45;

Scene screenScene(Screen s, Button highlighted = Button::None) {
  Scene scene;
  scene.screen = s;
  scene.highlighted = highlighted;
  scene.homeIconShown = s != Screen::Interstitial;
  return scene;
}

// Rectangles include their last row and column, hence the -1: left 10 with width 19 covers 10 to
// 28.
Rect sized(int left, int top, int w, int h) { return sim::makeRect(left, top, left + w - 1, top + h - 1); }
// An odd size sits evenly about the centre (19 about 100 is 91 to 109); an even one reaches one
// pixel further left or up (8 about 100 is 96 to 103).
Rect centred(sim::Point c, int w, int h) { return sized(c.x - w / 2, c.y - h / 2, w, h); }

// Centre of the light text of a button (pixels with every channel >= 200),
// left of `fromX` ignored.
sim::Point textCentre(const Scene& scene, Rect r, int fromX) {
  platform::PixelView page;
  sim::drawPage(scene, page);
  // Starts with an inverted box that the first light pixel replaces; rr still at -1 afterwards
  // means no pixel matched. The scan leaves out the outer four pixels of the button, so light
  // pixels there cannot widen the box.
  int l = 1 << 30, t = 1 << 30, rr = -1, b = -1;
  for (int y = r.top + 4; y <= r.bottom - 4; ++y)
    for (int x = std::max(fromX, r.left + 4); x <= r.right - 4; ++x) {
      const platform::Colour c = page.pixel(x, y);
      if (platform::redOf(c) >= 200 && platform::greenOf(c) >= 200 && platform::blueOf(c) >= 200)
        l = std::min(l, x), rr = std::max(rr, x), t = std::min(t, y), b = std::max(b, y);
    }
  if (rr < 0) throw std::runtime_error("templates: no text found on a button");
  // The +1 rounds a half upwards: text from 10 to 19 has its centre at 15.
  return {(l + rr + 1) / 2, (t + b + 1) / 2};
}

// The site buttons' templates sit a little below the label's centre, where they take
// in the lower half of the letters and the line through the button's middle, which
// tells them apart from the same picture shifted by a row.
sim::Point below(sim::Point textCentre) { return {textCentre.x, textCentre.y + 3}; }

// The process id keeps two running generators from sharing the temporary file. Calls within one
// process reuse the name, so they must follow one another.
std::string pngBytes(const platform::PixelView& view) {
  // libpng writes files; go through a temporary file so the bytes are what a
  // written resource holds.
  const auto path = std::filesystem::temp_directory_path() / ("simtemplates-" + std::to_string(::getpid()) + ".png");
  std::string error;
  if (!platform::writePngFile(path.string(), view, &error)) throw std::runtime_error("templates: " + error);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(path);
  return bytes.str();
}

// Cards of one rank and colour everywhere: every column holds `length` of them.
Scene allSameRank(int rank, bool red, int length) {
  Scene scene = screenScene(Screen::Table);
  const char a = red ? 'H' : 'S', b = red ? 'D' : 'C';
  // The two suits of the colour alternate along a column and from one column to the next, so the
  // rank glyph is drawn with both. The foundations start with the other suit than the free cells.
  for (int c = 0; c < sim::kColumns; ++c)
    for (int i = 0; i < length; ++i) scene.columns[c].push_back({rank, (c + i) % 2 ? b : a, true});
  for (int k = 0; k < sim::kCells; ++k) {
    scene.freeCells[k] = {rank, k % 2 ? b : a, true};
    scene.foundations[k] = {rank, k % 2 ? a : b, true};
  }
  return scene;
}

// Holds the distinct encodings per character. A repeat of the same character and code is dropped,
// while the same code under another character is kept. Keeping first-seen order makes the text
// come out the same for the same drawing.
struct Variants {
  std::vector<std::pair<char, std::vector<std::int32_t>>> list;  // in order of first appearance per character
  void add(char ch, std::vector<std::int32_t> code) {
    for (const auto& [c, existing] : list)
      if (c == ch && existing == code) return;
    list.emplace_back(ch, std::move(code));
  }
};

// Zero glyphs means the ink colour was not found or the glyph touches a side of the box; two or
// more means it fell into separate parts. Either would give a wrong reference, so the position is
// reported and the run stops.
void collectBox(const platform::PixelView& page, Rect box, platform::Colour colour, char ch, Variants& v) {
  const auto glyphs = cutGlyphs(page, box, colour, kGlyphTolerance);
  if (glyphs.size() != 1)
    throw std::runtime_error(std::string("templates: the box of '") + ch + "' at (" + std::to_string(box.left) + "," +
                             std::to_string(box.top) + ") shows " + std::to_string(glyphs.size()) + " glyphs, not one");
  v.add(ch, encodeGlyph(glyphs[0]));
}

// Run lengths are never negative, so a negative number marks the end of a glyph's code: '7' gives
// -7 and 'K' gives -75. '0' needs a value of its own because -0 would read as the end of a row.
int characterNumber(char ch) {
  if (ch == '0') return -9999;
  if (ch >= '1' && ch <= '9') return -(ch - '0');
  return -int(static_cast<unsigned char>(ch));
}

}  // namespace

std::vector<TemplateCut> templateCuts() {
  std::vector<TemplateCut> cuts;
  const Scene table = screenScene(Screen::Table);
  cuts.push_back({157, table, centred(sim::anchorCentre(Screen::Table), 19, 19)});
  cuts.push_back({209, screenScene(Screen::Score), centred(sim::anchorCentre(Screen::Score), 19, 19)});
  cuts.push_back({206, screenScene(Screen::Won), centred(sim::anchorCentre(Screen::Won), 19, 19)});
  cuts.push_back({204, screenScene(Screen::Welcome), centred(sim::anchorCentre(Screen::Welcome), 19, 19)});
  cuts.push_back({214, screenScene(Screen::Ready), centred(sim::anchorCentre(Screen::Ready), 19, 19)});
  cuts.push_back({988, table, centred(sim::kHomeIconCentre, 23, 23)});

  // Card back: from inside the rank box of a face-down card.
  Scene back = table;
  back.columns[0].push_back({1, 'S', false});
  const Rect box = sim::columnRankBox(0, 0);
  cuts.push_back({200, back, sized(box.left + 3, box.top + 2, 15, 10)});

  // Each pass cuts one look of eight buttons, and the look picks both the highlighted button in
  // the scene and the resource number.
  for (int look = 0; look < 2; ++look) {
    const int n = look;  // normal look first, highlighted second
    Scene popup = screenScene(Screen::Table, look ? Button::TablePopupOk : Button::None);
    popup.popupShown = true;
    const Rect ok = sim::buttonRect(Button::TablePopupOk);
    cuts.push_back({195 + n, popup, sized(ok.left, ok.top, 15, 9)});

    const Rect ng = sim::buttonRect(Button::TableNewGame);
    // Takes a 72-pixel strip from the middle of the button's top edge; on a button 100 wide it
    // would start 14 pixels in.
    cuts.push_back({197 + n, screenScene(Screen::Table, look ? Button::TableNewGame : Button::None),
                    sized(ng.left + (ng.width() - 72) / 2, ng.top, 72, 9)});

    const Rect pink = sim::art::buttonPatchRect(Button::ReadyDeal);
    cuts.push_back({210 + n, screenScene(Screen::Ready, look ? Button::ReadyDeal : Button::None),
                    sized(pink.left + 2, pink.top + 1, 111, 11)});

    const Rect won = sim::buttonRect(Button::WonContinue);
    cuts.push_back({207 + n, screenScene(Screen::Won, look ? Button::WonContinue : Button::None),
                    sized(won.left + 2, won.top + 3, 39, 39)});

    Scene score = screenScene(Screen::Score, look ? Button::ScoreBonus : Button::None);
    score.bonusShown = true;
    const Rect bonus = sim::art::buttonPatchRect(Button::ScoreBonus);
    cuts.push_back({212 + n, score, sized(bonus.left + 2, bonus.top + 1, 39, 38)});

    const Scene cont = screenScene(Screen::Interstitial, look ? Button::InterContinue : Button::None);
    // This pair counts downwards, 987 normal and 986 highlighted, unlike the other pairs. The text
    // is measured on the same scene that is cut, so each look gets its own centre.
    cuts.push_back({987 - n, cont, centred(below(textCentre(cont, sim::buttonRect(Button::InterContinue), 0)), 85, 8)});

    const Scene cg = screenScene(Screen::Interstitial, look ? Button::InterContinueGame : Button::None);
    const Rect cgr = sim::buttonRect(Button::InterContinueGame);
    // Measuring starts 45 pixels into the button, so light pixels left of that cannot pull the
    // centre aside. The cut's size depends on the look: 78 by 9 normal, 83 by 8 highlighted.
    cuts.push_back({991 + n, cg, centred(below(textCentre(cg, cgr, cgr.left + 45)), look ? 83 : 78, look ? 8 : 9)});

    Scene bg = screenScene(Screen::Interstitial, look ? Button::InterBackToGame : Button::None);
    bg.backToGame = true;
    cuts.push_back({989 + n, bg, centred(below(textCentre(bg, sim::buttonRect(Button::InterBackToGame), 0)), look ? 83 : 82, 9)});
  }
  const Rect icon = sim::buttonRect(Button::WelcomeIcon);
  cuts.push_back({205, screenScene(Screen::Welcome), sized(icon.left + 34, icon.top + 12, 33, 33)});
  // The numbers are all different, so the sorted order is fully determined.
  std::sort(cuts.begin(), cuts.end(), [](const TemplateCut& a, const TemplateCut& b) { return a.number < b.number; });
  return cuts;
}

std::string glyphSetText(int set, std::map<char, int>* counts) {
  const bool ranks = set == 2010;
  if (!ranks && set != 2002) throw std::runtime_error("templates: unknown glyph set " + std::to_string(set));
  Variants variants;
  // These must lie within kGlyphTolerance per channel of the ink the renderer uses, or the boxes
  // come back empty and collectBox throws. The two are 116 apart in red, so neither passes for the
  // other.
  const platform::Colour dark = platform::makeColour(46, 46, 51), red = platform::makeColour(162, 0, 5);
  // Per character in table order, every card position, both colours, with every
  // column length so that each slot is seen both covered and as the last card.
  const int characters = ranks ? 13 : 4;
  for (int ci = 0; ci < characters; ++ci) {
    for (int colour = 0; colour < 2; ++colour) {
      const bool isRed = colour == 1;
      // Ranks go through both colours, a suit through one: 'H' at index 1 is skipped while isRed
      // is false, 'S' at index 0 while it is true.
      if (!ranks && ((ci == 1 || ci == 3) != isRed)) continue;  // a suit only in its own colour
      const char ch = ranks ? kRanks[ci] : kSuits[ci];
      const platform::Colour ink = isRed ? red : dark;
      for (int length = 1; length <= sim::kSlots; ++length) {
        Scene scene = allSameRank(ranks ? ci + 1 : 1, isRed, length);
        if (!ranks) {
          // allSameRank mixes two suits of one colour, so a suit set overwrites them all with the
          // one being collected; the rank stays at ace.
          for (auto& column : scene.columns)
            for (auto& card : column) card.suit = ch;
          for (auto& c : scene.freeCells) c.suit = ch;
          for (auto& c : scene.foundations) c.suit = ch;
        }
        platform::PixelView page;
        sim::drawPage(scene, page);
        for (int c = 0; c < sim::kColumns; ++c)
          for (int i = 0; i < length; ++i)
            collectBox(page, ranks ? sim::columnRankBox(c, i) : sim::columnSuitBox(c, i), ink, ch, variants);
        // Free cells and foundations look the same for every column length, so reading them once
        // per character and colour is enough.
        if (length == 1)
          for (int k = 0; k < sim::kCells; ++k) {
            collectBox(page, ranks ? sim::freeCellRankBox(k) : sim::freeCellSuitBox(k), ink, ch, variants);
            collectBox(page, ranks ? sim::foundationRankBox(k) : sim::foundationSuitBox(k), ink, ch, variants);
          }
      }
    }
  }
  std::ostringstream out;
  out << "# Reference glyphs of set " << set << (ranks ? " (card ranks)" : " (card suits)")
      << ": identifier, threshold, 0, then each glyph's rows of runs (background first, each row ended by 0)\n"
      << "# followed by its character number, and the end marker 2000.\n";
  out << set << " 75 0\n";
  for (const auto& [ch, code] : variants.list) {
    out << "# " << ch << "\n";
    for (std::int32_t v : code) out << v << (v == 0 ? "  " : " ");
    out << characterNumber(ch) << "\n";
    // Adds one per distinct shape to what the caller's map already holds; the map is not cleared
    // first.
    if (counts) ++(*counts)[ch];
  }
  out << "2000\n";
  return out.str();
}

std::map<std::string, std::string> generateAll() {
  std::map<std::string, std::string> files;
  for (const TemplateCut& cut : templateCuts()) {
    platform::PixelView page;
    sim::drawPage(cut.scene, page);
    files[std::to_string(cut.number) + ".png"] =
        pngBytes(page.crop(cut.rect.left, cut.rect.top, cut.rect.right, cut.rect.bottom));
  }
  files["2010.txt"] = glyphSetText(2010);
  files["2002.txt"] = glyphSetText(2002);
  return files;
}

Scene sampleTableScene() {
  Scene scene = screenScene(Screen::Table);
  const char* columns[8] = {"KS QH JC TD 9S 8H 7C", "AH 2C 3D", "5S", "", "QD JS", "9C", "4H 3S 2H AS", "TC 9D 8C 7D 6C 5D"};
  auto parse = [](const std::string& t) {
    // Text is a rank letter, then a suit letter: "TD" is found at index 9 and becomes rank 10,
    // suit 'D'. Fields not set here keep the defaults of SceneCard.
    sim::SceneCard c;
    c.rank = int(std::string(kRanks).find(t[0])) + 1;
    c.suit = t[1];
    return c;
  };
  for (int c = 0; c < 8; ++c) {
    // Cards are appended from left to right, so the last one named ends the column. An empty
    // string yields no words and leaves its column empty.
    std::istringstream in(columns[c]);
    std::string t;
    while (in >> t) scene.columns[c].push_back(parse(t));
  }
  scene.freeCells[0] = parse("8D");
  scene.freeCells[2] = parse("KH");
  scene.foundations[0] = parse("2S");
  scene.foundations[2] = parse("AC");
  scene.dealNumber = 11982;
  scene.moves = 23;
  return scene;
}

}  // namespace simtemplates
