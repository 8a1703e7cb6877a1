// The committed templates and glyph sets are exactly what the generator tool writes
// from the table's drawing, the glyph sets keep the shape rules of the reference format,
// and the reader's glyph reader, given the committed sets, reads every card the
// renderer draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "gamescreen/GlyphTable.h"
#include "platform/Png.h"
#include "gamescreen/TextRecog.h"
#include "res/Resources.h"
#include "sim/render/ArtLayout.h"
#include "sim/render/Layout.h"
#include "tests/simrender/MatchCount.h"
#include "tests/simrender/Pages.h"

#include <unistd.h>

using namespace simrender_test;

namespace {

// Three things have to agree here: the table's drawing, the generated files in res and the glyph
// reader. The generator runs into a temporary directory and its output is compared byte for byte
// with res; the rank set 2010 and suit set 2002 are then decoded from their number lists and
// checked for shape. The remaining tests draw scenes to pages and look at the cards' corner boxes,
// either reading them back as text or counting pixels by their distance from the ink colours. A
// change to the drawing therefore calls for regenerated files before the readings can be relied
// on.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(GeneratedResources, CommittedFilesAreExactlyWhatTheGeneratorWrites) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("simtemplates-test-" + std::to_string(::getpid()));
  // create_directories returns false for a directory that already exists, so one left by an
  // earlier run with the same process id would fail the next check.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(std::filesystem::create_directories(dir));
  const std::string command = std::string(SIMTEMPLATES_TOOL) + " " + dir.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  // The loop below sees only files that were written, so this list is what catches a file the
  // generator no longer writes, or a new one. It has to change together with the generator's
  // output.
  const std::set<std::string> expected = {
      "157.png", "195.png", "196.png", "197.png", "198.png", "200.png", "204.png", "205.png", "206.png",
      "207.png", "208.png", "209.png", "210.png", "211.png", "212.png", "213.png", "214.png", "986.png",
      "987.png", "988.png", "989.png", "990.png", "991.png", "992.png", "2010.txt", "2002.txt"};
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    written.insert(name);
    // A file missing from res reads as an empty string and so counts as different. Comparing
    // inside EXPECT_TRUE keeps the raw bytes out of the failure message.
    EXPECT_TRUE(fileBytes(entry.path()) == fileBytes(std::filesystem::path(MIVEX_SOURCE_DIR) / "res" / name))
        << "res/" << name << " differs from the drawing; run simtemplates res and commit";
  }
  EXPECT_EQ(written, expected);
  std::filesystem::remove_all(dir);
}

// One glyph as gathered by references(): the measures grow row by row, and the character is known
// only when the number closing the glyph is reached.
struct Reference {
  char character;
  int height = 0;
  // -1 means that no row has ended yet, so the first row sets the width without being compared.
  int width = -1;
  bool rowsEdged = true;  // every row starts and ends with background
  bool sameWidth = true;
  // The row numbers with their closing zeros but without the character number, so two glyphs with
  // equal code are the same picture.
  std::vector<std::int32_t> code;
};

// Splits a glyph set into its references; fails the test on a malformed set.
std::vector<Reference> references(int set, int* threshold) {
  const resources::Resource* r = resources::findResource(set);
  // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
  // and the null case returns separately below.
  EXPECT_NE(r, nullptr);
  std::vector<std::int32_t> v;
  if (!r) return {};
  EXPECT_TRUE(gamescreen::parseGlyphTableText(std::string_view(reinterpret_cast<const char*>(r->data), r->size), v));
  EXPECT_GE(v.size(), 4u);
  // The list opens with the set number, the threshold and a 0, and closes with 2000. That is why
  // the loop starts at index 3 and stops before the last number.
  EXPECT_EQ(v[0], set);
  *threshold = v[1];
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v.back(), 2000);
  std::vector<Reference> out;
  Reference cur;
  std::vector<std::int32_t> row;
  for (std::size_t i = 3; i + 1 < v.size(); ++i) {
    const std::int32_t x = v[i];
    if (x < 0) {
      // A negative number ends a glyph and names it: -7 gives '7', and -65 gives 'A' by its
      // character code. Zero has no negative, so -9999 stands for '0'.
      cur.character = x == -9999 ? '0' : x >= -9 ? char('0' - x) : char(-x);
      out.push_back(cur);
      cur = Reference{};
      continue;
    }
    cur.code.push_back(x);
    if (x > 0) {
      row.push_back(x);
      continue;
    }
    // A 0 ends a row.
    int w = 0;
    // Positive numbers are run lengths that alternate between background and ink, starting with
    // background. The row 3 4 2 0 is 9 pixels wide; its three runs, an odd count, mean that it
    // also ends with background.
    for (std::int32_t run : row) w += run;
    cur.rowsEdged = cur.rowsEdged && row.size() % 2 == 1 && !row.empty();
    if (cur.width >= 0 && cur.width != w) cur.sameWidth = false;
    cur.width = w;
    ++cur.height;
    row.clear();
  }
  // Runs left over here would belong to a last row that no 0 had ended.
  EXPECT_TRUE(row.empty());
  return out;
}

