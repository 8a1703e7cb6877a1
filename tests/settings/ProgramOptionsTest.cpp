// The options dialog driven through its controls on a real display: the rules
// between the controls, Default, OK (the file and the engine's solve request) and
// Cancel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "settings/CProgramOptions.h"
#include "settings/Config.h"
#include "settings/ProgramFolder.h"
#include "settings/Settings.h"
#include "tests/settings/TempDir.h"
#include "tests/ui/QtTestSupport.h"

using namespace settings;
namespace ids = settings::options;

namespace {

// The settings file as the options dialog writes it into a folder without one.
std::string FileText(const SettingsRecord& r) {
  // The tests compare whole files byte for byte, so the sections, the keys and their order here
  // have to match what OK writes into a new file. A setting added to the dialog needs its line
  // here at the same position.
  auto b = [](bool v) { return v ? "1" : "0"; };
  return "[SPEED]\nPlaySpeed:=" + std::to_string(r.PlaySpeed) + "\n[GENERAL]\nAlwaysHint:=" + b(r.AlwaysHint) +
         "\nMinimizeToTray:=" + b(r.MinimizeToTray) + "\nAlwaysOnTop:=" + b(r.AlwaysOnTop) +
         "\nThoroughSolving:=" + b(r.ThoroughSolving) + "\n[AUTO-PLAY]\nAlwaysPlayAgain:=" +
         b(r.AlwaysPlayAgain) + "\nPlayTime:=" + std::to_string(r.PlayTime) +
         "\n[SOUND]\nPlaySoundOnStart2:=" + b(r.PlaySoundOnStart) + "\nSoundFile:=" + r.SoundFile + "\n";
}

// Sends the key straight to the widget. sendEvent delivers before it returns and does not take
// ownership, so the events can live on the stack and the caller can check the widget right away.
void Press(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// Drives a real dialog that reads and writes in a temporary folder. The settings record and the
// engine's forceSolve flag are globals shared by the whole test program, so both are reset before
// and after each test. A test first fills settingsRecord, then calls Open(), works the controls
// and ends with Ok() or the Cancel button.
class ProgramOptionsTest : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is built, so it is requested once for
  // the suite.
  static void SetUpTestSuite() { qtsupport::app(); }
  void SetUp() override {
    settingsRecord = {};
    engine::forceSolve = false;
  }
  void TearDown() override {
    settingsRecord = {};
    engine::forceSolve = false;
  }

  // Points the dialog at the test's own file and replaces its sound player by a recorder before it
  // is shown, so that no real settings file is written and no sound is played. Called again within
  // a test, it builds the new dialog and then destroys the previous one, so pointers to the old
  // controls end there.
  CProgramOptions& Open() {
    dialog = std::make_unique<CProgramOptions>();
    dialog->settingsFile = file;
    dialog->playSound = [this](const std::string& path) {
      played.push_back(path);
      return QString();
    };
    EXPECT_TRUE(qtsupport::showAndWait(*dialog));
    return *dialog;
  }
  // qobject_cast gives null for an unknown id and equally for a control of another class, so
  // asking with the wrong T is reported here together with the id.
  template <class T>
  T* Item(int id) {
    auto* w = qobject_cast<T*>(dialog->GetDlgItem(id));
    EXPECT_NE(w, nullptr) << "item " << id;
    return w;
  }
  QCheckBox* Box(int id) { return Item<QCheckBox>(id); }
  QComboBox* PlayTime() { return Item<QComboBox>(ids::kPlayTime); }
  QString Caption() { return Item<QGroupBox>(ids::kSpeedGroup)->title(); }
  // Item 1 is the OK button; Cancel is item 2.
  void Ok() { Item<QPushButton>(1)->click(); }

  // The order of these members matters. The folder has to be built before the file name that is
  // made from it, and it is destroyed last, after the dialog that writes into it.
  TempDir folder;
  std::string file = folder.file("Zelkor.ini");
  std::unique_ptr<CProgramOptions> dialog;
  std::vector<std::string> played;
};

}  // namespace

