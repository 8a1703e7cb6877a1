#include "tests/e2e/DialogCounts.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

#include "ui/CSkinDialog.h"
#include "ui/DialogItems.h"
#include "ui/SkinLayout.h"

namespace e2e {
namespace {

constexpr int kStatusSlot = 0;
constexpr int kGamesSlot = 2;
constexpr int kWonSlot = 4;
// Pixels whose channels differ by more than this count as different; drawn text
// differs in whole glyph strokes, far beyond it.
constexpr int kChannelSlack = 24;

// Pixels of `area` that differ between the two pictures.
int differingPixels(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > kChannelSlack || std::abs(qGreen(p) - qGreen(q)) > kChannelSlack ||
          std::abs(qBlue(p) - qBlue(q)) > kChannelSlack)
        ++count;
    }
  return count;
}

// The slot drawn with `text` by a dialog of the live dialog's size.
QImage drawnSlot(CSkinDialog& reference, int slot, const QString& text) {
  for (int i = 0; i < CSkinDialog::kSlotCount; ++i) reference.SetText(i, QString(), false);
  reference.SetText(slot, text, false);
  return reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The count whose line matches the live slot exactly, or -1.
int readSlot(CSkinDialog& reference, const QImage& live, int slot, const QString& format, int maxCount) {
  const QRect area = reference.SlotRect(slot);
  for (int n = 0; n <= maxCount; ++n)
    if (differingPixels(drawnSlot(reference, slot, format.arg(n)), live, area) == 0) return n;
  return -1;
}

// The skin part of a capture of the main dialog: the status lines lie at fixed
// places above the skin's bottom edge; a menu bar above the skin only makes the
// window taller. Null when the capture is too small.
QImage skinPartOf(const QImage& dialog) {
  if (dialog.isNull() || dialog.height() < ui::layout::kSkinHeight) return {};
  // The status lines lie at fixed places on the skin, which the dialog centres
  // between bands of wood; a menu bar above the skin only makes the window taller.
  return dialog.copy(skinLeftIn(dialog), skinTopIn(dialog), ui::layout::kSkinWidth, ui::layout::kSkinHeight);
}

}  // namespace

QImage captureWindow(const std::string& windowId) {
  const WId id = static_cast<WId>(std::strtoull(windowId.c_str(), nullptr, 10));
  return QGuiApplication::primaryScreen()->grabWindow(id).toImage().convertToFormat(QImage::Format_RGB32);
}

bool statusLineShows(const QImage& dialog, const QString& text) {
  const QImage skinPart = skinPartOf(dialog);
  if (skinPart.isNull()) return false;
  CSkinDialog reference(ui::items::kMainDialog, ui::items::kSkinBitmap);
  reference.setFixedSize(skinPart.size());
  return differingPixels(drawnSlot(reference, kStatusSlot, text), skinPart, reference.SlotRect(kStatusSlot)) == 0;
}

std::optional<DialogCounts> readDialogCounts(const QImage& dialog, int maxCount) {
  const QImage skinPart = skinPartOf(dialog);
  if (skinPart.isNull()) return std::nullopt;
  CSkinDialog reference(ui::items::kMainDialog, ui::items::kSkinBitmap);
  reference.setFixedSize(skinPart.size());
  const int games = readSlot(reference, skinPart, kGamesSlot, QStringLiteral("Games: %1"), maxCount);
  // Before the first counted game the line still reads "Wins: 0".
  const QString wonFormat = games > 0 ? QStringLiteral("Won: %1") : QStringLiteral("Wins: %1");
  const int won = readSlot(reference, skinPart, kWonSlot, wonFormat, maxCount);
  if (games < 0 || won < 0) return std::nullopt;
  return DialogCounts{games, won};
}

std::optional<DialogCounts> waitForDialogGames(const std::string& dialog, int games, int seconds,
                                               const std::function<bool()>& keepWaiting) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline && keepWaiting()) {
    const auto shown = readDialogCounts(captureWindow(dialog), games + 2);
    if (shown && shown->games >= games) return shown;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  return std::nullopt;
}

}  // namespace e2e
