/*
 * Turns Qt's button state into one of four pictures. The event handlers keep two flags, hover and
 * keyboard focus, and ask for a repaint; the paint then lets currentLook() choose from these and
 * Qt's down and enabled states. Clicks and key presses are left to QAbstractButton. SetBitmaps
 * clears the hover flag, so SetDefaultButton has to come after it.
 */
#include "ui/CBitmapBtn.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPen>

#include "ui/ResourceImage.h"

CBitmapBtn::CBitmapBtn(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void CBitmapBtn::SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId) {
  // The order is that of Look, whose values index pictures_ in the paint.
  const int ids[4] = {normalId, hoverId, pressedId, disabledId};
  for (int i = 0; i < 4; ++i) {
    ids_[i] = ids[i];
    pictures_[i] = ui::loadResourceImage(ids[i]);
  }
  hover_ = false;
  update();
}

void CBitmapBtn::SetDefaultButton() {
  hover_ = true;
  update();
}

CBitmapBtn::Look CBitmapBtn::currentLook() const {
  if (isDown()) return Look::Pressed;
  if (hover_) return Look::Hover;
  if (!isEnabled()) return Look::Disabled;
  return Look::Normal;
}

QSize CBitmapBtn::sizeHint() const {
  return pictures_[0].isNull() ? QSize(104, 32) : pictures_[0].size();
}

void CBitmapBtn::paintEvent(QPaintEvent*) {
  const QImage& picture = pictures_[static_cast<int>(currentLook())];
  if (picture.isNull()) return;  // a missing picture shows nothing of the button
  QPainter painter(this);
  // Copied as it is, at the top-left corner, never stretched.
  painter.drawImage(QPoint(0, 0), picture, QRect(QPoint(0, 0), size()));
  if (showsFocus()) {
    QPen dotted(Qt::white, 1, Qt::DotLine);
    painter.setPen(dotted);
    // A one-pixel pen reaches one pixel past the rectangle's width and height, so -4 leaves the
    // same 3 pixels free at right and bottom: on 104 x 32 the frame spans columns 3 to 100.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

void CBitmapBtn::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  update();
}

void CBitmapBtn::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  // A drag that started elsewhere does not light the button up.
  if ((QApplication::mouseButtons() & Qt::LeftButton) && !hover_) return;
  if (QApplication::activeWindow() != nullptr) setHover(true);
}

void CBitmapBtn::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  setHover(false);
}

void CBitmapBtn::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  keyboardFocus_ = false;
  // Losing the focus also ends the hover look, even with the mouse still over the button.
  setHover(false);
  update();
}

void CBitmapBtn::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // A disabled button gets no mouse input, so it cannot stay lit.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) setHover(false);
}

void CBitmapBtn::setHover(bool on) {
  if (hover_ == on) return;
  hover_ = on;
  update();
}
