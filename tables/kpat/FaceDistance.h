#pragma once
// How far a face shown in a picture is from a card's face: the share of colour
// samples that differ by more than the smoothing of strokes would explain.

#include <cstddef>
#include <cstdint>

#include "platform/PixelView.h"
#include "tables/kpat/FaceMask.h"

namespace kpat {

// The distance of a face that could not be compared at all.
constexpr int kNoDistance = 1 << 30;

// How many of the n bytes differ by more than the smoothing of strokes explains.
long differingSamples(const std::uint8_t* a, const std::uint8_t* b, std::size_t n);
// The same, counting only the bytes where `covered` (see FaceMask) is 1.
long differingSamples(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* covered, std::size_t n);
// How many of the n bytes of `covered` are 1.
long coveredSamples(const std::uint8_t* covered, std::size_t n);

// `differing` of `all` samples as a share of 10000; kNoDistance when `all` is 0.
int perTenThousand(long differing, long all);

// Colour samples (of 10000) that differ between the face whose top left corner lies
// at (left, top) in the picture, `visible` rows of it showing, and `face`, pixel by
// pixel, leaving `inset` pixels along the edges (rounded corners and anti-aliased
// borders differ most between renderers). Parts outside the picture are left out.
// With `stopAbove` the count stops once the distance is sure to exceed it, and the
// result is then only known to be above `stopAbove`. With `covered`, only what the
// card covers of its face is compared.
int faceDistance(const platform::PixelView& picture, int left, int top, int visible, const platform::PixelView& face,
                 int inset, int stopAbove = kNoDistance, const FaceMask* covered = nullptr);

}  // namespace kpat
