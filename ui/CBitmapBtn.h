#pragma once
// A push button drawn entirely from four pictures: normal, hover, pressed and
// disabled. It shows the hand cursor; Tab reaches it, and while it has the focus
// from the keyboard a dotted frame marks it and Space presses it.

#include <QAbstractButton>
#include <QImage>

class CBitmapBtn : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Look { Normal, Hover, Pressed, Disabled };

  explicit CBitmapBtn(QWidget* parent = nullptr);

  // Replaces the four pictures with the resources given by number and clears the
  // hover look. A missing resource leaves that picture empty (nothing drawn).
  void SetBitmaps(int normalId, int hoverId, int pressedId, int disabledId);
  // The numbers last given to SetBitmaps (0 before).
  int normalId() const { return ids_[0]; }

  // Marks the dialog's default button: it starts in its hover look and keeps it
  // until the mouse has been over it and left it.
  void SetDefaultButton();

  bool hover() const { return hover_; }
  // Whether the focus frame is drawn: focus that came from the keyboard.
  bool showsFocus() const { return hasFocus() && keyboardFocus_; }
  // The picture the next paint draws.
  Look currentLook() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void setHover(bool on);

  bool hover_ = false;
  bool keyboardFocus_ = false;
  QImage pictures_[4];
  int ids_[4] = {0, 0, 0, 0};
};
