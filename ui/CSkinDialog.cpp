/*
 * Paints a dialog from one skin picture shifted by skinLeft_ and skinTop_, the two offsets that
 * child placement adds as well. The constructor registers the buttons, the first show runs
 * OnInitDialog to load their pictures, and SetText stores texts that the paint draws into their
 * slots. A text too wide for its slot starts a timer whose ScrollStep advances and repaints it,
 * until no slot overflows. Return and Enter become clicks on a picture button.
 */
#include "ui/CSkinDialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

#include "ui/DialogItems.h"
#include "ui/ResourceImage.h"
#include "ui/SkinLayout.h"

namespace layout = ui::layout;

namespace {

void give(CBitmapBtn& button, const ui::items::ButtonBitmaps& b) {
  button.SetBitmaps(b.normal, b.hover, b.pressed, b.disabled);
}

QRect slotRectFor(int slot, int w, int h) {
  const layout::SlotRect r = layout::statusSlotRect(slot, w, h);
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A long status text moves 2 pixels every 40 ms, after resting 1.2 s at its start;
// its copy follows it at this gap.
constexpr int kScrollStepMs = 40;
constexpr int kScrollStepPixels = 2;
// Counted in timer steps (30 x 40 ms = 1.2 s), so a new kScrollStepMs alters this rest as well as
// the speed of 50 pixels a second.
constexpr int kScrollPauseSteps = 30;
constexpr int kScrollGap = 40;

}  // namespace

CSkinDialog::CSkinDialog(int templateId, int skinId, QWidget* parent)
    : QDialog(parent),
      autoPlayButton(this),
      playHintButton(this),
      showHintButton(this),
      collapseButton(this),
      skin_(ui::loadResourceImage(skinId)),
      templateId_(templateId) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the skin covers the whole client area
  RegisterItem(ui::items::kAutoPlay, &autoPlayButton);
  RegisterItem(ui::items::kPlayHint, &playHintButton);
  RegisterItem(ui::items::kShowHint, &showHintButton);
  RegisterItem(ui::items::kCollapse, &collapseButton);
  scroller_.setInterval(kScrollStepMs);
  connect(&scroller_, &QTimer::timeout, this, [this] { ScrollStep(); });
}

// The four buttons are members that also have the dialog as parent. They are destroyed before the
// QDialog base deletes its children, and each leaves the child list as it goes, so none is deleted
// twice.
CSkinDialog::~CSkinDialog() = default;

bool CSkinDialog::OnInitDialog() {
  expanded = 1;
  give(autoPlayButton, ui::items::kAutoPlayBitmaps);
  give(playHintButton, ui::items::kPlayHintBitmaps);
  give(showHintButton, ui::items::kShowHintBitmaps);
  give(collapseButton, ui::items::kCollapseBitmaps);
  // Comes last because SetBitmaps clears the hover look that marks the default button.
  if (auto* b = qobject_cast<CBitmapBtn*>(GetDlgItem(defaultItem_))) b->SetDefaultButton();
  return true;
}

void CSkinDialog::setVisible(bool visible) {
  if (visible && !initialised_) {
    // Set before the call, so a show made from within OnInitDialog does not run it again.
    initialised_ = true;
    OnInitDialog();
  }
  QDialog::setVisible(visible);
}

QWidget* CSkinDialog::GetDlgItem(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

void CSkinDialog::SetClientSize(int width, int height) {
  setFixedSize(width + 2 * skinLeft_, height + skinTop_);
  if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, this->width(), skinTop_);
}

void CSkinDialog::SetSideMargins(int margin) {
  // Measured before skinLeft_ changes, since ClientSize() subtracts it: going from margin 0 to 20,
  // a client 500 wide stays 500, the children move by 20 and the dialog becomes 540 wide.
  const QSize client = ClientSize();
  const int shift = margin - skinLeft_;
  skinLeft_ = margin;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != menuBar_ && !child->isWindow()) child->move(child->x() + shift, child->y());
  SetClientSize(client.width(), client.height());
}

void CSkinDialog::SetMenuBar(QMenuBar* bar) {
  const QSize client = ClientSize();
  const int shift = bar->sizeHint().height() - skinTop_;
  bar->setParent(this);
  menuBar_ = bar;
  skinTop_ += shift;
  // Children placed so far keep their places on the skin.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != bar && !child->isWindow()) child->move(child->x(), child->y() + shift);
  SetClientSize(client.width(), client.height());
  // setParent hid the bar, so it has to be shown again.
  bar->show();
}

void CSkinDialog::PlaceItem(QWidget* item, int x, int y, int width, int height) {
  item->setGeometry(x + skinLeft_, y + skinTop_, width, height);
}

bool CSkinDialog::SetText(int slot, const QString& text, bool redraw) {
  if (slot < 0 || slot >= kSlotCount) return false;
  // The loop sets the same status twice a second: a slot that already shows the
  // text is not repainted.
  if (texts_[slot] == text && !undrawn_[slot]) return true;
  texts_[slot] = text;
  // Remembers a text stored without a repaint, so that the same text given later with `redraw`
  // gets past the early return.
  undrawn_[slot] = !redraw;
  scroll_[slot] = 0;
  scrollPause_[slot] = kScrollPauseSteps;
  if (Overflows(slot) && !scroller_.isActive()) scroller_.start();
  if (redraw) update(SlotRect(slot));
  return true;
}

