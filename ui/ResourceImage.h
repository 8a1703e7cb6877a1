#pragma once
// Pictures from the program's embedded resources.

#include <QImage>

namespace ui {

// The picture of resource `number`; a null image when there is no such resource
// or its bytes are not a picture.
QImage loadResourceImage(int number);

}  // namespace ui
