#pragma once
// A picture of the game prepared for transparent drawing (see CTransBmp), prepared
// again only when the pixels it comes from change. The display paints the same
// captures many times over (every watch tick, and again for each blink).

#include "platform/PixelView.h"
#include "ui/CTransBmp.h"

class CachedTransBmp {
 public:
  // The prepared picture of `view`; an empty view gives an empty picture.
  const CTransBmp& Of(const platform::PixelView& view);
  // Whether the picture is prepared and was made from exactly these pixels.
  bool IsOf(const platform::PixelView& view) const { return made_ && view == source_; }

 private:
  platform::PixelView source_;  // the pixels the picture was made from
  CTransBmp picture_;
  bool made_ = false;
};