const QFont& CSkinDialog::StatusFont() const {
  if (!font_) font_ = std::make_unique<QFont>(MakeStatusFont());
  return *font_;
}

bool CSkinDialog::Overflows(int slot) const {
  return QFontMetrics(StatusFont()).horizontalAdvance(texts_[slot]) > SlotRect(slot).width();
}

void CSkinDialog::ScrollStep() {
  bool moving = false;
  for (int i = 0; i < kSlotCount; ++i) {
    if (!Overflows(i)) {
      scroll_[i] = 0;
      continue;
    }
    // A resting text counts as moving too, which keeps the timer running through its pause.
    moving = true;
    if (scrollPause_[i] > 0) {
      --scrollPause_[i];
      continue;
    }
    const int cycle = QFontMetrics(StatusFont()).horizontalAdvance(texts_[i]) + kScrollGap;
    // With a cycle of 241 the scroll reaches 240, then 242 % 241 = 1, which the test below turns
    // into 0; an even cycle lands on 0 by itself.
    scroll_[i] = (scroll_[i] + kScrollStepPixels) % cycle;
    // Back at the start: rest there again before the next pass.
    if (scroll_[i] == 0 || scroll_[i] < kScrollStepPixels) {
      scroll_[i] = 0;
      scrollPause_[i] = kScrollPauseSteps;
    }
    update(SlotRect(i));
  }
  if (!moving) scroller_.stop();
}

QString CSkinDialog::GetText(int slot) const {
  return slot >= 0 && slot < kSlotCount ? texts_[slot] : QString();
}

QRect CSkinDialog::SlotRect(int slot) const {
  return slot >= 0 && slot < kSlotCount ? slotRectFor(slot, ClientSize().width(), height()).translated(skinLeft_, 0)
                                        : QRect();
}

void CSkinDialog::SetAutoPlayLook(bool on) {
  if (on) {
    give(autoPlayButton, ui::items::kStopBitmaps);
    showHintButton.setEnabled(false);
    playHintButton.setEnabled(false);
  } else {
    give(autoPlayButton, ui::items::kAutoPlayBitmaps);
    // Reads `expanded`, so the caller has to update that before switching the AutoPlay look off.
    showHintButton.setEnabled(expanded != 0);
    playHintButton.setEnabled(true);
  }
  update();
}

// Changes the button's pictures only; `expanded`, which picks the skin rows in the paint, is not
// touched here.
void CSkinDialog::SetExpandedLook(bool isExpanded) {
  give(collapseButton, isExpanded ? ui::items::kCollapseBitmaps : ui::items::kExpandBitmaps);
  update();
}

void CSkinDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The button the user has tabbed to, else the default one.
    auto* button = qobject_cast<CBitmapBtn*>(focusWidget());
    if (button == nullptr || !button->showsFocus()) button = qobject_cast<CBitmapBtn*>(GetDlgItem(defaultItem_));
    // click() itself refuses a disabled button but not a hidden one.
    if (button != nullptr && button->isEnabled() && button->isVisible()) button->click();
    // The key is used up even when no button was pressed, so QDialog does not act on it as well.
    return;
  }
  QDialog::keyPressEvent(event);
}

QFont CSkinDialog::MakeStatusFont() {
  const QString family =
      QFontDatabase::families().contains(QStringLiteral("Arial")) ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans");
  QFont f(family);
  f.setPixelSize(13);  // 10 points at 96 pixels per inch, whatever the screen's density
  f.setWeight(QFont::Normal);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  return f;
}

void CSkinDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Collapsed, the picture's top rows are skipped: with a collapseHeight of 200, drawing starts at
  // row 200 of the skin.
  const int sourceTop = expanded != 0 ? 0 : collapseHeight;
  const QRect source(0, sourceTop, ClientSize().width(), ClientSize().height());
  // Past the skin's edge (a dialog enlarged for large fonts, side margins) its wood continues.
  if (skin_.isNull() || !skin_.rect().contains(source) || skinLeft_ > 0) {
    const QColor wood = skin_.isNull() ? QColor(Qt::black) : QColor(skin_.pixel(layout::kWoodSample.x, layout::kWoodSample.y));
    painter.fillRect(rect(), wood);
  }
  if (!skin_.isNull()) painter.drawImage(QPoint(skinLeft_, skinTop_), skin_, source);

  painter.setFont(StatusFont());
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  for (int i = 0; i < kSlotCount; ++i) {
    if (texts_[i].isEmpty()) continue;
    const QRect slot = SlotRect(i);
    if (scroll_[i] == 0 && !Overflows(i)) {
      painter.drawText(slot, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texts_[i]);
      continue;
    }
    // The text and, once it has moved, its next copy, both cut at the slot's edges.
    painter.save();
    painter.setClipRect(slot);
    const int cycle = painter.fontMetrics().horizontalAdvance(texts_[i]) + kScrollGap;
    // For a slot at 10 and a text 200 wide scrolled by 50, the cycle is 240 and the copies start
    // at -40 and 200. As the scroll nears the cycle, the second copy nears the slot's left edge,
    // so the return to 0 shows no jump.
    for (int x : {slot.left() - scroll_[i], slot.left() - scroll_[i] + cycle}) {
      const QRect line(x, slot.top(), cycle, slot.height());
      painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texts_[i]);
    }
    painter.restore();
  }
}