TEST_F(ProgramOptionsTest, ShowsTheSettingsRecord) {
  settingsRecord.PlaySpeed = 7;
  settingsRecord.AlwaysHint = false;
  settingsRecord.MinimizeToTray = true;
  settingsRecord.PlayTime = 3;
  settingsRecord.PlaySoundOnStart = true;
  settingsRecord.SoundFile = "bell.wav";
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Program options");
  EXPECT_TRUE(Box(ids::kAlwaysOnTop)->isChecked());
  EXPECT_FALSE(Box(ids::kAlwaysHint)->isChecked());
  EXPECT_TRUE(Box(ids::kMinimizeToTray)->isChecked());
  EXPECT_TRUE(Box(ids::kAlwaysPlayAgain)->isChecked());
  EXPECT_TRUE(Box(ids::kPlaySoundOnStart)->isChecked());
  EXPECT_EQ(PlayTime()->currentIndex(), 3);
  EXPECT_TRUE(PlayTime()->isEnabled());
  EXPECT_EQ(Item<QLineEdit>(ids::kSoundFile)->text(), "bell.wav");
  EXPECT_TRUE(Item<QLineEdit>(ids::kSoundFile)->isEnabled());
  EXPECT_EQ(Item<QSlider>(ids::kSpeed)->value(), 7);
  // The speed has no field of its own: it is shown as part of the group title, padding included.
  EXPECT_EQ(Caption(), "Play Speed        7  ");
  QStringList texts;
  for (int i = 0; i < PlayTime()->count(); ++i) texts << PlayTime()->itemText(i);
  // The position in this list is the stored PlayTime: 3 stands for "8 hour" and 6 for "Never
  // Stop".
  EXPECT_EQ(texts, QStringList({"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"}));
}

TEST_F(ProgramOptionsTest, OutOfRangeRecordValues) {
  settingsRecord.PlaySpeed = 0;  // corrected in the record itself
  settingsRecord.PlayTime = 9;   // no limit, and no list item
  Open();
  EXPECT_EQ(settingsRecord.PlaySpeed, 2);
  EXPECT_EQ(Item<QSlider>(ids::kSpeed)->value(), 2);
  EXPECT_EQ(Caption(), "Play Speed        2  ");
  // Index 9 is past the last item, 6, so nothing is selected. OK must then write the record's own
  // 9 and not the list's -1.
  EXPECT_EQ(PlayTime()->currentIndex(), -1);
  Ok();
  SettingsRecord expected;
  expected.PlayTime = 9;
  EXPECT_EQ(readBytes(file), FileText(expected));
}

// A hand-edited PlayTime the list cannot show survives OK unchanged, so that the
// next start neither forces "Always play again" on nor changes the time limit.
TEST_F(ProgramOptionsTest, HandEditedPlayTimeSurvivesOkAndReload) {
  // Values on both sides of the list's range 0 to 6: loading treats 7 and 40 as no limit, and -3
  // like a limit.
  for (const int stored : {7, 40, -3}) {
    SCOPED_TRACE(stored);
    SettingsRecord handEdited;
    // Loading forces AlwaysPlayAgain on for a play time below 6. For -3 the file therefore has to
    // say true to begin with, or the reload would differ from it; for 7 and 40, false can be
    // stored and must survive.
    handEdited.AlwaysPlayAgain = stored >= 6 ? false : true;
    handEdited.PlayTime = stored;
    writeBytes(file, FileText(handEdited));
    LoadSettings(CConfig(file));
    ASSERT_EQ(settingsRecord.PlayTime, stored);
    Open();
    EXPECT_EQ(PlayTime()->currentIndex(), -1);
    Ok();
    EXPECT_EQ(readBytes(file), FileText(handEdited));
    LoadSettings(CConfig(file));
    EXPECT_EQ(settingsRecord.AlwaysPlayAgain, handEdited.AlwaysPlayAgain);
    EXPECT_EQ(settingsRecord.PlayTime, stored);
  }
}

