#pragma once
// Where xpat2's FreeCell table lies in a picture of its window. The layout is given
// in the KPatience reader's terms, so that the solver-board conversion and the
// foundation test are shared.

#include <optional>
#include <string>

#include "platform/PixelView.h"
#include "tables/kpat/TableLayout.h"

namespace xpat2 {

// Finds the sixteen piles from the outline of the top row's piles (empty or not),
// wherever the table lies in the picture. Nothing, with why, when no table shows.
// Each pile's `bottom` is left at the bottom of one card.
std::optional<kpat::TableLayout> findTableLayout(const platform::PixelView& picture, std::string* why = nullptr);

}  // namespace xpat2
