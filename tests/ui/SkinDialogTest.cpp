// The skinned dialog and its picture buttons, on a real display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>

#include "tests/ui/QtTestSupport.h"
#include "ui/CSkinDialog.h"
#include "ui/DialogItems.h"
#include "ui/ResourceImage.h"
#include "ui/SkinLayout.h"

namespace {

namespace items = ui::items;
namespace layout = ui::layout;

// The skin with its four buttons placed as the main dialog places them.
class SkinDialog : public CSkinDialog {
 public:
  // The client size is set here to the full skin, 227 x 330, which the slot and margin tests below
  // take as their starting size. Show Hint is made the default item, and two tests rest on that:
  // its hover look at the start and the Enter key pressing it.
  SkinDialog() : CSkinDialog(items::kMainDialog, items::kSkinBitmap) {
    SetClientSize(layout::kSkinWidth, layout::kSkinHeight);
    SetDefaultItem(items::kShowHint);
  }
  bool OnInitDialog() override {
    CSkinDialog::OnInitDialog();
    // Both arrays run in the same order, so spot i belongs to button i. A button added to one
    // needs its partner at the same index in the other, and the loop bound of 4 raised.
    const layout::Spot spots[] = {layout::kAutoPlaySpot, layout::kShowHintSpot, layout::kPlayHintSpot,
                                  layout::kCollapseSpot};
    CBitmapBtn* buttons[] = {&autoPlayButton, &showHintButton, &playHintButton, &collapseButton};
    for (int i = 0; i < 4; ++i)
      buttons[i]->setGeometry(spots[i].x, spots[i].y, layout::kButtonWidth, layout::kButtonHeight);
    return true;
  }
  // The cast is unchecked and the pointer is dereferenced at once, so `id` must name an existing
  // picture button of this dialog.
  CBitmapBtn& button(int id) { return *static_cast<CBitmapBtn*>(GetDlgItem(id)); }
};

// GoogleTest builds a new fixture for each test, so a test may resize the dialog, disable buttons
// or set `expanded` without putting anything back.
class SkinDialogTest : public ::testing::Test {
 protected:
  // Qt needs a QApplication before the first widget exists. `dialog` is a member, built before
  // SetUp() runs, so SetUp() would be too late to create it.
  static void SetUpTestSuite() { qtsupport::app(); }
  void SetUp() override {
    dialog.move(40, 40);
    // A fatal failure here skips the test body, so no test looks at pixels or paints of a window
    // that was never exposed.
    ASSERT_TRUE(qtsupport::showAndWait(dialog));
  }
  SkinDialog dialog;
};

}  // namespace

TEST_F(SkinDialogTest, SlotRectanglesOnTheFullSkin) {
  // Rectangles (left, top, right, bottom) with the skin at 227 x 330.
  const int expected[6][4] = {{9, 311, 152, 328},   {168, 311, 227, 326}, {9, 192, 111, 205},
                              {112, 192, 222, 205}, {9, 205, 111, 220},   {112, 205, 222, 220}};
  for (int i = 0; i < 6; ++i) {
    const QRect r = dialog.SlotRect(i);
    EXPECT_EQ(r.left(), expected[i][0]) << "slot " << i;
    EXPECT_EQ(r.top(), expected[i][1]) << "slot " << i;
    // QRect::right() is left + width - 1, while the table holds the edge one past the last column,
    // so the sum is used: slot 0 gives 9 + 143 = 152.
    EXPECT_EQ(r.x() + r.width(), expected[i][2]) << "slot " << i;
    EXPECT_EQ(r.y() + r.height(), expected[i][3]) << "slot " << i;
  }
}

TEST_F(SkinDialogTest, SlotsKeepTheirDistanceFromTheBottomAndRightEdges) {
  const QRect before[3] = {dialog.SlotRect(0), dialog.SlotRect(1), dialog.SlotRect(3)};
  // Only the height shrinks, from 330 to 98, so each slot must move up by 232 and keep its
  // columns. Slot 0 goes from top 311 to top 79.
  dialog.setFixedSize(227, 330 - 232);
  for (int i = 0; i < 3; ++i) {
    // The third sample is slot 3, not slot 2, matching the order in `before`.
    const QRect after = dialog.SlotRect(i == 2 ? 3 : i);
    EXPECT_EQ(after, before[i].translated(0, -232));
  }
}

