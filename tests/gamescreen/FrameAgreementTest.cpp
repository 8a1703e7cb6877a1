// The reader against the stand-in table's own account of its pages: for many
// rendered pages, what the reader prints equals the truth text line by line.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TableWindow.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "platform/Png.h"
#include "platform/virtual/VirtualDesktop.h"
#include "sim/game/Cards.h"
#include "sim/game/Truth.h"
#include "sim/render/Renderer.h"
#include "tests/support/ChildProcess.h"
#include "tools/readframe/FrameReader.h"
#include "tools/readframe/RandomTable.h"

namespace readframe {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Compares line by line so that a failure names the line that differs.
void expectAgreement(const sim::Scene& scene, const std::string& label) {
  platform::PixelView page;
  sim::drawPage(scene, page);
  const std::vector<std::string> read = lines(formatReading(readFrame(page)));
  const std::vector<std::string> truth = lines(sim::truthText(scene));
  ASSERT_EQ(read.size(), truth.size()) << label << "\n" << formatReading(readFrame(page));
  for (std::size_t i = 0; i < truth.size(); ++i) EXPECT_EQ(read[i], truth[i]) << label << ", line " << i + 1;
}

// With the pop-up open the table is blocked and partly hidden: the report and the
// top row agree with the truth, every card that the truth shows whole is read, and
// no slot is read as a card other than the one lying there.
void expectPopupTableRead(const sim::Scene& scene, const std::string& label) {
  platform::PixelView page;
  sim::drawPage(scene, page);
  const FrameReading reading = readFrame(page);
  const std::vector<std::string> read = lines(formatReading(reading));
  const std::vector<std::string> truth = lines(sim::truthText(scene));
  ASSERT_GE(read.size(), 5u) << label;
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(read[i], truth[i]) << label << ", line " << i + 1;
  for (int c = 0; c < sim::kColumns; ++c) {
    std::istringstream words(truth[5 + c]);
    std::string word;
    words >> word;  // "columnN"
    const auto& actual = scene.columns[c];
    for (int i = 0; i < sim::kSlots; ++i) {
      const std::string got = slotText(reading.board.columns[c][i]);
      std::string shown = "..";
      if (words >> word) shown = word;
      const bool whole = shown.find('.') == std::string::npos;
      if (whole) {
        EXPECT_EQ(got, shown) << label << ", column " << c + 1 << " slot " << i;
      } else if (got.find('.') == std::string::npos && got != "##") {
        ASSERT_LT(i, static_cast<int>(actual.size())) << label << ": a card read in an empty slot";
        const std::string there{sim::rankLetter(actual[i].rank), actual[i].suit};
        EXPECT_EQ(got, there) << label << ", column " << c + 1 << " slot " << i;
      }
    }
  }
}

std::string tableLabel(const char* name, std::uint32_t seed, const sim::Scene& scene) {
  return std::string(name) + ", seed " + std::to_string(seed) + ", noise " + std::to_string(scene.noise);
}

// Noise up to 25: the pop-up's OK is matched exactly at that tolerance.
TEST(FrameAgreement, TablesWithThePopup) {
  for (std::uint32_t seed = 4001; seed < 4041; ++seed) {
    const sim::Scene scene = randomTable(seed, {25, 0.2, 1.0, false});
    expectPopupTableRead(scene, tableLabel("pop-up", seed, scene));
  }
}

TEST(FrameAgreement, TablesAtEveryStage) {
  struct Mix {
    const char* name;
    RandomTableOptions options;
    int count;
    std::uint32_t firstSeed;
  };
  // Each page gets noise from 0 up to 45, the glyph colour tolerance: every pixel
  // channel jittered by that much must not change a single card.
  const Mix mixes[] = {
      {"any stage", {45, 0, 0, false}, 200, 1},
      {"fresh deals", {45, 0, 0, true}, 40, 1001},
      {"face-down cards", {45, 0.5, 0, false}, 80, 3001},
  };
  for (const Mix& m : mixes) {
    for (int i = 0; i < m.count; ++i) {
      const std::uint32_t seed = m.firstSeed + static_cast<std::uint32_t>(i);
      const sim::Scene scene = randomTable(seed, m.options);
      expectAgreement(scene, tableLabel(m.name, seed, scene));
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(FrameAgreement, OtherScreens) {
  // Each screen also with noise up to the smallest tolerance of its anchor and
  // buttons: the ready screen's anchor (20); the score screen's exact anchor, the won
  // screen's anchor and the welcome button (35); the home icon (45).
  struct Case {
    sim::Screen screen;
    bool bonus;
    sim::Button highlighted;
    int noise;
  };
  const Case cases[] = {
      {sim::Screen::Welcome, false, sim::Button::None, 35},
      {sim::Screen::Welcome, false, sim::Button::WelcomeIcon, 35},
      {sim::Screen::Ready, false, sim::Button::None, 20},
      {sim::Screen::Ready, false, sim::Button::ReadyDeal, 20},
      {sim::Screen::Won, false, sim::Button::None, 35},
      {sim::Screen::Won, false, sim::Button::WonContinue, 35},
      {sim::Screen::Score, false, sim::Button::None, 35},
      {sim::Screen::Score, true, sim::Button::None, 35},
      {sim::Screen::Score, true, sim::Button::ScorePlayAgain, 35},
      {sim::Screen::Score, true, sim::Button::ScoreBonus, 35},
      // The lobby has no anchor: it is found by its home icon in a fitted browser.
      {sim::Screen::Lobby, false, sim::Button::None, 45},
  };
  for (const Case& c : cases) {
    sim::Scene scene;
    scene.screen = c.screen;
    scene.bonusShown = c.bonus;
    scene.highlighted = c.highlighted;
    for (int noise : {0, c.noise}) {
      for (std::uint32_t seed : {1u, 2u, 3u}) {
        scene.noise = noise;
        scene.noiseSeed = seed;
        expectAgreement(scene, "screen " + std::to_string(static_cast<int>(c.screen)) + " look " +
                                   std::to_string(static_cast<int>(c.highlighted)) + " noise " +
                                   std::to_string(noise) + " seed " + std::to_string(seed));
        if (noise == 0) break;
      }
    }
  }
}

// A picture window whose picture the test replaces between reads.
class PictureContent : public platform::WindowContent {
 public:
  platform::PixelView picture;
  void paint(platform::PixelView& client) override { client.blit(picture, 0, 0); }
};

// Reads of the same table in a row, as the game loop makes them: a suit that an
// animation covers on a later read comes back from the card memory.
TEST(FrameAgreement, CardMemoryRestoresCoveredSuitsOnLaterReads) {
  sim::Scene scene = randomTable(91, {0, 0, 0, true});
  auto content = std::make_shared<PictureContent>();
  sim::drawPage(scene, content->picture);
  platform::VirtualDesktop desktop(849, 601);
  gamescreen::testing::openTableWindow(desktop, content);
  gamescreen::cardMemoryRecords.clear();
  gamescreen::GameScreen reader(desktop);

  ASSERT_EQ(reader.ReadScreen(), ".............X......");
  // First read with the corners covered: the memory opens a record per slot.
  for (int c = 0; c < sim::kColumns; ++c) scene.suitCovered[c][2] = true;
  sim::drawPage(scene, content->picture);
  reader.ReadScreen();
  // Then a clean read fills the records, and a covered read restores the suits.
  for (auto& column : scene.suitCovered) column.fill(false);
  sim::drawPage(scene, content->picture);
  reader.ReadScreen();
  for (int c = 0; c < sim::kColumns; ++c) scene.suitCovered[c][2] = true;
  sim::drawPage(scene, content->picture);
  reader.ReadScreen();
  for (int c = 0; c < sim::kColumns; ++c) {
    const gamescreen::card& got = gamescreen::screenBoard.columns[c][2];
    const sim::SceneCard& there = scene.columns[c][2];
    EXPECT_EQ(std::string({got.rank, got.suit}), std::string({sim::rankLetter(there.rank), there.suit}))
        << "column " << c + 1;
    EXPECT_EQ(got.suitGuessed, 0);
  }
  // With the memory emptied (another screen was seen), covered suits stay unknown
  // unless the deduction may fill them in.
  gamescreen::cardMemoryRecords.clear();
  reader.ReadScreen();
  int unknown = 0;
  for (int c = 0; c < sim::kColumns; ++c) unknown += gamescreen::screenBoard.columns[c][2].suit == '.' ? 1 : 0;
  EXPECT_GT(unknown, 0);
}

// The command-line tool prints the same text from a PNG file, and refuses files
// it cannot read.
TEST(FrameAgreement, CommandLineTool) {
  const std::string tool = std::string(MIVEX_BINARY_DIR) + "/bin/mivex-readframe";
  const std::string dir = ::testing::TempDir();
  const sim::Scene scene = randomTable(77, {0, 0.3, 0, false});
  platform::PixelView page;
  sim::drawPage(scene, page);
  const std::string png = dir + "reader_frame.png";
  const std::string out = dir + "reader_frame.txt";
  ASSERT_TRUE(platform::writePngFile(png, page));
  ASSERT_EQ(std::system((tool + " " + png + " > " + out).c_str()), 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), sim::truthText(scene));

  std::ofstream(dir + "reader_broken.png") << "not a picture";
  struct Refusal {
    std::string file;
    std::string message;
  };
  const Refusal refusals[] = {
      {dir + "reader_broken.png", "mivex-readframe: cannot read " + dir + "reader_broken.png: " + dir +
                                      "reader_broken.png is not a PNG picture\n"},
      {dir + "reader_missing.png",
       "mivex-readframe: cannot read " + dir + "reader_missing.png: cannot open " + dir + "reader_missing.png\n"},
  };
  for (const Refusal& r : refusals) {
    const testsupport::Finished run = testsupport::runToEnd(tool + " " + r.file);
    EXPECT_TRUE(run.exited) << r.file;
    EXPECT_EQ(run.code, 1) << r.file;
    EXPECT_EQ(run.errors, r.message);
  }
}

}  // namespace
}  // namespace readframe
