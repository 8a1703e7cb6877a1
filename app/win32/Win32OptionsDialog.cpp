/*
 * Moves the program's options between the shared settings record and a modal dialog's controls.
 * Opening fills the controls from the record; while the dialog is up the edits live in the
 * controls alone, and small rule methods enable or reset the controls that depend on a check box.
 * Those rules are also run by hand after code sets a box. OK gathers the controls into a new
 * record and saves it, and the end code together with the save result decides what Run returns.
 */
#include "app/win32/Win32OptionsDialog.h"

#include "app/win32/Win32Items.h"
#include "engine/Engine.h"
#include "platform/win32/Win32Shell.h"
#include "settings/Config.h"
#include "settings/OptionItems.h"
#include "settings/ProgramFolder.h"
#include "settings/Settings.h"
#include "ui/DialogItems.h"

namespace app {

namespace {

namespace o = settings::options;

// The position in this list is the stored PlayTime, 0 for "1 hour" up to 6 for "Never Stop", so
// reordering entries changes what saved settings mean.
const char* const kPlayTimes[] = {"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
constexpr int kDefaultSpeed = 2;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kSelectionChanged = 1;  // a drop-down list's CBN_SELCHANGE

// The check boxes and the settings they show.
struct Box {
  int item;
  // A pointer to member lets one table drive loading, defaults and saving, so a new check box
  // needs just a row here.
  bool settings::SettingsRecord::*value;
};
constexpr Box kBoxes[] = {{o::kAlwaysOnTop, &settings::SettingsRecord::AlwaysOnTop},
                          {o::kAlwaysHint, &settings::SettingsRecord::AlwaysHint},
                          {o::kMinimizeToTray, &settings::SettingsRecord::MinimizeToTray},
                          {o::kThoroughSolving, &settings::SettingsRecord::ThoroughSolving},
                          {o::kAlwaysPlayAgain, &settings::SettingsRecord::AlwaysPlayAgain},
                          {o::kPlaySoundOnStart, &settings::SettingsRecord::PlaySoundOnStart}};

}  // namespace

Win32OptionsDialog::Win32OptionsDialog(platform::WindowId owner) : window_(o::kDialog, *this, owner) {}

OptionsResult Win32OptionsDialog::Run() {
  if (window_.runModal() != kOk) return OptionsResult::Cancelled;
  return saved_ ? OptionsResult::Saved : OptionsResult::NotSaved;
}

void Win32OptionsDialog::onOpen() {
  window_.setSliderRange(o::kSpeed, 1, 10, 1);
  window_.setButtonIcon(o::kBrowseSound, ui::items::kFolderIcon);
  window_.setButtonIcon(o::kTestSound, ui::items::kPlayIcon);
  for (const char* text : kPlayTimes) window_.addListItem(o::kPlayTime, text);
  settings::SettingsRecord& r = settings::settingsRecord;
  for (const Box& b : kBoxes) window_.setChecked(b.item, r.*b.value);
  window_.selectListItem(o::kPlayTime, r.PlayTime >= 0 && r.PlayTime <= o::kNeverStop ? r.PlayTime : -1);
  window_.setItemText(o::kSoundFile, r.SoundFile);
  // The correction goes into the shared record at once, not on OK: a speed of 0 or 11 becomes 2
  // there.
  if (r.PlaySpeed < 1 || r.PlaySpeed > 10) r.PlaySpeed = kDefaultSpeed;
  window_.setSliderPosition(o::kSpeed, r.PlaySpeed);
  ShowSpeedCaption();
  // Taken from the box just filled, so the PlayAgainRule call below sees no step from on to off
  // and keeps the loaded time selected.
  playAgainWas_ = window_.checked(o::kAlwaysPlayAgain);
  SoundRule();
  PlayAgainRule();
}

void Win32OptionsDialog::ShowSpeedCaption() {
  window_.setItemText(o::kSpeedGroup, "Play Speed        " + std::to_string(window_.sliderPosition(o::kSpeed)) + "  ");
}

// Disabling leaves the file name in its field, so Save still stores it while the sound is off.
void Win32OptionsDialog::SoundRule() {
  const bool on = window_.checked(o::kPlaySoundOnStart);
  for (int item : {o::kSoundFile, o::kTestSound, o::kBrowseSound}) window_.enableItem(item, on);
}

void Win32OptionsDialog::PlayAgainRule() {
  const bool on = window_.checked(o::kAlwaysPlayAgain);
  window_.enableItem(o::kPlayTime, on);
  // Only the step from on to off resets the time; a call with the box already off leaves the
  // selection alone.
  if (playAgainWas_ && !on) window_.selectListItem(o::kPlayTime, o::kNeverStop);
  playAgainWas_ = on;
}

void Win32OptionsDialog::onCommand(int id, int code) {
  switch (id) {
    case o::kPlaySoundOnStart: SoundRule(); break;
    case o::kAlwaysPlayAgain: PlayAgainRule(); break;
    case o::kPlayTime:
      // Choosing a time limit implies playing one game after another.
      if (code == kSelectionChanged) {
        window_.setChecked(o::kAlwaysPlayAgain, true);
        PlayAgainRule();
      }
      break;
    case o::kTestSound: Test(); break;
    case o::kBrowseSound: Browse(); break;
    case o::kDefault: Defaults(); break;
    case kOk: Save(); break;
    case kCancel: window_.end(kCancel); break;
    default: break;
  }
}

void Win32OptionsDialog::onScroll(int id) {
  if (id == o::kSpeed) ShowSpeedCaption();
}

// Changes the controls only, so Cancel still drops the defaults.
void Win32OptionsDialog::Defaults() {
  const settings::SettingsRecord defaults;
  for (const Box& b : kBoxes) window_.setChecked(b.item, defaults.*b.value);
  window_.selectListItem(o::kPlayTime, o::kNeverStop);
  window_.setItemText(o::kSoundFile, defaults.SoundFile);
  window_.setSliderPosition(o::kSpeed, kDefaultSpeed);
  ShowSpeedCaption();
  SoundRule();
  PlayAgainRule();
}

void Win32OptionsDialog::Test() {
  // Clears the message of an earlier failed test, even when the file name is empty.
  window_.setItemText(win32items::kOptionsStatus, "");
  const std::string file = window_.itemText(o::kSoundFile);
  if (file.empty()) return;
  const std::string path = settings::ResolveSoundPath(settings::programFolder(), file);
  if (!platform::playWaveFile(path))
    window_.setItemText(win32items::kOptionsStatus,
                        "Test: " + path + " could not be played. Choose a wave file with the folder button.");
}

void Win32OptionsDialog::Browse() {
  const std::string chosen = platform::askForWaveFile(window_.id());
  if (!chosen.empty()) window_.setItemText(o::kSoundFile, chosen);
}

void Win32OptionsDialog::Save() {
  // Starting from a copy keeps the settings this dialog has no control for.
  settings::SettingsRecord values = settings::settingsRecord;
  values.PlaySpeed = window_.sliderPosition(o::kSpeed);
  for (const Box& b : kBoxes) values.*b.value = window_.checked(b.item);
  // A stored value the list has no entry for (a hand-edited file) shows no selection;
  // it is written back as it was, not as "nothing selected".
  if (const int index = window_.selectedListItem(o::kPlayTime); index >= 0) values.PlayTime = index;
  values.SoundFile = window_.itemText(o::kSoundFile);
  // Must be set before the dialog ends, because Run reads it afterwards; a failed write still
  // closes the dialog and is reported as NotSaved.
  saved_ = settings::SaveSettings(values);
  engine::forceSolve.store(true, std::memory_order_release);
  window_.end(kOk);
}

}  // namespace app
