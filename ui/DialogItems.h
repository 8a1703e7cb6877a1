/*
 * Fixed numbers that tie the dialog code to its resources and children: item numbers serve as keys
 * for RegisterItem and GetDlgItem, picture numbers go to loadResourceImage.
 */
#pragma once
// Numbers of the main dialog's items and resources.

namespace ui::items {

constexpr int kMainDialog = 102;
constexpr int kSkinBitmap = 156;
constexpr int kMarkerBitmap = 158;
constexpr int kAppIcon = 128;
constexpr int kPlayIcon = 133;
constexpr int kFolderIcon = 134;

constexpr int kAutoPlay = 1003;
constexpr int kShowHint = 1004;
constexpr int kPlayHint = 1005;
constexpr int kCollapse = 1006;
constexpr int kDisplay = 1009;
constexpr int kHiddenText = 1010;
constexpr int kTest = 1011;

// Button pictures: normal, hover, pressed, disabled.
struct ButtonBitmaps {
  // Filled by position below, so {138, 139, 140, 160} makes 160 the disabled picture.
  int normal, hover, pressed, disabled;
};
constexpr ButtonBitmaps kCollapseBitmaps{138, 139, 140, 160};
constexpr ButtonBitmaps kExpandBitmaps{141, 142, 143, 161};
constexpr ButtonBitmaps kPlayHintBitmaps{144, 145, 146, 162};
constexpr ButtonBitmaps kShowHintBitmaps{147, 148, 149, 163};
constexpr ButtonBitmaps kAutoPlayBitmaps{150, 151, 152, 164};
// Put on the AutoPlay button while AutoPlay is on; STOP has no item number here.
constexpr ButtonBitmaps kStopBitmaps{153, 154, 155, 159};

}  // namespace ui::items
