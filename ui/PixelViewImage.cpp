#include "ui/PixelViewImage.h"

#include "platform/PixelView.h"

namespace ui {

QImage imageOf(const platform::PixelView& view) {
  if (view.empty()) return {};
  // The view's rows are blue, green, red bytes; the wrapped image is copied so that
  // it does not outlive the view's storage.
  const QImage wrapped(view.row(0), view.width(), view.height(), static_cast<qsizetype>(view.stride()),
                       QImage::Format_BGR888);
  return wrapped.copy();
}

}  // namespace ui