TEST_F(SkinDialogTest, SetTextAcceptsOnlySlotsZeroToFive) {
  EXPECT_TRUE(dialog.SetText(5, "five", true));
  EXPECT_EQ(dialog.GetText(5), "five");
  EXPECT_FALSE(dialog.SetText(6, "six", true));
  EXPECT_FALSE(dialog.SetText(-1, "minus one", false));
  // The two refused calls must leave the stored texts alone.
  EXPECT_EQ(dialog.GetText(5), "five");
  // Without a redraw the text is still stored, and GetText returns it.
  EXPECT_TRUE(dialog.SetText(0, "Game Not Found", false));
  EXPECT_EQ(dialog.GetText(0), "Game Not Found");
}

TEST_F(SkinDialogTest, StatusFontIsThirteenPixelArialOrItsStandIn) {
  // repaint() paints at once instead of queueing, so the font can be checked without running the
  // event loop.
  dialog.repaint();
  ASSERT_NE(dialog.statusFont(), nullptr);  // created by the first paint
  // QFontInfo describes the font really in use, where QFont would only repeat what was asked for.
  const QFontInfo info(*dialog.statusFont());
  EXPECT_EQ(info.pixelSize(), 13);
  EXPECT_FALSE(info.bold());
  EXPECT_FALSE(info.italic());
  EXPECT_TRUE(info.family() == "Arial" || info.family() == "Liberation Sans") << info.family().toStdString();
}

TEST_F(SkinDialogTest, StatusTextIsDrawnInBlackInsideItsSlot) {
  const QImage blank = dialog.grab().toImage();
  dialog.SetText(0, "Game Not Found", true);
  const QImage shown = dialog.grab().toImage();
  const QRect slot = dialog.SlotRect(0);
  int dark = 0, changedOutside = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      // Only pixels that differ between the two grabs count, so dark parts of the skin itself
      // cannot pass for text.
      if (shown.pixel(x, y) == blank.pixel(x, y)) continue;
      if (!slot.contains(x, y)) ++changedOutside;
      if (qGray(shown.pixel(x, y)) < 60) ++dark;
    }
  EXPECT_GT(dark, 40);
  EXPECT_EQ(changedOutside, 0);
}

TEST_F(SkinDialogTest, ASlotIsRepaintedOnlyWhenItsShownTextChanges) {
  struct Step {
    const char* text;
    bool redraw;
    int paints;
  };
  // The status is set again and again with the same text by the watch loop.
  const Step steps[] = {
      {"Monitoring game...", true, 1}, {"Monitoring game...", true, 0}, {"Thinking...", true, 1},
      {"Playing...", false, 0},        {"Playing...", true, 1},         {"Playing...", true, 0},
  };
  // The fourth and fifth steps are the subtle pair. "Playing..." is first stored without a redraw,
  // leaving "Thinking..." on the screen, so setting it again with a redraw must paint once. A
  // comparison with the stored text alone would miss that paint.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    qtsupport::PaintCounter counter;
    dialog.installEventFilter(&counter);
    dialog.SetText(0, step.text, step.redraw);
    // A queued paint arrives only through the event loop, so events must run before the filter is
    // removed and the count read.
    qtsupport::pump(100);
    dialog.removeEventFilter(&counter);
    EXPECT_EQ(counter.paints, step.paints);
  }
}

