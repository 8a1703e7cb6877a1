/*
 * Renders a page without a window: options prepare a Session, the session becomes a Scene, and the
 * scene becomes pixels. The image and the optional truth text come from the same Scene, so they
 * describe the same state.
 */
#include "sim/fcsim/FrameMode.h"

#include <cstdio>

#include "platform/Png.h"
#include "sim/game/SceneBuilder.h"
#include "sim/game/Screens.h"
#include "sim/game/Session.h"
#include "sim/game/Truth.h"
#include "sim/render/Renderer.h"

namespace sim {

void prepareFrameSession(Session& session, const Options& options) {
  session.dealNext(0);
  session.playRandomMoves(options.randomMoves);
  // An unknown screen name falls back to the table.
  const Screen screen = screenFromName(options.screen).value_or(Screen::Table);
  session.show(screen);
  if (screen == Screen::Score) session.showBonus();
}

Scene frameScene(const Options& options) {
  Session session(options);
  prepareFrameSession(session, options);
  return buildScene(session);
}

bool renderFrame(const Options& options, std::string& error) {
  const Scene scene = frameScene(options);

  platform::PixelView page;
  drawPage(scene, page);
  if (!platform::writePngFile(options.frame, page, &error)) return false;
  if (options.truth.empty()) return true;
  const std::string text = truthText(scene);
  // Binary mode keeps line ends as they are on Windows too.
  std::FILE* f = std::fopen(options.truth.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered data may fail to reach the disk until fclose, so its result counts. It stands before
  // ok so that the file is closed after a short write as well.
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok) error = options.truth + ": cannot write the truth file";
  return ok;
}

}  // namespace sim
