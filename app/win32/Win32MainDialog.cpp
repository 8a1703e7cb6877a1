/*
 * Joins the game loop to the Windows dialog, in both directions. Commands, timer ticks and
 * minimizing come in as window events and mostly go on to the loop; the loop answers through the
 * Show, Arm and Clear methods, which store the new state and invalidate the area concerned.
 * Drawing happens later, in paintClient and paintItem, from that stored state. The expanded or
 * collapsed state is shared by the layout, the painting and the enabling of the hint button, so
 * these must change together.
 */
#include "app/win32/Win32MainDialog.h"

#include <chrono>
#include <ctime>

#include "app/AutoPlayFlags.h"
#include "app/DialogPlacement.h"
#include "app/HistoryLocation.h"
#include "app/MenuIds.h"
#include "app/win32/Win32AboutDialog.h"
#include "app/win32/Win32Items.h"
#include "app/win32/Win32OptionsDialog.h"
#include "app/win32/WebPage.h"
#include "platform/Files.h"
#include "platform/win32/Win32Shell.h"
#include "screen/Capture.h"
#include "settings/Config.h"
#include "settings/ProgramFolder.h"
#include "settings/Settings.h"
#include "support/Support.h"
#include "ui/DialogItems.h"
#include "ui/SkinLayout.h"