TEST(GeneratedResources, GlyphSetsKeepTheReferenceShapeRules) {
  struct SetRule {
    int set;
    std::string characters;
    int minRows, maxRows, minWidth, maxWidth;
  } rules[] = {{2010, "A23456789TJQK", 11, 15, 8, 18}, {2002, "SHCD", 13, 14, 13, 19}};
  for (const SetRule& rule : rules) {
    int threshold = 0;
    const auto refs = references(rule.set, &threshold);
    EXPECT_EQ(threshold, 75);
    std::map<char, int> perCharacter;
    std::map<std::vector<std::int32_t>, char> owner;
    for (const Reference& r : refs) {
      ++perCharacter[r.character];
      EXPECT_TRUE(r.rowsEdged) << r.character;
      EXPECT_TRUE(r.sameWidth) << r.character;
      EXPECT_GE(r.height, rule.minRows) << r.character;
      EXPECT_LE(r.height, rule.maxRows) << r.character;
      EXPECT_GE(r.width, rule.minWidth) << r.character;
      EXPECT_LE(r.width, rule.maxWidth) << r.character;
      // emplace keeps the first owner of a picture. A second entry with the same code fails,
      // whether it names another character, which would make readings ambiguous, or repeats the
      // same one.
      const auto [it, inserted] = owner.emplace(r.code, r.character);
      EXPECT_TRUE(inserted) << "the same glyph is listed for " << it->second << " and " << r.character;
    }
    for (char c : rule.characters) EXPECT_GE(perCharacter[c], 2) << c << " has several pixel variants";
    // The loop above adds an entry even for a character that is missing, so the sizes differ only
    // when the set holds a character outside the rule; missing ones fail the count of two.
    EXPECT_EQ(perCharacter.size(), rule.characters.size());
  }
}

gamescreen::Rect box(sim::Rect r) { return {r.left, r.top, r.right, r.bottom}; }

// Black suits are drawn in kDark and red suits in kRed. The two lie 116 levels apart, in the red
// channel (162 - 46), so no pixel can be within 45 of both.
const platform::Colour kDark = platform::makeColour(46, 46, 51);
const platform::Colour kRed = platform::makeColour(162, 0, 5);
const platform::Colour kWhite = platform::makeColour(255, 255, 255);
const platform::Colour kTurquoise = platform::makeColour(59, 206, 192);

// Largest per-channel difference of two colours.
int channelDistance(platform::Colour a, platform::Colour b) {
  return std::max({std::abs(platform::redOf(a) - platform::redOf(b)), std::abs(platform::greenOf(a) - platform::greenOf(b)),
                   std::abs(platform::blueOf(a) - platform::blueOf(b))});
}

// Pixels of the box whose distance from c lies in [from, to].
int countBetween(const platform::PixelView& page, sim::Rect r, platform::Colour c, int from, int to) {
  int n = 0;
  // The right and bottom edges of a sim::Rect belong to it, hence <= in both loops.
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const int d = channelDistance(page.pixel(x, y), c);
      if (d >= from && d <= to) ++n;
    }
  return n;
}

// Exact matches count as well, and t = 0 counts nothing else.
int countNear(const platform::PixelView& page, sim::Rect r, platform::Colour c, int t) { return countBetween(page, r, c, 0, t); }

// Ranks run from 1 to 13, with T for ten. Rank 0 marks an empty place and would index before the
// string, so callers test for it first.
char rankLetter(int rank) { return "A23456789TJQK"[rank - 1]; }

class ReadsEveryCard : public ::testing::Test {
 protected:
  gamescreen::TextRecog recog{gamescreen::builtInGlyphTable()};

  std::string read(const platform::PixelView& page, int set, sim::Rect r, platform::Colour colour) {
    // The set is chosen anew for each reading, because expectCard switches between ranks and suits
    // and the page changes from scene to scene.
    recog.SetGlyphSet(&page, sim::kOriginX, sim::kOriginY, set);
    return recog.ReadText(box(r), colour, kWhite, false, 45, 1, true, false);
  }

