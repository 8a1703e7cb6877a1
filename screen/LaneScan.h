#pragma once
// The template scan of ImageSearch, sixteen neighbouring positions at a time: the
// region is split into one plane a colour channel, and each template pixel is
// compared with the sixteen region pixels under it in one step. Same answer as
// trying the positions one by one: the first position in row order with at most
// `allowance` pixels that differ by more than `tolerance` on some channel.

#include "platform/PixelView.h"
#include "screen/Geometry.h"

namespace screen {

// False when this form cannot answer (no vector unit, or an allowance of 255 or
// more, which its byte counters cannot hold); `handled` says which. Otherwise as
// above, with the template no larger than the region, both non-empty and
// tolerance >= 0. `out` is the top-left corner of the match.
bool laneScan(const platform::PixelView& region, const platform::PixelView& templ, int allowance,
              int tolerance, Point& out, bool& handled);

}  // namespace screen