namespace app {

namespace items = ui::items;
namespace layout = ui::layout;
using namespace app::menu;

namespace {

constexpr int kSlotCount = 6;
// Bounds what OnInstructions reads of the page: 1 << 20 is 1,048,576 bytes.
constexpr std::size_t kMaxInstructionsBytes = 1 << 20;

platform::PixelView resourcePicture(int number) {
  platform::PixelView view;
  screen::loadTemplateBitmap(number, view);  // a missing picture stays empty
  return view;
}

}  // namespace

// The window and the loop both receive this object as their listener while it is still being
// constructed. The skin picture is loaded twice, once for the display's background and once for
// paintClient.
Win32MainDialog::Win32MainDialog(platform::Desktop& desktop)
    : desktop_(desktop),
      window_(items::kMainDialog, *this),
      loop_(desktop, *this),
      display_(resourcePicture(items::kSkinBitmap), layout::kDisplayX, layout::kDisplayY,
               resourcePicture(items::kMarkerBitmap)),
      skin_(resourcePicture(items::kSkinBitmap)) {
  loop_.historyFile = defaultHistoryFile();
  gamescreen::GameScreen& screen = loop_.gameScreen();
  MovePictureSources& shown = display_.sources;
  // The sources are callbacks, so each paint asks for the capture and move points of that moment.
  // They hold a reference to the loop's screen and may be called only while loop_ exists.
  shown.boardPicture = [&screen] { return &screen.boardPicture(); };
  shown.boardPictureRect = [&screen] { return screen.boardPictureRect(); };
  shown.elementPicture = [&screen](int i) -> const platform::PixelView* {
    // An index outside the array gives null, which the display takes as an element not captured
    // yet.
    return i >= 0 && i < gamescreen::kElementCount ? &screen.elementPictures()[static_cast<std::size_t>(i)] : nullptr;
  };
  shown.fromPoint = [] { return engine::fromPoint.load(); };
  shown.toPoint = [] { return engine::toPoint.load(); };
  shown.alwaysHint = [] { return settings::settingsRecord.AlwaysHint; };
}

// Close() ends the dialog with 0, which gives exit code 0; only a negative result from the modal
// run becomes 1.
int Win32MainDialog::Run() { return window_.runModal() < 0 ? 1 : 0; }

void Win32MainDialog::onOpen() {
  window_.setPaintsClient(true);
  for (int button : {items::kAutoPlay, items::kShowHint, items::kPlayHint, items::kCollapse})
    window_.makeOwnerDrawn(button);
  window_.setTitleIcon(items::kAppIcon);
  // Read before the topmost state is applied and before the loop opens, because PlayStartSound
  // takes its file from the settings record.
  settings::LoadSettings();
  ApplyAlwaysOnTop();
  if (settings::settingsRecord.AlwaysOnTop) window_.bringToFront();
  // The start sound, the counters and the loop's first timers.
  loop_.Open();
  gamescreen::GameScreen& screen = loop_.gameScreen();
  screen.setOwnWindow(window_.id());
  screen.setOwnProcess(platform::ownProcessId());

  window_.setClientSize(layout::kSkinWidth, layout::kSkinHeight);
  window_.placeItem(items::kHiddenText, layout::kSkinWidth - 75, layout::kSkinHeight - 17, 71, 14);
  const std::pair<int, layout::Spot> places[] = {{items::kShowHint, layout::kShowHintSpot},
                                                 {items::kPlayHint, layout::kPlayHintSpot},
                                                 {items::kAutoPlay, layout::kAutoPlaySpot},
                                                 {items::kCollapse, layout::kCollapseSpot}};
  for (const auto& [button, spot] : places)
    window_.placeItem(button, spot.x, spot.y, layout::kButtonWidth, layout::kButtonHeight);
  window_.placeItem(items::kDisplay, layout::kDisplayX, layout::kDisplayY, layout::kDisplayWidth,
                    layout::kDisplayHeight);
  // Large fonts: a larger display in a taller dialog, its place kept.
  if (const auto size = LargeFontDialogSize(window_.logicalDpiSum(), skin_.width(), skin_.height())) {
    // Replaces the normal display size set just above, so this step has to follow it.
    window_.placeItem(items::kDisplay, layout::kDisplayX, layout::kDisplayY, layout::kLargeFontDisplayWidth,
                      layout::kLargeFontDisplayHeight);
    window_.setClientSize(size->width, size->height);
  }
  // Comes after all sizing, because the placement measures the dialog's outer rectangle.
  PlaceBesideGame();
  window_.invalidate();
}

void Win32MainDialog::PlaceBesideGame() {
  // Beside the game, if one shows, on the side of the screen with more room, so that
  // the dialog covers none of what it reads; otherwise where the system put it.
  gamescreen::GameScreen& screen = loop_.gameScreen();
  platform::WindowRect game, outer;
  // The tests run in order and stop at the first failure, so both rectangles are filled in before
  // they are used below. With no game window, or a rectangle that cannot be read, the dialog is
  // not moved.
  if (!screen.FindGameWindow() || !desktop_.windowRect(screen.gameWindowId(), game) ||
      !desktop_.windowRect(window_.id(), outer))
    return;
  const platform::ScreenSize area = desktop_.screenSize();
  const auto place = FirstPlaceAwayFrom(game, {outer.width(), outer.height()}, {0, 0, area.width, area.height});
  // An empty result means no suitable place was found, and the dialog stays where it is.
  if (place) window_.moveTo(place->x, place->y);
}

// --- what the loop shows ---

void Win32MainDialog::InvalidateSlot(int slot) {
  // Uses the current client size, as paintClient does, so the invalidated area is the one where
  // the text is drawn, collapsed or not.
  const platform::ScreenSize size = window_.clientSize();
  const layout::SlotRect r = layout::statusSlotRect(slot, size.width, size.height);
  window_.invalidateRect(r.left, r.top, r.right, r.bottom);
}

void Win32MainDialog::ShowText(int slot, const std::string& text) {
  if (slot < 0 || slot >= kSlotCount) return;
  // Each text is kept twice: here for paintClient to draw, and in a hidden item numbered from
  // kFirstStatusText, so slot 3 goes to item 1103.
  texts_[static_cast<std::size_t>(slot)] = text;
  window_.setItemText(win32items::kFirstStatusText + slot, text);
  InvalidateSlot(slot);
}

void Win32MainDialog::ShowAutoPlayOn(bool on) {
  autoPlayLook_ = on;
  // Show Hint needs the move display as well, so it stays disabled while the dialog is collapsed
  // even when auto play is off. OnCollapse applies the same rule from its side; change both
  // together.
  window_.enableItem(items::kShowHint, !on && expanded_);
  window_.enableItem(items::kPlayHint, !on);
  window_.invalidateItem(items::kAutoPlay);
  window_.invalidate();
}

void Win32MainDialog::ShowReport(const std::string& report) {
  display_.SetReport(report);
  window_.invalidateItem(items::kDisplay);
}

void Win32MainDialog::ShowActions(const engine::ActionList& actions) {
  // Sets the markers and restarts their blink; nothing is drawn until paintItem calls Paint.
  display_.SetActions(actions);
  window_.invalidateItem(items::kDisplay);
}

void Win32MainDialog::ClearMoveDisplay() {
  display_.Clear();
  window_.invalidateItem(items::kDisplay);
}

// The ticks return through onTimer, which passes the id back to the loop.
void Win32MainDialog::ArmTimer(int id, int ms) { window_.setTimer(id, ms); }
void Win32MainDialog::KillTimer(int id) { window_.killTimer(id); }

LocalTime Win32MainDialog::LocalNow() {
  // The clock is read once, so the seconds and the milliseconds belong to the same instant.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Zeroed first, so that a failed conversion leaves defined values.
  std::tm local{};
  if (const std::tm* shown = std::localtime(&seconds)) local = *shown;
  LocalTime t;
  // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  t.when.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  t.when.hour = local.tm_hour;
  t.when.minute = local.tm_min;
  t.when.second = local.tm_sec;
  // The remainder of the milliseconds since the epoch: 1700000000123 gives 123.
  t.millisecond =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return t;
}

void Win32MainDialog::PlayStartSound() {
  // A missing file or sound device simply plays nothing.
  platform::playWaveFile(settings::StartSoundPath(settings::settingsRecord, settings::programFolder()));
}

void Win32MainDialog::HideToTray() {
  // Without a notification area there would be no way back to a hidden window: it
  // stays minimized.
  if (window_.addTrayIcon(items::kAppIcon, kTrayTip)) window_.hide();
}

std::vector<screen::KnownOwnWindow> Win32MainDialog::OwnWindowsShown() {
  std::vector<screen::KnownOwnWindow> known;
  const platform::WindowId own = window_.id();
  // A dialog that is hidden or minimized covers nothing on the screen, so the list is then empty;
  // otherwise it holds at most this one window.
  if (own == platform::kNoWindow || !desktop_.isVisible(own) || desktop_.isMinimized(own)) return known;
  screen::KnownOwnWindow k;
  k.id = own;
  if (desktop_.windowRect(own, k.rect)) known.push_back(k);
  return known;
}

bool Win32MainDialog::CursorOnAutoPlayButton(const platform::ScreenPoint& p) {
  const platform::WindowId button = window_.itemId(items::kAutoPlay);
  // Without the first test, a button that does not exist could match a point where no window was
  // found.
  return button != platform::kNoWindow && desktop_.windowAt(p) == button;
}

OptionsResult Win32MainDialog::RunOptionsDialog() {
  Win32OptionsDialog options(window_.id());
  return options.Run();
}

void Win32MainDialog::ReloadSettings() {
  settings::LoadSettings();
  ApplyAlwaysOnTop();
}

void Win32MainDialog::ApplyAlwaysOnTop() { window_.setTopmost(settings::settingsRecord.AlwaysOnTop); }

void Win32MainDialog::OpenBugReport(const char* topic, platform::WindowId game) { BugReport(topic, game); }

// The Statistics window is not part of the Windows program: no command opens it.
void Win32MainDialog::ShowStatistics(const StatisticsFigures&) {}
bool Win32MainDialog::StatisticsWindowOpen() { return false; }
void Win32MainDialog::RefreshStatistics(const StatisticsFigures&) {}

// --- the window's events ---

void Win32MainDialog::onCommand(int id, int code) {
  // Other codes must stop here, or an item's notification would run the command of the same
  // number.
  if (code != 0 && code != 1) return;  // notifications of items; buttons and menus send 0, keys 1
  switch (id) {
    case items::kAutoPlay: loop_.OnAutoPlay(); break;
    case items::kShowHint: loop_.OnShowHint(); break;
    case items::kPlayHint: loop_.OnPlayHint(); break;
    case items::kCollapse: OnCollapse(); break;
    case ID_OPTIONS:
    case ID_TRAY_OPTIONS: loop_.OnOptions(); break;
    case ID_REQUEST_FEATURE: RequestAFeature(); break;
    case ID_ABOUT: OnAbout(); break;
    case ID_WEBSITE: Forum(); break;
    case ID_INSTRUCTIONS: OnInstructions(); break;
    case ID_BUG_REPORT: loop_.OnBugReport(kBugReportTopic); break;
    case ID_ROOM_POGO: OnRoomPogo(); break;
    case ID_RESTORE: OnRestore(); break;
    case ID_APP_EXIT: Close(); break;
    case 2: Close(); break;  // Escape
    default: break;
  }
}

void Win32MainDialog::onTimer(int id) { loop_.OnTimer(id); }
void Win32MainDialog::onMinimized() { loop_.OnMinimized(); }

bool Win32MainDialog::onClose() {
  // Closing by this route does not pass through Close(), so the tray icon has to be removed here
  // too.
  window_.removeTrayIcon();
  return true;
}

void Win32MainDialog::Close() {
  window_.removeTrayIcon();
  // The 0 given here is what runModal hands to Run().
  window_.end(0);
}

void Win32MainDialog::onTray(platform::TrayMouse mouse) {
  if (mouse == platform::TrayMouse::RightButton) {
    window_.trackPopupMenu(kTrayMenu);
  } else if (mouse == platform::TrayMouse::DoubleClick) {
    OnRestore();
    window_.bringToFront();
  }
}

void Win32MainDialog::OnRestore() {
  // The window comes back before the icon goes, since the icon is the way back to a hidden window.
  window_.restore();
  window_.removeTrayIcon();
}

void Win32MainDialog::OnRoomPogo() {
  // The built-in page is the default for a missing entry and passes through the same address check
  // below.
  const std::string address =
      settings::CConfig(settings::settingsFilePath()).GetString("ROOMS", "Pogo:", kPogoPage);
  // The settings file is anyone's to edit: only a web page goes to the shell.
  if (!isWebPageAddress(address)) {
    loop_.ShowNotice("Pogo: the settings file's Pogo:= is no http or https address; correct it or remove the line");
    return;
  }
  OpenPage(address, "Pogo");
}

void Win32MainDialog::OpenPage(const std::string& address, const char* what) {
  if (!platform::openWithShell(address))
    loop_.ShowNotice(std::string(what) + ": no browser opened " + address + "; open it by hand");
}

void Win32MainDialog::OnInstructions() {
  // The page that ships beside the program, in the default browser.
  const std::string page = settings::programFolder() + "/mivex-instructions.html";
  // Only the status counts: the read shows that the page is there and readable, and its contents
  // are dropped.
  if (platform::files::readWholeFile(page, kMaxInstructionsBytes).status != platform::files::ReadStatus::Ok) {
    loop_.ShowNotice("Instructions: " + page + " is missing; reinstall the program");
    return;
  }
  HelpFile();
}

void Win32MainDialog::OnAbout() {
  Win32AboutDialog about(window_.id());
  about.Run();
}

void Win32MainDialog::OnCollapse() {
  // Also read by paintClient as the first skin row to show, so the buttons and the picture shift
  // by the same amount.
  collapseHeight_ = layout::kCollapseHeight;
  // With a collapse height of 100, a client 300 high shrinks to 200 and a button at 250 moves to
  // 150. paintClient then starts at skin row 100, so row 250 is again drawn under that button.
  // Expanding adds the 100 back.
  const int shift = expanded_ ? -collapseHeight_ : collapseHeight_;
  for (int button : {items::kAutoPlay, items::kShowHint, items::kPlayHint, items::kCollapse}) {
    const platform::WindowRect r = window_.itemClientRect(button);
    window_.placeItem(button, r.left, r.top + shift, r.width(), r.height());
  }
  const platform::ScreenSize size = window_.clientSize();
  window_.setClientSize(size.width, size.height + shift);
  // Flipped only after the shift was chosen from the old state; the lines below need the new one.
  expanded_ = !expanded_;
  window_.showItem(items::kDisplay, expanded_);
  window_.enableItem(items::kShowHint, expanded_ && !autoPlayOn);
  window_.invalidate();
}

void Win32MainDialog::paintClient(platform::PixelView& client, std::vector<platform::DialogText>& texts) {
  // Past the skin's edge (a dialog enlarged for large fonts) its wood continues.
  client.fill(skin_.pixel(layout::kWoodSample.x, layout::kWoodSample.y));
  // Collapsed, the dialog shows the lower part of the skin.
  const int top = expanded_ ? 0 : collapseHeight_;
  // The crop's corners are inclusive, hence the - 1: from row 100 with a client 200 high it takes
  // rows 100 to 299.
  client.blit(skin_.crop(0, top, client.width() - 1, top + client.height() - 1), 0, 0);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const layout::SlotRect r = layout::statusSlotRect(slot, client.width(), client.height());
    // The texts are handed back with their rectangles and not drawn into the picture here.
    texts.push_back({r.left, r.top, r.right, r.bottom, texts_[static_cast<std::size_t>(slot)]});
  }
}

