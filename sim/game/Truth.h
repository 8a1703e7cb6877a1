#pragma once
// The truth of a page: what a perfect reader of the stand-in page reports, as text.
//   state 8
//   origin 180,120
//   report .............X......
//   freecells AS .. 8H ..
//   foundations 2S .. .. ..
//   column1 KS 2D TS
//   ... column8
// Cards are rank then suit, ".." an empty place, "##" a card back, "." a letter that
// cannot be read (a covered suit corner). Columns list their slots from the top
// down to the last card. Screens other than the table end after the report line.

#include <string>

#include "sim/render/Scene.h"

namespace sim {

// The 20-character report of the buttons that the page shows.
std::string sceneReport(const Scene& scene);

// Where the reader's origin lies on the page: the screen's anchor centre, or the
// home icon's centre on the site pages.
Point sceneOrigin(const Scene& scene);

std::string truthText(const Scene& scene);

}  // namespace sim