TEST_F(SkinDialogTest, ShowHintStartsInItsHoverLookUntilTheMouseLeavesIt) {
  CBitmapBtn& showHint = dialog.button(items::kShowHint);
  EXPECT_EQ(showHint.currentLook(), CBitmapBtn::Look::Hover);
  EXPECT_EQ(dialog.button(items::kPlayHint).currentLook(), CBitmapBtn::Look::Normal);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), showHint.mapToGlobal(QPointF(5, 5)));
  // sendEvent calls the button directly, so the result does not depend on where the real pointer
  // is.
  QApplication::sendEvent(&showHint, &enter);
  EXPECT_TRUE(showHint.hover());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&showHint, &leave);
  // Show Hint is still the default item here, yet leaving it ends the hover look it started with.
  EXPECT_EQ(showHint.currentLook(), CBitmapBtn::Look::Normal);
}

TEST_F(SkinDialogTest, AutoPlayLookSwapsPicturesAndGreysTheHintButtons) {
  CBitmapBtn& autoPlay = dialog.button(items::kAutoPlay);
  CBitmapBtn& showHint = dialog.button(items::kShowHint);
  CBitmapBtn& playHint = dialog.button(items::kPlayHint);
  EXPECT_EQ(autoPlay.normalId(), 150);

  dialog.SetAutoPlayLook(true);
  EXPECT_EQ(autoPlay.normalId(), 153);  // STOP
  EXPECT_FALSE(showHint.isEnabled());
  EXPECT_FALSE(playHint.isEnabled());
  EXPECT_EQ(showHint.currentLook(), CBitmapBtn::Look::Disabled);  // also the default button
  EXPECT_EQ(playHint.currentLook(), CBitmapBtn::Look::Disabled);

  dialog.SetAutoPlayLook(false);
  EXPECT_EQ(autoPlay.normalId(), 150);
  EXPECT_TRUE(showHint.isEnabled());
  EXPECT_TRUE(playHint.isEnabled());

  // The field is set directly, without resizing the dialog, because only its effect on the buttons
  // is tested.
  dialog.expanded = 0;  // collapsed: Show Hint stays grey after auto-play stops
  dialog.SetAutoPlayLook(true);
  dialog.SetAutoPlayLook(false);
  EXPECT_FALSE(showHint.isEnabled());
  EXPECT_TRUE(playHint.isEnabled());
}

TEST_F(SkinDialogTest, ExpandedLookChoosesCollapseOrExpandPictures) {
  CBitmapBtn& collapse = dialog.button(items::kCollapse);
  EXPECT_EQ(collapse.normalId(), 138);
  dialog.SetExpandedLook(false);
  EXPECT_EQ(collapse.normalId(), 141);
  dialog.SetExpandedLook(true);
  EXPECT_EQ(collapse.normalId(), 138);
}

TEST_F(SkinDialogTest, ButtonsPaintTheirPictureForEachLook) {
  CBitmapBtn& playHint = dialog.button(items::kPlayHint);
  // QImage equality also compares the pixel format, so both sides are converted to RGB32 first.
  const auto drawn = [&] { return playHint.grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const auto picture = [](int id) { return ui::loadResourceImage(id).convertToFormat(QImage::Format_RGB32); };
  EXPECT_EQ(drawn(), picture(144));
  playHint.setDown(true);
  EXPECT_EQ(drawn(), picture(146));
  // The button is released before it is disabled, so the last picture tests the disabled look
  // alone.
  playHint.setDown(false);
  playHint.setEnabled(false);
  EXPECT_EQ(drawn(), picture(162));
}

TEST_F(SkinDialogTest, EnterPressesTheDefaultButtonWhileItIsEnabled) {
  int clicks = 0;
  QObject::connect(&dialog.button(items::kShowHint), &QAbstractButton::clicked, [&] { ++clicks; });
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &enter);
  EXPECT_EQ(clicks, 1);
  dialog.SetAutoPlayLook(true);
  // The default button is now disabled, so the same key press must neither click it nor close the
  // dialog.
  QApplication::sendEvent(&dialog, &enter);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SkinDialogTest, CollapsedSkinShowsItsLowerPart) {
  const QImage skin = dialog.skin().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(skin.isNull());
  dialog.collapseHeight = 232;
  dialog.expanded = 0;
  // The window keeps 98 rows, so its row y shows skin row y + 232: the point (220, 95) is compared
  // with skin row 327.
  dialog.setFixedSize(227, 330 - 232);
  const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Where no button or text lies, the dialog shows the skin from row 232 down.
  for (const QPoint p : {QPoint(2, 2), QPoint(113, 3), QPoint(60, 90), QPoint(220, 95)})
    EXPECT_EQ(shown.pixel(p), skin.pixel(p.x(), p.y() + 232)) << p.x() << "," << p.y();
}

