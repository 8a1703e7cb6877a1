#pragma once
// Item numbers of the "Program options" dialog (130), shared by its Qt and Win32 forms.

namespace settings::options {

constexpr int kDialog = 130;
constexpr int kSpeedGroup = 1001;
constexpr int kTestSound = 1036;
constexpr int kBrowseSound = 1037;
constexpr int kSoundFile = 1040;
constexpr int kPlayTime = 1041;
constexpr int kAlwaysPlayAgain = 1042;
constexpr int kAlwaysOnTop = 1043;
constexpr int kAlwaysHint = 1044;
constexpr int kSpeed = 1045;
constexpr int kPlaySoundOnStart = 1047;
constexpr int kThoroughSolving = 1048;
constexpr int kDefault = 1161;
constexpr int kMinimizeToTray = 1263;
constexpr int kNeverStop = 6;  // list index of "Never Stop"

}  // namespace settings::options
