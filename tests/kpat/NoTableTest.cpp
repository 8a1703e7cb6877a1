// Pictures that show no KPatience table are refused with a reason, never read.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tables/kpat/TableReader.h"

namespace {

// The picture is made by a function, so it is painted when its test runs and not when the cases
// are listed.
struct Picture {
  const char* name;
  std::function<platform::PixelView()> make;
};

class NoTable : public testing::TestWithParam<Picture> {};

TEST_P(NoTable, IsRefused) {
  const platform::PixelView picture = GetParam().make();
  const kpat::TableRead read = kpat::readTable(picture, kpat::CardTemplates());
  EXPECT_FALSE(read.ok);
  // With no deck learnt even a real table is not read, so a failed read alone would prove little.
  // The missing layout shows that the picture itself was refused.
  EXPECT_FALSE(read.layout.has_value());
  EXPECT_FALSE(read.failure.empty());
  // A refused picture must not leave cards behind on the board.
  EXPECT_EQ(read.board.countKnownCards(), 0);
}

platform::PixelView filled(platform::Colour c) {
  platform::PixelView p(896, 717);
  p.fill(c);
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, NoTable,
    testing::Values(Picture{"Empty", [] { return platform::PixelView(); }},
                    Picture{"Black", [] { return filled(platform::makeColour(0, 0, 0)); }},
                    Picture{"BareFelt", [] { return filled(platform::makeColour(40, 82, 25)); }},
                    Picture{"FeltWithOneCard",
                            [] {
                              platform::PixelView p = filled(platform::makeColour(40, 82, 25));
                              // One rectangle of a real card's size, 89 by 126, on felt: a card
                              // alone does not make a table.
                              p.fillRect(300, 300, 389, 426, platform::makeColour(230, 230, 230));
                              return p;
                            }},
                    Picture{"Noise",
                            [] {
                              platform::PixelView p(896, 717);
                              // The fixed seed gives the same noise on every run, so a failure can
                              // be repeated.
                              std::mt19937 random(7);
                              for (int y = 0; y < p.height(); ++y)
                                for (int x = 0; x < p.width(); ++x) p.setPixel(x, y, random() & 0xFFFFFF);
                              return p;
                            }}),
    [](const testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

}  // namespace
