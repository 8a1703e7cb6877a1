/*
 * Looks up embedded bytes by number and decodes them.
 */
#include "ui/ResourceImage.h"

#include "res/Resources.h"

namespace ui {

QImage loadResourceImage(int number) {
  const resources::Resource* r = resources::findResource(number);
  if (r == nullptr || r->size == 0) return {};
  // Without a format argument, Qt probes the bytes' header.
  return QImage::fromData(r->data, static_cast<int>(r->size));
}

}  // namespace ui
