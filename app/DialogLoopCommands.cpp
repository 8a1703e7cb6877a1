// The loop's menu commands that decide something before or after their window.

#include "app/DialogLoop.h"
#include "settings/Settings.h"

namespace app {

void DialogLoop::OnOptions() {
  const OptionsResult result = view_.RunOptionsDialog();
  if (result == OptionsResult::Cancelled) return;
  if (result == OptionsResult::NotSaved) {
    // The file keeps its old values; so do the options in use.
    ShowNotice("Options not saved");
    return;
  }
  view_.ReloadSettings();
}

void DialogLoop::OnBugReport(const char* topic) {
  // The report tells the screen state in slot 3 while it is open.
  if (const int state = screen_.screenState(); state != 0) {
    const gamescreen::Point origin = screen_.GetOrigin();
    view_.ShowText(3, "Screen: " + std::to_string(state) + ":" + std::to_string(origin.x) + "," +
                          std::to_string(origin.y));
  }
  view_.OpenBugReport(topic, screen_.gameWindowId());
  view_.ShowText(3, " ");
}

}  // namespace app
