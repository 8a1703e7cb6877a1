#include "app/win32/Win32AboutDialog.h"

#include "app/win32/Win32Items.h"
#include "platform/win32/Win32Shell.h"
#include "support/ProjectPages.h"

namespace app {

namespace {

namespace w = win32items;

constexpr const char* kLegalNotice =
    "This program is free software, offered without any warranty. It reads the game from the screen and plays "
    "it with your mouse.";
constexpr const char* kTrademarkNotice =
    "FreeCell and Pogo are names of their owners, used here only to say which game the program plays. The "
    "program is not made or endorsed by them.";

}  // namespace

Win32AboutDialog::Win32AboutDialog(platform::WindowId owner) : window_(w::kAboutDialog, *this, owner) {}

void Win32AboutDialog::Run() { window_.runModal(); }

void Win32AboutDialog::onOpen() {
  // The link areas show their addresses, in blue.
  window_.setItemText(w::kWebsiteLink, support::pages::kWebsiteText);
  window_.setItemText(w::kContactLink, support::pages::kContactText);
  window_.setItemColour(w::kWebsiteLink, platform::makeColour(0, 0, 255));
  window_.setItemColour(w::kContactLink, platform::makeColour(0, 0, 255));
  window_.showItem(w::kWebsiteLink, true);
  window_.showItem(w::kContactLink, true);
  // The notices in a small, light font.
  for (int item : {w::kLegalNotice, w::kTrademarkNotice}) window_.setItemFont(item, 11, 5, 200);
  window_.setItemText(w::kLegalNotice, kLegalNotice);
  window_.setItemText(w::kTrademarkNotice, kTrademarkNotice);
}

void Win32AboutDialog::onCommand(int id, int) {
  if (id == 1 || id == 2) window_.end(id);  // OK, or Escape and the close box
}

int Win32AboutDialog::LinkAt(int x, int y) const {
  for (int item : {w::kWebsiteLink, w::kContactLink}) {
    const platform::WindowRect r = window_.itemClientRect(item);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return item;
  }
  return 0;
}

bool Win32AboutDialog::handCursorAt(int x, int y) { return LinkAt(x, y) != 0; }

void Win32AboutDialog::onClientClick(int x, int y) {
  // The about box stays open; a browser that does not come is the user's to see.
  const int link = LinkAt(x, y);
  if (link == w::kWebsiteLink) platform::openWithShell(support::pages::kWebsite);
  if (link == w::kContactLink) platform::openWithShell(support::pages::kContact);
}

}  // namespace app
