#pragma once
// The drawing of the dialog's artwork, one function per picture.

#include <QImage>
#include <QString>
#include <map>

namespace uiart {

inline const QString kFontFamily = QStringLiteral("Liberation Sans");

enum class Look { Normal, Hover, Pressed, Disabled };
enum class Tone { Wood, Green, Red };

// The skin (227 x 330): banners, felt display area, statistics panel, rail,
// button recesses and status strip.
QImage drawSkin();
// One 104 x 32 button picture; `background` is the skin under the button.
QImage drawButton(const QImage& background, const QString& caption, int symbol, Tone tone, Look look);
// The hint marker: a red diamond, 23 x 23, on white.
QImage drawMarker();
QImage drawAppIcon();     // 128
QImage drawPlayIcon();    // 133
QImage drawFolderIcon();  // 134

// Every picture by resource number.
std::map<int, QImage> drawAll();

}  // namespace uiart