  // A card's boxes read as the card in its own colour and show nothing of the other.
  void expectCard(const platform::PixelView& page, const sim::SceneCard& card, sim::Rect rank, sim::Rect suit,
                  bool suitHidden, const std::string& where) {
    const bool red = isRedSuit(card.suit);
    const platform::Colour own = red ? kRed : kDark, other = red ? kDark : kRed;
    // Comparing the whole string also catches extra characters read beside the right one.
    EXPECT_EQ(read(page, 2010, rank, own), std::string(1, rankLetter(card.rank))) << where;
    EXPECT_EQ(countNear(page, rank, other, 45), 0) << where;
    // A covered suit must read as nothing at all, not as some other letter.
    EXPECT_EQ(read(page, 2002, suit, own), suitHidden ? "" : std::string(1, card.suit)) << where;
  }

  // Turquoise is counted as well, so a card back would not pass for an empty place.
  void expectEmpty(const platform::PixelView& page, sim::Rect r, const std::string& where) {
    EXPECT_EQ(countNear(page, r, kDark, 45), 0) << where;
    EXPECT_EQ(countNear(page, r, kRed, 45), 0) << where;
    EXPECT_EQ(countNear(page, r, kTurquoise, 45), 0) << where;
  }
};

// A random table with a selection and covered suits, as the game draws them.
sim::Scene decoratedTable(std::uint32_t seed) {
  sim::Scene scene = randomTable(seed);
  // The seed alone decides the selection, so a failure can be repeated. Seed 4 selects column 4,
  // index 1; seed 9 is divisible by 3, so the next line replaces its column selection with free
  // cell 1.
  scene.selection = {sim::SceneSelection::Kind::Column, int(seed % 8), int(seed % 3)};
  if (seed % 3 == 0) scene.selection = {sim::SceneSelection::Kind::FreeCell, int(seed % 4), 0};
  // Covers one slot in five, in a pattern that shifts with column and seed: for seed 1, column 0
  // has slots 3 and 8 covered where they exist, since 3 * 3 + 1 = 10 and 8 * 3 + 1 = 25. Slots
  // without a card may be marked too.
  for (int c = 0; c < sim::kColumns; ++c)
    for (int i = 0; i < sim::kSlots; ++i) scene.suitCovered[c][i] = (c * 7 + i * 3 + int(seed)) % 5 == 0;
  return scene;
}

TEST_F(ReadsEveryCard, RandomTablesReadBackExactly) {
  // Without built-in glyphs each card would fail to read, so this stops the test with a single
  // failure.
  ASSERT_FALSE(gamescreen::builtInGlyphTable().empty());
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    const sim::Scene scene = decoratedTable(seed);
    const platform::PixelView page = draw(scene);
    for (int c = 0; c < sim::kColumns; ++c) {
      const auto& column = scene.columns[c];
      for (int i = 0; i < sim::kSlots; ++i) {
        const std::string where = "seed " + std::to_string(seed) + " column " + std::to_string(c) + " slot " + std::to_string(i);
        // Slots past the end of the column are checked as well, so that nothing drawn there could
        // be taken for a card.
        if (i < int(column.size()))
          expectCard(page, column[i], sim::columnRankBox(c, i), sim::columnSuitBox(c, i), scene.suitCovered[c][i], where);
        else
          expectEmpty(page, sim::columnRankBox(c, i), where);
      }
    }
    for (int k = 0; k < sim::kCells; ++k) {
      const std::string where = "seed " + std::to_string(seed) + " cell " + std::to_string(k);
      // Suits are covered only in the columns, so cards in free cells and on foundations must show
      // theirs.
      if (scene.freeCells[k].rank)
        expectCard(page, scene.freeCells[k], sim::freeCellRankBox(k), sim::freeCellSuitBox(k), false, where);
      else
        expectEmpty(page, sim::freeCellRankBox(k), where);
      if (scene.foundations[k].rank)
        expectCard(page, scene.foundations[k], sim::foundationRankBox(k), sim::foundationSuitBox(k), false, where);
      else
        expectEmpty(page, sim::foundationRankBox(k), where);
    }
  }
}

