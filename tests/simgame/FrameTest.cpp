// fcsim --frame: every screen renders, frames are byte-identical for the same
// inputs, and the truth text describes exactly the cards drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Png.h"
#include "sim/fcsim/FrameMode.h"
#include "sim/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, in which render() leaves a PNG and a text file per name; two
// renders under one name would overwrite each other, so tests that compare frames use different
// names.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("simgame_frames_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Renders with `options` into files named after `name`; returns the truth text.
  std::string render(sim::Options o, const std::string& name, platform::PixelView* page = nullptr) {
    // `o` is a copy, so the caller can change one option and render again without clearing these
    // paths.
    o.frame = (dir_ / (name + ".png")).string();
    o.truth = (dir_ / (name + ".txt")).string();
    std::string error;
    // EXPECT rather than ASSERT, which needs a function returning void; after a failure the rest
    // still runs.
    EXPECT_TRUE(sim::renderFrame(o, error)) << error;
    if (page) {
      // The pixels come back from the written PNG, so a test of `page` covers the file as well as
      // the drawing.
      EXPECT_TRUE(platform::readPngFile(o.frame, *page, &error)) << error;
    }
    std::ifstream in(o.truth);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string bytes(const std::string& name) {
    std::ifstream in(dir_ / (name + ".png"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path dir_;
};

sim::Options frameOptions(std::uint32_t deal, int moves, std::uint64_t seed) {
  sim::Options o;
  o.dealsGiven = true;
  o.firstDeal = o.lastDeal = deal;
  o.randomMoves = moves;
  o.seed = seed;
  return o;
}

TEST_F(FrameTest, EveryScreenRendersWithItsTruth) {
  const std::vector<std::pair<std::string, int>> screens = {
      {"welcome", 5}, {"ready", 2}, {"table", 8}, {"won", 4}, {"score", 3}, {"interstitial", 13}, {"lobby", 12}};
  for (const auto& [name, state] : screens) {
    sim::Options o = frameOptions(1, 5, 1);
    o.screen = name;
    platform::PixelView page;
    const std::string truth = render(o, name, &page);
    EXPECT_EQ(page.width(), sim::kPageWidth) << name;
    EXPECT_EQ(page.height(), sim::kPageHeight) << name;
    // rfind with position 0 matches at the very start only, so this is a prefix test.
    EXPECT_EQ(truth.rfind("state " + std::to_string(state) + "\norigin ", 0), 0u) << name << ":\n" << truth;
    const auto lines = std::count(truth.begin(), truth.end(), '\n');
    // The table has state, origin, report, freecells and foundations, then eight columns: 5 + 8 =
    // 13.
    EXPECT_EQ(lines, name == "table" ? 13 : 3) << name;
  }
}

TEST_F(FrameTest, SameOptionsGiveByteIdenticalFramesAndTheSeedMatters) {
  sim::Options o = frameOptions(617, 25, 9);
  o.noise = 6;
  o.hideSuits = 0.3;
  o.faceDown = 2;
  o.popup = 0.5;
  const std::string a = render(o, "a");
  const std::string b = render(o, "b");
  EXPECT_EQ(a, b);
  EXPECT_EQ(bytes("a"), bytes("b"));
  // Nothing but the seed differs from the first two renders.
  o.seed = 10;
  render(o, "c");
  EXPECT_NE(bytes("a"), bytes("c"));
}

// A scene built from nothing but truth texts: the cards of `truth`, whose covered
// suits ('.') are taken from `plainTruth`, the same page drawn without covers.
sim::Scene sceneFromTruth(const std::string& truth, const std::string& plainTruth) {
  sim::Scene s;
  std::istringstream in(truth), plain(plainTruth);
  std::string line, plainLine;
  auto parse = [](const std::string& t) {
    const std::string ranks = "A23456789TJQK";
    sim::SceneCard c;
    if (t == "..") return c;
    if (t == "##") {
      // A face-down card's text hides its rank; any rank but 0, which marks an empty place, will
      // do.
      c.rank = 1;
      c.faceUp = false;
      return c;
    }
    // Ranks count from 1: 'A' is at index 0 and gives 1, 'T' at index 9 gives 10.
    c.rank = static_cast<int>(ranks.find(t[0])) + 1;
    c.suit = t[1];
    return c;
  };
  // Both texts are read in step, so line n of one is always paired with line n of the other.
  while (std::getline(in, line) && std::getline(plain, plainLine)) {
    std::istringstream words(line), plainWords(plainLine);
    std::string key, t, p;
    words >> key;
    plainWords >> p;
    if (key == "report") {
      words >> t;
      s.popupShown = t[8] == 'X';
    } else if (key == "freecells" || key == "foundations") {
      for (int k = 0; k < 4 && words >> t; ++k) (key == "freecells" ? s.freeCells : s.foundations)[k] = parse(t);
    } else if (key.rfind("column", 0) == 0) {
      // The last character numbers the column from 1, so "column1" becomes index 0.
      const int c = key.back() - '1';
      while (words >> t && plainWords >> p) {
        const bool covered = t != ".." && t != "##" && t[1] == '.';
        // A cover hides the suit alone, so the rank must agree even on a covered card.
        EXPECT_EQ(t.substr(0, 1), p.substr(0, 1)) << key;
        if (!covered) {
          EXPECT_EQ(t, p) << key;
        }
        // The size before push_back is the new card's index, so this line must come first.
        s.suitCovered[c][s.columns[c].size()] = covered;
        s.columns[c].push_back(parse(p));
      }
    }
  }
  return s;
}

// Slots without a card are included too, so a card that was drawn but left out of the truth shows
// up as a difference.
std::vector<sim::Rect> everyBox() {
  std::vector<sim::Rect> boxes;
  for (int k = 0; k < 4; ++k) {
    boxes.push_back(sim::freeCellRankBox(k));
    boxes.push_back(sim::freeCellSuitBox(k));
    boxes.push_back(sim::foundationRankBox(k));
    boxes.push_back(sim::foundationSuitBox(k));
  }
  for (int c = 0; c < 8; ++c) {
    for (int i = 0; i < sim::kSlots; ++i) {
      boxes.push_back(sim::columnRankBox(c, i));
      boxes.push_back(sim::columnSuitBox(c, i));
    }
  }
  return boxes;
}

TEST_F(FrameTest, TruthDescribesEveryDrawnCardBox) {
  struct Case {
    std::uint32_t deal;
    int moves;
    int faceDown;
    double hide;
  };
  for (const Case& c : {Case{1, 0, 0, 0.0}, Case{617, 40, 3, 0.4}, Case{24000, 80, 2, 0.2}}) {
    sim::Options o = frameOptions(c.deal, c.moves, 5);
    o.faceDown = c.faceDown;
    o.hideSuits = c.hide;
    platform::PixelView frame;
    const std::string truth = render(o, "t" + std::to_string(c.deal), &frame);
    // Seed, moves and face-down count stay the same, so this second text names the suits that the
    // first one gives as '.'.
    o.hideSuits = 0;
    const std::string plain = render(o, "p" + std::to_string(c.deal));
    platform::PixelView redrawn;
    sim::drawPage(sceneFromTruth(truth, plain), redrawn);
    // Only the rank and suit boxes are compared; pixels elsewhere on the page may differ.
    for (const sim::Rect& box : everyBox())
      EXPECT_EQ(frame.crop(box.left, box.top, box.right, box.bottom),
                redrawn.crop(box.left, box.top, box.right, box.bottom))
          << "deal " << c.deal << " box at " << box.left << "," << box.top;
  }
}

}  // namespace
