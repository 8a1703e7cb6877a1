#pragma once
// A dialog window made from a dialog template of the program's resource script, run
// modally on the calling thread. What happens in it (commands, timers, painting of
// the client area and of owner-drawn items, the tray icon's messages) goes to a
// DialogEvents object; the dialog's items are reached by their numbers. This header
// needs no window-system header, so that the program's dialogs outside platform/
// are written against it.

#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/PixelView.h"

namespace platform {

// A text drawn over the client area's picture, single-line, left- and top-aligned,
// clipped to nothing: left, top, right, bottom in client pixels.
struct DialogText {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::string text;  // UTF-8
};

// The look an owner-drawn button is to be drawn in.
enum class ItemLook { Normal, Hover, Pressed, Disabled };

// What the mouse did on the tray icon.
enum class TrayMouse { RightButton, DoubleClick, Other };

class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  // The dialog's items exist; it is not yet shown.
  virtual void onOpen() {}
  // A button, menu command or accelerator; `code` is the notification (0 for a click
  // or a menu command, and for example a list's selection change).
  virtual void onCommand(int /*id*/, int /*code*/) {}
  // A slider moved.
  virtual void onScroll(int /*id*/) {}
  virtual void onTimer(int /*id*/) {}
  virtual void onMinimized() {}
  // The close box: true lets the dialog end (with result 2, as Cancel). Escape and
  // Cancel come to onCommand as command 2.
  virtual bool onClose() { return true; }
  virtual void onTray(TrayMouse /*mouse*/) {}
  // Draws the whole client area (`client` has its size) and the texts over it. A dialog
  // that paints nothing itself leaves `client` empty.
  virtual void paintClient(PixelView& /*client*/, std::vector<DialogText>& /*texts*/) {}
  // Draws owner-drawn item `id` in `look` into `out`, which has the item's size.
  virtual void paintItem(int /*id*/, ItemLook /*look*/, PixelView& /*out*/) {}
  // A press of the left button on the client area outside any item, in client pixels.
  virtual void onClientClick(int /*x*/, int /*y*/) {}
  // Whether the hand cursor shows at client point (x, y), as over a link. (Owner-drawn
  // buttons show it always.)
  virtual bool handCursorAt(int /*x*/, int /*y*/) { return false; }
};

class Win32DialogWindow {
 public:
  // The dialog of template `templateId`, owned by `owner` (none: a top-level dialog).
  Win32DialogWindow(int templateId, DialogEvents& events, WindowId owner = kNoWindow);
  ~Win32DialogWindow();
  Win32DialogWindow(const Win32DialogWindow&) = delete;
  Win32DialogWindow& operator=(const Win32DialogWindow&) = delete;

  // Shows the dialog and runs its messages until end(); answers the result given to
  // end, or -1 when the dialog could not be made.
  int runModal();
  void end(int result);
  bool isOpen() const;

  WindowId id() const;
  WindowId itemId(int item) const;
  // The client area's top-left pixel on the screen, and its size.
  ScreenPoint clientOrigin() const;
  ScreenSize clientSize() const;
  // The logical pixels per inch of the window's screen, across plus down (192 at
  // normal font size).
  int logicalDpiSum() const;
  // Moves the window's outer top-left corner to the screen point (x, y).
  void moveTo(int x, int y);
  // Sets the size of the client area, keeping the window's place.
  void setClientSize(int width, int height);

  // Window timers by id; arming a running timer restarts it.
  void setTimer(int id, int ms);
  void killTimer(int id);

  void setTitleIcon(int iconResource);
  // The dialog draws its whole client area itself (paintClient) and nothing erases it.
  void setPaintsClient(bool on);
  void setTopmost(bool on);
  void bringToFront();
  bool isMinimized() const;
  void hide();
  // Shows the window in its restored state.
  void restore();

  // The whole client area, or one rectangle of it (client pixels, right and bottom
  // exclusive), is painted again.
  void invalidate();
  void invalidateRect(int left, int top, int right, int bottom);

  // Items.
  void setItemText(int item, const std::string& text);
  std::string itemText(int item) const;
  void enableItem(int item, bool on);
  bool itemEnabled(int item) const;
  void showItem(int item, bool on);
  bool itemShown(int item) const;
  // Places an item at client pixels (x, y) with the given size.
  void placeItem(int item, int x, int y, int width, int height);
  // The item's rectangle in client pixels (right and bottom exclusive).
  WindowRect itemClientRect(int item) const;
  void invalidateItem(int item);
  // A text item in the system's default face at `height` x `width` pixels of `weight`
  // (400 normal, 200 extra-light).
  void setItemFont(int item, int height, int width, int weight);
  // A text item drawn in `colour` on the dialog's background.
  void setItemColour(int item, Colour colour);
  void setChecked(int item, bool on);
  bool checked(int item) const;
  // Owner-drawn buttons: painted through DialogEvents::paintItem, with a hover look
  // while the mouse is over them.
  void makeOwnerDrawn(int item);
  // A drop-down list.
  void addListItem(int item, const std::string& text);
  void selectListItem(int item, int index);  // -1 selects nothing
  int selectedListItem(int item) const;
  // A slider.
  void setSliderRange(int item, int low, int high, int tickEvery);
  void setSliderPosition(int item, int position);
  int sliderPosition(int item) const;
  // A button showing icon resource `iconResource` at 16 x 16.
  void setButtonIcon(int item, int iconResource);

  // The tray icon with the program's icon and `tip`; its mouse messages reach onTray.
  bool addTrayIcon(int iconResource, const std::string& tip);
  void removeTrayIcon();
  // Shows the first pop-up of menu resource `menuResource` at the cursor; its command
  // reaches onCommand.
  void trackPopupMenu(int menuResource);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
}  // namespace platform