TEST(SkinArt, PicturesHaveTheirSizes) {
  EXPECT_EQ(ui::loadResourceImage(156).size(), QSize(227, 330));
  EXPECT_EQ(ui::loadResourceImage(158).size(), QSize(23, 23));
  for (int id = 138; id <= 164; ++id) {
    // These three ids lie inside the range but are not held to the button size, which leaves 24
    // pictures to check.
    if (id == 156 || id == 157 || id == 158) continue;
    EXPECT_EQ(ui::loadResourceImage(id).size(), QSize(104, 32)) << "picture " << id;
  }
  for (int id : {128, 133, 134}) EXPECT_FALSE(ui::loadResourceImage(id).isNull()) << "icon " << id;
}

TEST_F(SkinDialogTest, ATextTooLongForItsSlotScrollsThroughItAndAShortOneStaysStill) {
  const QRect slot = dialog.SlotRect(0);
  const auto drawnSlot = [&] { return dialog.grab(slot).toImage().convertToFormat(QImage::Format_RGB32); };
  dialog.SetText(0, "Game Not Found", true);
  // This gives a scroll time to start, so the zero below means the short text really stays still.
  qtsupport::pump(1500);
  EXPECT_EQ(dialog.SlotScroll(0), 0);

  const QString text = "Website: no browser could open it. Paste the copied address into a browser: "
                       "https://github.com/mivex-project/mivex";
  dialog.SetText(0, text, true);
  // The wait is short so that the picture is taken while the text still rests at its start.
  qtsupport::pump(50);
  const QImage start = drawnSlot();
  EXPECT_EQ(dialog.SlotScroll(0), 0) << "it rests at its start first";
  // Waiting on the scroll position rather than for a fixed time lets a slow machine pass. waitFor
  // keeps handling events between its checks.
  ASSERT_TRUE(qtsupport::waitFor([&] { return dialog.SlotScroll(0) > 60; }, 10000));
  EXPECT_NE(drawnSlot(), start) << "the slot shows a later part of the text";
  // A new text starts again from its beginning.
  dialog.SetText(0, "Monitoring game...", true);
  // No events run between SetText and this check, so the position must be back at 0 at once. The
  // longer wait that follows shows that the old scroll does not carry on.
  EXPECT_EQ(dialog.SlotScroll(0), 0);
  qtsupport::pump(1500);
  EXPECT_EQ(dialog.SlotScroll(0), 0);
}

TEST_F(SkinDialogTest, SideMarginsOfWoodKeepTheSkinAndItsSlotsTogether) {
  const QImage before = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect slotBefore = dialog.SlotRect(3);
  const QRect buttonBefore = dialog.button(items::kAutoPlay).geometry();
  dialog.SetSideMargins(30);
  qtsupport::pump(100);
  EXPECT_EQ(dialog.width(), 227 + 60);
  // The margins widen the widget to 287 but are not part of the client size, while SlotRect and
  // the button geometry include the 30 columns on the left.
  EXPECT_EQ(dialog.ClientSize(), QSize(227, 330));
  EXPECT_EQ(dialog.SlotRect(3), slotBefore.translated(30, 0));
  EXPECT_EQ(dialog.button(items::kAutoPlay).geometry(), buttonBefore.translated(30, 0));
  const QImage after = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(after.copy(30, 0, 227, 330), before) << "the skin, drawn 30 columns further right";
  // The margins cover columns 0 to 29 and 257 to 286. Samples from both sides, and from another
  // row on the left, must have one colour.
  const QRgb wood = after.pixel(0, 100);
  EXPECT_EQ(after.pixel(286, 100), wood);
  EXPECT_EQ(after.pixel(15, 300), wood);
}