void Win32MainDialog::paintItem(int id, platform::ItemLook look, platform::PixelView& out) {
  if (id == items::kDisplay) {
    // Painting the display also moves its blink on, so each extra invalidation of this item
    // advances the markers.
    display_.Paint(out);
    return;
  }
  items::ButtonBitmaps bitmaps{};
  switch (id) {
    // Follows the state last given to ShowAutoPlayOn, which is why that method invalidates this
    // button.
    case items::kAutoPlay: bitmaps = autoPlayLook_ ? items::kStopBitmaps : items::kAutoPlayBitmaps; break;
    case items::kShowHint: bitmaps = items::kShowHintBitmaps; break;
    case items::kPlayHint: bitmaps = items::kPlayHintBitmaps; break;
    case items::kCollapse: bitmaps = expanded_ ? items::kCollapseBitmaps : items::kExpandBitmaps; break;
    default: return;
  }
  // A look other than these three falls through to the normal picture.
  const int number = look == platform::ItemLook::Pressed    ? bitmaps.pressed
                     : look == platform::ItemLook::Hover    ? bitmaps.hover
                     : look == platform::ItemLook::Disabled ? bitmaps.disabled
                                                            : bitmaps.normal;
  // Loaded anew at each paint, so no button picture is kept between paints.
  out.blit(resourcePicture(number), 0, 0);
}

}  // namespace app
