#pragma once
// The page backgrounds of every screen and the patches of every button look.

#include <map>
#include <string>

#include "platform/PixelView.h"
#include "tools/simart/Text.h"

namespace simart {

// Adds every page, button patch, the home icon and the pop-up to `out`.
void drawPageArt(const Fonts& fonts, std::map<std::string, platform::PixelView>& out);

}  // namespace simart