// Switching the box back on enables the list again but does not bring back the earlier choice: the
// test starts with 1, "2 hour", and ends with "Never Stop" selected.
TEST_F(ProgramOptionsTest, UncheckingPlayAgainSelectsNeverStopAndDisablesTheList) {
  settingsRecord.PlayTime = 1;
  Open();
  QCheckBox* again = Box(ids::kAlwaysPlayAgain);
  again->click();
  EXPECT_FALSE(again->isChecked());
  EXPECT_FALSE(PlayTime()->isEnabled());
  EXPECT_EQ(PlayTime()->currentText(), "Never Stop");
  again->click();
  EXPECT_TRUE(PlayTime()->isEnabled());
  EXPECT_EQ(PlayTime()->currentText(), "Never Stop");
}

TEST_F(ProgramOptionsTest, ChoosingFourHoursWritesPlayTimeTwo) {
  Open();
  // Home goes to item 0 and two Down keys lead to item 2, "4 hour", which is the number the file
  // must hold.
  PlayTime()->setFocus();
  Press(PlayTime(), Qt::Key_Home);  // "1 hour", as a user picks it
  Press(PlayTime(), Qt::Key_Down);
  Press(PlayTime(), Qt::Key_Down);
  EXPECT_EQ(PlayTime()->currentText(), "4 hour");
  EXPECT_TRUE(Box(ids::kAlwaysPlayAgain)->isChecked());
  Ok();
  SettingsRecord expected;
  expected.PlayTime = 2;
  EXPECT_EQ(readBytes(file), FileText(expected));
}

TEST_F(ProgramOptionsTest, SoundControlsFollowTheStartSoundBox) {
  settingsRecord.PlaySoundOnStart = true;
  Open();
  QWidget* soundControls[] = {dialog->GetDlgItem(ids::kSoundFile), dialog->GetDlgItem(ids::kTestSound),
                              dialog->GetDlgItem(ids::kBrowseSound)};
  for (QWidget* w : soundControls) EXPECT_TRUE(w->isEnabled());
  Box(ids::kPlaySoundOnStart)->click();
  for (QWidget* w : soundControls) EXPECT_FALSE(w->isEnabled());
  Box(ids::kPlaySoundOnStart)->click();
  for (QWidget* w : soundControls) EXPECT_TRUE(w->isEnabled());
  // Default clears the start sound box from code, not by a click on the box, and the three sound
  // controls have to follow that change as well.
  Item<QPushButton>(ids::kDefault)->click();
  for (QWidget* w : soundControls) EXPECT_FALSE(w->isEnabled());
}

// The keys take the slider to its real ends, 1 and 10, so this pins its range as well as the
// caption. The reload then shows that 10 is accepted and not corrected to the default.
TEST_F(ProgramOptionsTest, SliderEndsRewriteTheCaption) {
  Open();
  QSlider* slider = Item<QSlider>(ids::kSpeed);
  slider->setFocus();
  Press(slider, Qt::Key_Home);
  EXPECT_EQ(Caption(), "Play Speed        1  ");
  Press(slider, Qt::Key_End);
  EXPECT_EQ(Caption(), "Play Speed        10  ");
  Ok();
  LoadSettings(CConfig(file));
  EXPECT_EQ(settingsRecord.PlaySpeed, 10);
}

