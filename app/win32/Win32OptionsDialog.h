#pragma once
// The "Program options" dialog (130) of the Windows program: shows the settings
// record, lets the user change it, and on OK writes the settings file and asks the
// engine to solve again; the caller reloads the record from the file afterwards.

#include "app/DialogView.h"
#include "platform/win32/Win32DialogWindow.h"

namespace app {

class Win32OptionsDialog : private platform::DialogEvents {
 public:
  explicit Win32OptionsDialog(platform::WindowId owner);
  // Runs the dialog modally: cancelled, or OK with the file written or not.
  OptionsResult Run();

 private:
  void onOpen() override;
  void onCommand(int id, int code) override;
  void onScroll(int id) override;

  void ShowSpeedCaption();
  void SoundRule();
  void PlayAgainRule();
  void Defaults();
  void Test();
  void Browse();
  void Save();

  platform::Win32DialogWindow window_;
  bool playAgainWas_ = false;  // "Always play again" as it was before the last click
  bool saved_ = false;
};

}  // namespace app
