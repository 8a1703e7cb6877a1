// simtemplates: writes the reader's templates (res/<n>.png) and reference glyph sets
// (res/2010.txt, res/2002.txt), taken from the stand-in table's drawing.
// Usage: simtemplates OUTDIR [--pages]   (--pages also writes preview pages)
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <string>

#include "platform/Png.h"
#include "sim/render/Renderer.h"
#include "tools/templates/Generate.h"

int main(int argc, char** argv) {
  // The folder is required and the one accepted option must follow it. A wrong count or spelling
  // ends with exit code 2, failures during the work with 1.
  if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--pages")) {
    std::fprintf(stderr, "usage: simtemplates OUTDIR [--pages]\n");
    return 2;
  }
  const std::string dir = argv[1];
  try {
    for (const auto& [name, bytes] : simtemplates::generateAll()) {
      std::ofstream out(dir + "/" + name, std::ios::binary);
      out.write(bytes.data(), std::streamsize(bytes.size()));
      // Tested after the write, so one check covers both a file that did not open and a write that
      // failed. The first failure ends the run and leaves earlier files in place.
      if (!out) {
        std::fprintf(stderr, "simtemplates: cannot write %s/%s\n", dir.c_str(), name.c_str());
        return 1;
      }
      std::printf("%s (%zu bytes)\n", name.c_str(), bytes.size());
    }
    // The returned texts are dropped; the calls are made for the per-character counts they put in
    // the map.
    std::map<char, int> counts;
    simtemplates::glyphSetText(2010, &counts);
    simtemplates::glyphSetText(2002, &counts);
    for (const auto& [ch, n] : counts) std::printf("glyph %c: %d references\n", ch, n);
    if (argc == 3) {
      const sim::Screen screens[] = {sim::Screen::Welcome, sim::Screen::Ready, sim::Screen::Table, sim::Screen::Won,
                                     sim::Screen::Score, sim::Screen::Interstitial, sim::Screen::Lobby};
      for (sim::Screen s : screens) {
        // Only the table page starts from the sample scene. The assignments below then overwrite
        // the same fields for each page, whatever the sample held.
        sim::Scene scene = s == sim::Screen::Table ? simtemplates::sampleTableScene() : sim::Scene{};
        scene.screen = s;
        scene.homeIconShown = s != sim::Screen::Interstitial;
        scene.bonusShown = true;
        scene.gamesWon = 3;
        scene.gamesPlayed = 5;
        platform::PixelView page;
        sim::drawPage(scene, page);
        // Named by the enum's numeric value, so reordering Screen renames the previews.
        const std::string path = dir + "/page-" + std::to_string(int(s)) + ".png";
        std::string error;
        if (!platform::writePngFile(path, page, &error)) {
          std::fprintf(stderr, "simtemplates: %s\n", error.c_str());
          return 1;
        }
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
