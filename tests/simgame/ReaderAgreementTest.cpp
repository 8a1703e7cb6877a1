// fcsim's frames read by the assistant's own screen reader: what it reads equals
// the truth text, except suits that the truth leaves open ('.'), which the reader
// may fill in by deduction, but never with a card that cannot be there.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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

// The scene's card behind a word of the truth's table part: `section` is the word
// that opened the part ("freecells", "foundations", "column1".."column8") and `k` the
// place in it. Null when the word stands for no card of the scene.
const sim::SceneCard* sceneCard(const sim::Scene& scene, const std::string& section, std::size_t k) {
  if (section == "freecells" && k < scene.freeCells.size()) return &scene.freeCells[k];
  if (section == "foundations" && k < scene.foundations.size()) return &scene.foundations[k];
  if (section.rfind("column", 0) == 0 && section.size() == 7) {
    const int c = section[6] - '1';
    if (c >= 0 && c < sim::kColumns && k < scene.columns[c].size()) return &scene.columns[c][k];
  }
  return nullptr;
}

bool isRedSuit(char s) { return s == 'H' || s == 'D'; }

// A suit the truth leaves open may stay open or be deduced. A deduction names a suit
// of the card's colour whose card shows nowhere else; when only one such suit is
// left, it must be the card's real suit, which the scene knows.
void expectOpenSuitDeduced(const std::vector<std::string>& truthWords, const std::string& readWord,
                           const sim::SceneCard& real, const std::string& where) {
  const char suit = readWord[1];
  if (suit == '.') return;
  std::string candidates;
  for (char s : std::string("SHCD")) {
    if (isRedSuit(s) != isRedSuit(real.suit)) continue;
    const std::string cardText{readWord[0], s};
    if (std::find(truthWords.begin(), truthWords.end(), cardText) == truthWords.end()) candidates += s;
  }
  ASSERT_NE(candidates.find(real.suit), std::string::npos) << where;
  EXPECT_NE(candidates.find(suit), std::string::npos)
      << where << ": deduced " << readWord << ", a card of another colour or one that shows elsewhere";
  if (candidates.size() == 1) { EXPECT_EQ(suit, real.suit) << where << ": deduced " << readWord; }
}

void expectReadAsTruth(const sim::Options& o, const std::string& label) {
  const sim::Scene scene = sim::frameScene(o);
  platform::PixelView page;
  sim::drawPage(scene, page);
  const std::string truth = sim::truthText(scene);
  const std::string read = readframe::formatReading(readframe::readFrame(page));
  const auto t = words(truth);
  const auto r = words(read);
  const std::string context = label + "\ntruth:\n" + truth + "read:\n" + read;
  ASSERT_EQ(t.size(), r.size()) << context;
  std::string section;
  std::size_t place = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == "freecells" || t[i] == "foundations" || t[i].rfind("column", 0) == 0) {
      section = t[i];
      place = 0;
      EXPECT_EQ(r[i], t[i]) << context;
      continue;
    }
    const sim::SceneCard* real = section.empty() ? nullptr : sceneCard(scene, section, place++);
    const bool openSuit = t[i].size() == 2 && t[i] != ".." && t[i][1] == '.';
    if (openSuit) {
      ASSERT_EQ(r[i].size(), 2u) << context;
      EXPECT_EQ(r[i][0], t[i][0]) << context;
      ASSERT_NE(real, nullptr) << section << " place " << place - 1 << "\n" << context;
      expectOpenSuitDeduced(t, r[i], *real, section + " place " + std::to_string(place - 1) + ", " + context);
    } else {
      EXPECT_EQ(r[i], t[i]) << context;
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
