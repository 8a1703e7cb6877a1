#pragma once
// The web page of fcsim --serve: an 848 x 600 canvas that shows the server's frames
// pixel for pixel and sends the browser's mouse input back.

#include <QByteArray>

namespace sim {

QByteArray tablePageHtml();

}  // namespace sim
