// fcsim's frames read by the assistant's own screen reader: what it reads equals
// the truth text, except suits that the truth leaves open ('.'), which the reader
// may fill in by deduction.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/fcsim/FrameMode.h"
#include "sim/game/Truth.h"
#include "sim/render/Renderer.h"
#include "tools/readframe/FrameReader.h"

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

void expectReadAsTruth(const sim::Options& o, const std::string& label) {
  const sim::Scene scene = sim::frameScene(o);
  platform::PixelView page;
  sim::drawPage(scene, page);
  const std::string truth = sim::truthText(scene);
  const std::string read = readframe::formatReading(readframe::readFrame(page));
  const auto t = words(truth);
  const auto r = words(read);
  ASSERT_EQ(t.size(), r.size()) << label << "\ntruth:\n" << truth << "read:\n" << read;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool openSuit = t[i].size() == 2 && t[i] != ".." && t[i][1] == '.';
    if (openSuit) {
      EXPECT_EQ(r[i][0], t[i][0]) << label << "\ntruth:\n" << truth << "read:\n" << read;
    } else {
      EXPECT_EQ(r[i], t[i]) << label << "\ntruth:\n" << truth << "read:\n" << read;
    }
  }
}

TEST(ReaderAgreement, TablesWithFaceDownCardsCoveredSuitsAndThePopup) {
  struct Mix {
    const char* name;
    int faceDown;
    double hideSuits;
    double popup;
  };
  const Mix mixes[] = {
      {"plain", 0, 0, 0}, {"face-down", 4, 0, 0}, {"covered suits", 0, 0.3, 0},
      {"pop-up", 0, 0, 1}, {"all", 3, 0.2, 1},
  };
  std::uint64_t seed = 1;
  for (const Mix& m : mixes) {
    for (std::uint32_t deal : {1u, 617u, 24000u, 99999u}) {
      for (int moves : {0, 40}) {
        sim::Options o;
        o.dealsGiven = true;
        o.firstDeal = o.lastDeal = deal;
        o.randomMoves = moves;
        o.seed = seed++;
        o.faceDown = m.faceDown;
        o.hideSuits = m.hideSuits;
        o.popup = m.popup;
        expectReadAsTruth(o, std::string(m.name) + ", deal " + std::to_string(deal) + ", " +
                                 std::to_string(moves) + " moves, seed " + std::to_string(o.seed));
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

TEST(ReaderAgreement, EveryScreenWithAnAnchor) {
  for (const char* screen : {"welcome", "ready", "table", "won", "score"}) {
    sim::Options o;
    o.screen = screen;
    expectReadAsTruth(o, screen);
  }
}

}  // namespace