// Every value set here differs from its default except AlwaysPlayAgain, which stays on because a
// limit of 0, "1 hour", goes with it. A control that Default leaves out would therefore show up in
// the checks below.
TEST_F(ProgramOptionsTest, DefaultRestoresTheDefaultsAndOkWritesThem) {
  settingsRecord.PlaySpeed = 5;
  settingsRecord.AlwaysHint = false;
  settingsRecord.MinimizeToTray = true;
  settingsRecord.AlwaysOnTop = false;
  settingsRecord.ThoroughSolving = true;
  settingsRecord.PlayTime = 0;
  settingsRecord.PlaySoundOnStart = true;
  settingsRecord.SoundFile = "/sounds/bell.wav";
  Open();
  Item<QPushButton>(ids::kDefault)->click();
  EXPECT_TRUE(Box(ids::kAlwaysOnTop)->isChecked());
  EXPECT_TRUE(Box(ids::kAlwaysHint)->isChecked());
  EXPECT_FALSE(Box(ids::kMinimizeToTray)->isChecked());
  EXPECT_FALSE(Box(ids::kThoroughSolving)->isChecked());
  EXPECT_TRUE(Box(ids::kAlwaysPlayAgain)->isChecked());
  EXPECT_FALSE(Box(ids::kPlaySoundOnStart)->isChecked());
  EXPECT_EQ(PlayTime()->currentText(), "Never Stop");
  EXPECT_EQ(Item<QLineEdit>(ids::kSoundFile)->text(), "Zelkor.wav");
  EXPECT_EQ(Caption(), "Play Speed        2  ");
  EXPECT_FALSE(std::filesystem::exists(file));  // nothing is saved before OK

  Ok();
  // OK does three separate things: it closes the dialog as accepted, notes in saved() that the
  // file was written, and raises forceSolve for the engine.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(dialog->saved());
  EXPECT_TRUE(engine::forceSolve.load());
  EXPECT_EQ(readBytes(file), FileText(SettingsRecord{}));
  EXPECT_EQ(settingsRecord.PlaySpeed, 5);  // the caller reloads the record
}

TEST_F(ProgramOptionsTest, OkWritesEveryChangedValueInItsPlace) {
  Open();
  // One click flips each box away from its default, so the expected record below holds the
  // opposite of every one of them.
  for (int id : {ids::kAlwaysOnTop, ids::kAlwaysHint, ids::kMinimizeToTray, ids::kThoroughSolving,
                 ids::kPlaySoundOnStart})
    Box(id)->click();
  // Clearing this box selects "Never Stop", item 6, which is also the default PlayTime; that is
  // why the expected record does not set PlayTime. With 6 stored, the later load keeps
  // AlwaysPlayAgain off.
  Box(ids::kAlwaysPlayAgain)->click();
  Item<QLineEdit>(ids::kSoundFile)->setText("chime.wav");
  Item<QSlider>(ids::kSpeed)->setValue(9);
  Ok();
  SettingsRecord expected;
  expected.PlaySpeed = 9;
  expected.AlwaysHint = false;
  expected.MinimizeToTray = true;
  expected.AlwaysOnTop = false;
  expected.ThoroughSolving = true;
  expected.AlwaysPlayAgain = false;
  expected.PlaySoundOnStart = true;
  expected.SoundFile = "chime.wav";
  EXPECT_EQ(readBytes(file), FileText(expected));
  LoadSettings(CConfig(file));
  EXPECT_EQ(settingsRecord.PlaySpeed, 9);
  EXPECT_TRUE(settingsRecord.ThoroughSolving);
  EXPECT_FALSE(settingsRecord.AlwaysPlayAgain);
}

// Cancel has to leave all three places alone: the file, the record in memory and the engine's
// flag. The file holds a single key, so even a write of unchanged values would be noticed.
TEST_F(ProgramOptionsTest, CancelWritesNothing) {
  writeBytes(file, "[SPEED]\nPlaySpeed:=4\n");
  settingsRecord.PlaySpeed = 4;
  Open();
  Box(ids::kAlwaysHint)->click();
  Item<QSlider>(ids::kSpeed)->setValue(8);
  Item<QPushButton>(2)->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(readBytes(file), "[SPEED]\nPlaySpeed:=4\n");
  EXPECT_EQ(settingsRecord.PlaySpeed, 4);
  EXPECT_TRUE(settingsRecord.AlwaysHint);
  EXPECT_FALSE(engine::forceSolve.load());
}

TEST_F(ProgramOptionsTest, AFolderThatCannotBeWrittenIsReported) {
  // A regular file where the folder should be: no one, not even the superuser, can
  // create the settings file below it.
  writeBytes(folder.file("not-a-folder"), "x");
  // Open() hands this path to the dialog, so it has to be changed before that call.
  file = folder.file("not-a-folder/Zelkor.ini");
  Open();
  Box(ids::kAlwaysHint)->click();
  Ok();
  // A failed write does not keep the dialog open. The result is still Accepted, and only saved()
  // tells the caller that nothing was stored.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->saved());
  EXPECT_EQ(readBytes(folder.file("not-a-folder")), "x");
}