// The reader cuts a corner box into ink and background at 45 levels per channel
// around the ink colour; a screen may jitter every channel by as much again. So that
// such noise changes no reading, every pixel of a card's corner boxes is exactly its
// ink colour or more than 90 levels from it, and more than 90 from the other ink
// colour, whatever lies over the corner: the next card, a selection frame, the suit
// cover.
TEST_F(ReadsEveryCard, CornerPixelsStayClearOfTheToleranceUnderNoise) {
  // With both allowances, a pixel of exact ink colour moves at most 45 levels and still counts as
  // ink, while one 91 levels away comes no nearer than 46 and stays background.
  constexpr int kReach = 45 + 45;
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    const sim::Scene scene = decoratedTable(seed);
    const platform::PixelView page = draw(scene);
    auto expectSteady = [&](const sim::SceneCard& card, sim::Rect rank, sim::Rect suit, const std::string& where) {
      const bool red = isRedSuit(card.suit);
      const platform::Colour own = red ? kRed : kDark, other = red ? kDark : kRed;
      for (const sim::Rect r : {rank, suit}) {
        // Starting from 1 leaves out exact ink pixels, so what must be absent is the doubtful
        // range from 1 to 90.
        EXPECT_EQ(countBetween(page, r, own, 1, kReach), 0) << where;
        EXPECT_EQ(countNear(page, r, other, kReach), 0) << where;
      }
      // A blank box would pass both counts above, so some ink has to be present. The suit box is
      // left out because its suit may be covered.
      EXPECT_GT(countNear(page, rank, own, 0), 0) << where;
    };
    for (int c = 0; c < sim::kColumns; ++c)
      for (int i = 0; i < int(scene.columns[c].size()); ++i)
        expectSteady(scene.columns[c][i], sim::columnRankBox(c, i), sim::columnSuitBox(c, i),
                     "seed " + std::to_string(seed) + " column " + std::to_string(c) + " slot " + std::to_string(i));
    for (int k = 0; k < sim::kCells; ++k) {
      const std::string where = "seed " + std::to_string(seed) + " cell " + std::to_string(k);
      if (scene.freeCells[k].rank) expectSteady(scene.freeCells[k], sim::freeCellRankBox(k), sim::freeCellSuitBox(k), where);
      if (scene.foundations[k].rank)
        expectSteady(scene.foundations[k], sim::foundationRankBox(k), sim::foundationSuitBox(k), where);
    }
  }
}

TEST_F(ReadsEveryCard, PopUpShowsNoCardColoursWhereItCoversTheTable) {
  sim::Scene scene = randomTable(21);
  scene.popupShown = true;
  // The pop-up is checked with its OK button plain and highlighted, since either drawing could
  // bring in a card colour.
  for (sim::Button hover : {sim::Button::None, sim::Button::TablePopupOk}) {
    scene.highlighted = hover;
    const platform::PixelView page = draw(scene);
    // The pop-up's rectangle without its rounded corners, where the table shows.
    const sim::Rect p = sim::art::kPopupRect;
    // The two overlapping bands form a cross that leaves out an 8 by 8 pixel square at each
    // corner.
    for (const sim::Rect band : {sim::makeRect(p.left + 8, p.top, p.right - 8, p.bottom),
                                 sim::makeRect(p.left, p.top + 8, p.right, p.bottom - 8)}) {
      EXPECT_EQ(countNear(page, band, kDark, 45), 0);
      EXPECT_EQ(countNear(page, band, kRed, 45), 0);
      EXPECT_EQ(countNear(page, band, kTurquoise, 45), 0);
    }
  }
}

TEST_F(ReadsEveryCard, FaceDownLastCardShowsTheBackTemplateInItsBox) {
  const resources::Resource* r = resources::findResource(200);
  ASSERT_NE(r, nullptr);
  platform::PixelView back;
  ASSERT_TRUE(platform::readPngMemory(r->data, r->size, back));
  // Running through the lengths puts the face-down card in each slot of each column in turn.
  for (int length = 1; length <= sim::kSlots; ++length) {
    sim::Scene scene = screenScene(sim::Screen::Table);
    for (int c = 0; c < sim::kColumns; ++c) {
      // Ranks and suits vary with slot and column, so different cards lie above the back: column
      // 2, slot 0 gets rank 3 and suit C. The same card may appear more than once, which does not
      // matter for drawing.
      for (int i = 0; i < length; ++i) scene.columns[c].push_back({1 + (i + c) % 13, "SHCD"[(i + c) % 4], true});
      scene.columns[c].back().faceUp = false;
    }
    const platform::PixelView page = draw(scene);
    for (int c = 0; c < sim::kColumns; ++c) {
      sim::Rect shortened = sim::columnRankBox(c, length - 1);
      shortened.bottom -= 1;
      // A back that showed either ink colour could be read as a card; the turquoise count below
      // makes sure the box is not simply blank.
      EXPECT_EQ(countNear(page, shortened, kDark, 45) + countNear(page, shortened, kRed, 45), 0);
      EXPECT_GT(countNear(page, shortened, kTurquoise, 45), 0);
      const platform::PixelView region = page.crop(shortened.left, shortened.top, shortened.right, shortened.bottom);
      // An empty list would mean that the committed back template was found nowhere in the box.
      EXPECT_FALSE(allMatches(region, back, 75, 15).empty()) << "column " << c << " length " << length;
    }
  }
}

}  // namespace
