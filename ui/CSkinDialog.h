#pragma once
// A dialog painted from one skin picture, with the four play-control picture
// buttons (AutoPlay 1003, Show Hint 1004, Play Hint 1005, Collapse 1006) and six
// one-line status texts drawn into fixed places of the skin.

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTimer>
#include <map>
#include <memory>

#include "ui/CBitmapBtn.h"

class QMenuBar;

class CSkinDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSlotCount = 6;

  // `templateId` names the dialog, `skinId` the skin picture resource.
  CSkinDialog(int templateId, int skinId, QWidget* parent = nullptr);
  ~CSkinDialog() override;

  // Stores the text of status slot 0..5 and, with `redraw`, repaints that slot.
  // False (nothing changes) for any other slot. A text wider than its slot scrolls
  // through it, after a short pause at its start.
  bool SetText(int slot, const QString& text, bool redraw);
  // How many pixels a scrolling text has moved to the left (0 for one that fits).
  int SlotScroll(int slot) const { return slot >= 0 && slot < kSlotCount ? scroll_[slot] : 0; }
  QString GetText(int slot) const;
  // Where slot `slot` is drawn, in client pixels (empty for a bad slot).
  QRect SlotRect(int slot) const;

  // AutoPlay shows STOP while on; Show Hint and Play Hint are disabled while on.
  // Off: Show Hint is enabled only while expanded.
  virtual void SetAutoPlayLook(bool on);
  // The Collapse button reads COLLAPSE when expanded, EXPAND when collapsed.
  virtual void SetExpandedLook(bool expanded);

  // The child registered under a dialog item number, or nullptr.
  QWidget* GetDlgItem(int id) const;

  // Puts `bar` (which the dialog takes over) across the top of the dialog, above the
  // skin: the skin, its status slots and the items placed with PlaceItem lie below it.
  void SetMenuBar(QMenuBar* bar);
  QMenuBar* menuBar() const { return menuBar_; }
  // Rows above the skin: the menu bar's height, 0 without one.
  int SkinTop() const { return skinTop_; }
  // Columns of plain wood left (and right) of the skin; 0 unless SetSideMargins.
  int SkinLeft() const { return skinLeft_; }
  // The skinned area's size: the dialog without its menu bar and side margins.
  QSize ClientSize() const { return QSize(width() - 2 * skinLeft_, height() - skinTop_); }
  // Widens the dialog by `margin` columns of the skin's wood on either side; the
  // skin and everything on it keep their places on the skin.
  void SetSideMargins(int margin);

  // The status-text font: Arial (Liberation Sans where Arial is absent), 13 pixels,
  // normal weight. Null until the first paint creates it.
  const QFont* statusFont() const { return font_.get(); }
  static QFont MakeStatusFont();

  int templateId() const { return templateId_; }
  const QImage& skin() const { return skin_; }

  // 1 while the display area is shown; the Collapse command toggles it.
  int expanded = 1;
  // Rows of the skin the dialog loses when collapsed.
  int collapseHeight = 0;

 protected:
  // Runs once, just before the dialog is first shown: expanded state, button
  // pictures. Derived dialogs call the base first.
  virtual bool OnInitDialog();
  bool initialised() const { return initialised_; }
  // Gives the skinned area a new fixed size (the menu bar comes on top of it).
  void SetClientSize(int width, int height);
  // Places a child at skin coordinates.
  void PlaceItem(QWidget* item, int x, int y, int width, int height);
  // Marks the item that starts in its hover look as the default button.
  void SetDefaultItem(int id) { defaultItem_ = id; }
  void RegisterItem(int id, QWidget* widget) { items_[id] = widget; }

  void setVisible(bool visible) override;
  // Tab and Shift+Tab go from button to button; Return and Enter press the button
  // tabbed to (the one with the focus frame), else the default button; Space
  // presses the focused one.
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  CBitmapBtn autoPlayButton;
  CBitmapBtn playHintButton;
  CBitmapBtn showHintButton;
  CBitmapBtn collapseButton;

 private:
  // Created on first use (first paint or first long text).
  mutable std::unique_ptr<QFont> font_;
  const QFont& StatusFont() const;
  QString texts_[kSlotCount];
  bool undrawn_[kSlotCount] = {};  // set without a redraw since it was last drawn
  int scroll_[kSlotCount] = {};
  int scrollPause_[kSlotCount] = {};  // steps left before a long text starts to move
  QTimer scroller_;
  void ScrollStep();
  bool Overflows(int slot) const;
  QImage skin_;
  int templateId_;
  int defaultItem_ = 0;
  bool initialised_ = false;
  std::map<int, QWidget*> items_;
  QMenuBar* menuBar_ = nullptr;
  int skinTop_ = 0;
  int skinLeft_ = 0;
};