// An empty field plays nothing, a relative name is taken from the program's folder and an absolute
// path is used as it stands.
TEST_F(ProgramOptionsTest, TestButtonPlaysTheResolvedFileOnlyWhenNamed) {
  settingsRecord.PlaySoundOnStart = true;
  Open();
  auto* field = Item<QLineEdit>(ids::kSoundFile);
  auto* test = Item<QToolButton>(ids::kTestSound);
  struct Case {
    const char* text;
    std::vector<std::string> played;
  };
  const std::string here = programFolder();
  const Case cases[] = {{"", {}},
                        {"Zelkor.wav", {here + "/Zelkor.wav"}},
                        {"sounds/bell.wav", {here + "/sounds/bell.wav"}},
                        {"/usr/share/sounds/x.wav", {"/usr/share/sounds/x.wav"}}};
  for (const Case& c : cases) {
    // The recorder only appends, so without this each case would also see the files of the cases
    // before it.
    played.clear();
    field->setText(c.text);
    test->click();
    EXPECT_EQ(played, c.played) << "field '" << c.text << "'";
  }
}

TEST_F(ProgramOptionsTest, BrowseShowsTheChosenFile) {
  settingsRecord.PlaySoundOnStart = true;
  Open();
  QString answer = "/home/user/sounds/gong.wav";
  // Takes the place of the file chooser, which would wait for a user. The lambda holds answer by
  // reference, so clearing it below changes what the next click gets.
  dialog->chooseSoundFile = [&answer] { return answer; };
  Item<QToolButton>(ids::kBrowseSound)->click();
  EXPECT_EQ(Item<QLineEdit>(ids::kSoundFile)->text(), "/home/user/sounds/gong.wav");
  answer.clear();  // the user cancelled
  Item<QToolButton>(ids::kBrowseSound)->click();
  EXPECT_EQ(Item<QLineEdit>(ids::kSoundFile)->text(), "/home/user/sounds/gong.wav");
}

TEST_F(ProgramOptionsTest, TheTestButtonSaysOnTheStatusLineWhyNothingPlays) {
  // The real sound path, on a machine whose sound server cannot be reached.
  qputenv("PULSE_SERVER", "unix:/nonexistent/pulse-socket");
  settingsRecord.PlaySoundOnStart = true;
  // Built without Open(), which would put the recorder in place of the real player this test is
  // about.
  dialog = std::make_unique<CProgramOptions>();
  dialog->settingsFile = file;
  ASSERT_TRUE(qtsupport::showAndWait(*dialog));
  auto* field = Item<QLineEdit>(ids::kSoundFile);
  auto* test = Item<QToolButton>(ids::kTestSound);
  struct Case {
    std::string name;
    QString said;
  };
  const std::string missing = folder.file("missing.wav");
  // The two cases fail at different stages: the first file cannot be read at all, while the second
  // exists and gets as far as the sound device. Each message has to name its own cause.
  const Case cases[] = {
      {missing, QString::fromStdString("Test: cannot read " + missing +
                                       ". Choose a wave file with the folder button.")},
      // The start sound shipped beside the program (here, beside the test).
      {"Zelkor.wav", "Test: no sound device found. Connect or switch on a sound output and try again."},
  };
  for (const Case& c : cases) {
    field->setText(QString::fromStdString(c.name));
    test->click();
    EXPECT_EQ(dialog->statusText(), c.said) << c.name;
  }
  // The status line still shows the last failure here, so this also checks that a click with an
  // empty field clears it.
  field->setText("");
  test->click();
  EXPECT_EQ(dialog->statusText(), "") << "nothing to play, nothing to say";
  // The environment belongs to the whole process, so later tests would otherwise inherit the
  // unreachable server.
  qunsetenv("PULSE_SERVER");
}
