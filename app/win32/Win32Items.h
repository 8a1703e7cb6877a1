#pragma once
// Items of the Windows dialogs that only the Windows program has.

namespace app::win32items {

// Hidden items of the main dialog holding the status texts 0 to 5, as drawn on the
// skin, where tools that read windows find them.
constexpr int kFirstStatusText = 1100;
// The options dialog's line that says what went wrong (a sound that cannot play).
constexpr int kOptionsStatus = 1050;
// The about box's items.
constexpr int kAboutDialog = 100;
constexpr int kWebsiteLink = 1062;
constexpr int kContactLink = 1063;
constexpr int kLegalNotice = 1000;
constexpr int kTrademarkNotice = 999;

}  // namespace app::win32items
