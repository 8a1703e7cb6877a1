// Draws the dialog's artwork: the skin (156), the 24 button pictures (138..164),
// the hint marker (158) and the icons (128, 133, 134), and writes them as PNG files
// into the folder given on the command line (normally res/).
//
//   mivex_uiart OUTPUT_FOLDER
//
// The drawing is deterministic; run it again after changing the art and commit
// the PNG files it writes.

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "tools/uiart/Art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mivex_uiart OUTPUT_FOLDER\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (!QFontDatabase::families().contains(uiart::kFontFamily)) {
    std::fprintf(stderr, "mivex_uiart: font family '%s' is not installed (package fonts-liberation)\n",
                 qPrintable(uiart::kFontFamily));
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists()) {
    std::fprintf(stderr, "mivex_uiart: output folder %s does not exist\n", argv[1]);
    return 1;
  }
  int written = 0;
  for (const auto& [number, image] : uiart::drawAll()) {
    const QString path = out.filePath(QString::number(number) + ".png");
    if (!image.save(path, "PNG")) {
      std::fprintf(stderr, "mivex_uiart: cannot write %s\n", qPrintable(path));
      return 1;
    }
    ++written;
  }
  std::printf("mivex_uiart: wrote %d pictures to %s\n", written, argv[1]);
  return 0;
}
