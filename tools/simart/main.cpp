// simart_art: draws the stand-in game's art and writes it as PNG files.
// Usage: simart_art OUTDIR [FONTDIR]
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "platform/Png.h"
#include "tools/simart/Cards.h"
#include "tools/simart/Pages.h"

// Both drawing calls fill one map, and this function writes a picture only after both have
// returned, so an exception while drawing leaves no half-finished set. A bad argument count gives
// exit code 2, any caught failure 1.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: simart_art OUTDIR [FONTDIR]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  const std::string fontDir = argc > 2 ? argv[2] : "/usr/share/fonts/truetype";
  try {
    simart::Fonts fonts(fontDir);
    std::map<std::string, platform::PixelView> art;
    simart::drawCardArt(fonts, art);
    simart::drawPageArt(fonts, art);
    for (const auto& [name, view] : art) {
      std::string error;
      const std::string path = outDir + "/" + name + ".png";
      // The map key becomes the file name, so key "x" goes to OUTDIR/x.png. The first failed write
      // ends the run; pictures written before it stay on disk.
      if (!platform::writePngFile(path, view, &error)) {
        std::fprintf(stderr, "simart_art: cannot write %s: %s\n", path.c_str(), error.c_str());
        return 1;
      }
    }
    std::printf("simart_art: wrote %zu pictures to %s\n", art.size(), outDir.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
