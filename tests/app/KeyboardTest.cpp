// The main dialog from the keyboard on a real display, beside the stand-in table
// on a virtual desktop: the button keys, Tab and Space/Return, the menus' Alt keys,
// and the tool tips that name the keys.

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "tests/app/DialogWithTable.h"
#include "ui/DialogItems.h"

using namespace app;
namespace items = ui::items;

namespace {

class KeyboardTest : public DialogWithTableTest {
 protected:
  void SetUp() override {
    DialogWithTableTest::SetUp();
    if (HasFatalFailure()) return;
    Locate();
    dialog->activateWindow();
    ASSERT_TRUE(qtsupport::waitFor([this] { return dialog->isActiveWindow(); }));
  }
  CBitmapBtn& Button(int id) { return *static_cast<CBitmapBtn*>(dialog->GetDlgItem(id)); }
  // Whether Show Hint has asked the engine: it shows the answer or polls for it.
  bool HintAsked() {
    return dialog->timers().IsArmed(TIMER_SHOW_WHEN_SOLVED) || !dialog->moveDisplay().actions().empty();
  }
  // A key press to the widget with the keyboard focus, as the window system sends it.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = dialog->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : dialog.get(), static_cast<Qt::Key>(key), modifiers);
    qtsupport::pump(250);  // a key press shows the button pressed for a moment
  }
};

}  // namespace

TEST_F(KeyboardTest, LetterKeysPressTheirButtonsAndTheTipsSaySo) {
  const std::pair<int, const char*> tips[] = {
      {items::kShowHint, "Show Hint (S)"}, {items::kPlayHint, "Play Hint (P)"},
      {items::kAutoPlay, "AutoPlay (A)"},  {items::kCollapse, "Collapse / Expand (C)"}};
  for (const auto& [id, start] : tips)
    EXPECT_TRUE(Button(id).toolTip().startsWith(start)) << Button(id).toolTip().toStdString();

  Key(Qt::Key_C);
  EXPECT_FALSE(dialog->isExpanded());
  Key(Qt::Key_S);  // Show Hint is disabled while collapsed
  EXPECT_FALSE(HintAsked());
  Key(Qt::Key_C);
  EXPECT_TRUE(dialog->isExpanded());

  Key(Qt::Key_S);
  EXPECT_TRUE(HintAsked());

  Key(Qt::Key_A);
  EXPECT_TRUE(autoPlayOn);
  Key(Qt::Key_A);
  EXPECT_FALSE(autoPlayOn);

  WaitForSolver();
  Key(Qt::Key_P);
  EXPECT_TRUE(playHintPending);
}

TEST_F(KeyboardTest, TabGoesFromButtonToButtonAndSpaceOrReturnPressesTheFocusedOne) {
  Button(items::kShowHint).setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> visited;
  for (int i = 0; i < 4; ++i) {
    visited.push_back(dialog->focusWidget());
    Key(Qt::Key_Tab);
  }
  const std::vector<QWidget*> order = {&Button(items::kShowHint), &Button(items::kPlayHint),
                                       &Button(items::kAutoPlay), &Button(items::kCollapse)};
  EXPECT_EQ(visited, order);
  EXPECT_EQ(dialog->focusWidget(), &Button(items::kShowHint)) << "back to the first";
  EXPECT_TRUE(Button(items::kShowHint).showsFocus());

  Key(Qt::Key_Backtab);
  ASSERT_EQ(dialog->focusWidget(), &Button(items::kCollapse));
  Key(Qt::Key_Space);
  EXPECT_FALSE(dialog->isExpanded());
  // Return presses the focused button, not the default one (Show Hint).
  Key(Qt::Key_Return);
  EXPECT_TRUE(dialog->isExpanded());
  EXPECT_FALSE(HintAsked()) << "Show Hint was not pressed";
}

TEST_F(KeyboardTest, AltKeysOpenTheMenus) {
  const std::pair<Qt::Key, const char*> menus[] = {
      {Qt::Key_O, "Program options"}, {Qt::Key_R, "Pogo"}, {Qt::Key_H, "About Freecell Mivex"}};
  for (const auto& [key, firstItem] : menus) {
    Key(key, Qt::AltModifier);
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << firstItem;
    EXPECT_EQ(open->actions().first()->text(), firstItem);
    open->close();
    qtsupport::pump(100);
  }
}
