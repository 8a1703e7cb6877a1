#pragma once
// The 52 card faces at the size the table shows them, kept as a grid of samples that
// the reader compares with the picture.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/PixelView.h"
#include "tables/kpat/CardIndex.h"
#include "tables/kpat/FaceMask.h"

namespace kpat {

class CardTemplates {
 public:
  // Takes the 52 faces (numbered as in CardIndex.h), all of one size, for a table whose
  // cards the felt shows `tableWidth` wide (0: as wide as the faces; the felt may show
  // a card's partly covered edge as a pixel more), with what each card covers of its
  // face where known. Returns false and keeps nothing when a face is missing or the
  // sizes differ.
  bool set(const std::array<platform::PixelView, kCards>& faces, int tableWidth = 0,
           const std::array<FaceMask, kCards>* covered = nullptr);
  bool empty() const { return width_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The card width of the table the faces were learnt for.
  int tableWidth() const { return tableWidth_; }

  // Sample grid: columns sampleX(i), i < columns(); rows sampleY(j), j < rows().
  int columns() const { return static_cast<int>(xs_.size()); }
  int rows() const { return static_cast<int>(ys_.size()); }
  int sampleX(int i) const { return xs_[i]; }
  int sampleY(int j) const { return ys_[j]; }
  // Samples of one card: rows() rows of columns() BGR triples.
  const std::uint8_t* samples(int card) const { return samples_.data() + card * cardStride(); }
  std::size_t rowStride() const { return xs_.size() * 3; }
  // The whole face of one card, for the close look between near matches.
  const platform::PixelView& face(int card) const { return faces_[card]; }
  // Distance from the card's edges that the samples keep.
  int inset() const { return inset_; }

  // Whether the deck's cards leave a clear part of their rectangle (more than
  // kClearShare of it within the inset): a tab above the card, the table beside it.
  bool leavesClearParts() const { return !covered_.empty(); }
  // What the card covers of its face for such decks; nullptr for the usual decks,
  // whose faces are compared whole.
  const FaceMask* covered(int card) const { return covered_.empty() ? nullptr : &covered_[card]; }
  // The same for the samples of one card, in step with samples(card); nullptr likewise.
  const std::uint8_t* coveredSamples(int card) const {
    return sampleCovered_.empty() ? nullptr : sampleCovered_.data() + card * cardStride();
  }
  static constexpr double kClearShare = 0.05;

  // Each face coarsely: the means of its blocks of kBlock x kBlock pixels (see
  // blockMeans), blockRows() rows of blockColumns() blocks from its top-left corner.
  static constexpr int kBlock = 4;
  int blockColumns() const { return width_ / kBlock; }
  int blockRows() const { return height_ / kBlock; }
  const std::uint8_t* blockMeans(int card) const { return blocks_.data() + card * blockStride(); }

 private:
  std::size_t cardStride() const { return rowStride() * ys_.size(); }
  std::size_t blockStride() const { return static_cast<std::size_t>(blockColumns()) * blockRows() * 3; }
  int width_ = 0;
  int height_ = 0;
  int tableWidth_ = 0;
  int inset_ = 0;
  std::array<platform::PixelView, kCards> faces_;
  std::vector<FaceMask> covered_;
  std::vector<std::uint8_t> sampleCovered_;
  std::vector<int> xs_, ys_;
  std::vector<std::uint8_t> samples_;
  std::vector<std::uint8_t> blocks_;
};

// The means of `rows` x `columns` blocks of n = CardTemplates::kBlock squared pixels
// of the picture, the first with its top-left at (left, top), each as three means
// (blue, green, red) rounded down, row after row into `out`; all inside the picture.
// Where two pictures' means differ by m in all, their pixels differ by at least
// n * m - (n - 1) per mean compared: a cheap bound below a pixel-by-pixel comparison.
void blockMeans(const platform::PixelView& picture, int left, int top, int columns, int rows, std::uint8_t* out);

}  // namespace kpat
