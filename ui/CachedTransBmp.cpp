/*
 * Compares each view with the last one converted and masks it again only when they differ.
 */
#include "ui/CachedTransBmp.h"

#include "ui/PixelViewImage.h"

const CTransBmp& CachedTransBmp::Of(const platform::PixelView& view) {
  if (!made_ || !(view == source_)) {
    source_ = view;
    picture_.SetImage(ui::imageOf(view));
    made_ = true;
  }
  return picture_;
}
