// A person's path on a real X display: the program mivex, run from a folder of its
// own, is driven with xdotool: click the dialog's first menu, choose "Program
// options", press Enter. The settings file beside the program then holds every key.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "tests/ui/QtTestSupport.h"

namespace {

// Runs xdotool and returns its output; `ok` tells whether it ran and succeeded.
QString Xdotool(const QStringList& args, bool* ok = nullptr) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  const bool done = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (ok != nullptr) *ok = done;
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString FindWindow(const QString& title, int timeoutMs = 15000) {
  QString id;
  qtsupport::waitFor([&] { return !(id = Xdotool({"search", "--name", "^" + title + "$"}).section('\n', 0, 0)).isEmpty(); },
          timeoutMs);
  return id;
}

}  // namespace

TEST(OptionsByHandTest, FirstMenuProgramOptionsEnterWritesTheSettingsFile) {
  int argc = 1;
  char name[] = "options_by_hand";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString program = QDir(folder.path()).filePath("mivex");
  ASSERT_TRUE(QFile::copy(QStringLiteral(MIVEX_BINARY_DIR "/bin/mivex"), program));
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  const QString settingsFile = QDir(folder.path()).filePath("Zelkor.ini");

  QProcess mivex;
  const QString errorsFile = QDir(folder.path()).filePath("stderr.txt");
  mivex.setStandardErrorFile(errorsFile);
  mivex.start(program, {});
  ASSERT_TRUE(mivex.waitForStarted(10000));
  const QString dialogTitle = QStringLiteral("Freecell Mivex 3.7 - Pogo version");
  ASSERT_FALSE(FindWindow(dialogTitle).isEmpty()) << "the dialog did not appear";
  ASSERT_FALSE(QFile::exists(settingsFile));
  bool haveXdotool = false;
  Xdotool({"version"}, &haveXdotool);
  ASSERT_TRUE(haveXdotool) << "xdotool is needed (scripts/install-deps)";

  // The program's mapped windows: the dialog, and the menu once it has opened. The
  // keys go to the menu only after it is there; keys that reached a menu not yet
  // ready for them are tried again, a little later each time, as a person would.
  const auto programWindows = [&mivex] {
    const QString ids = Xdotool({"search", "--onlyvisible", "--pid", QString::number(mivex.processId())});
    return ids.isEmpty() ? 0 : static_cast<int>(ids.count('\n')) + 1;
  };
  QString options;
  for (int attempt = 1; attempt <= 4 && options.isEmpty(); ++attempt) {
    // The dialog's window is looked up on each try: while a slow program is still
    // starting, the toolkit can replace the window a first look found (putting it
    // on top, for one).
    const QString dialog = FindWindow(dialogTitle);
    const int windowsBefore = programWindows();
    bool clicked = false;
    Xdotool({"windowactivate", "--sync", dialog});
    Xdotool({"mousemove", "--window", dialog, "18", "9", "click", "1"}, &clicked);
    if (!clicked || !qtsupport::waitFor([&] { return programWindows() > windowsBefore; }, 15000)) {
      QThread::msleep(1000);
      continue;
    }
    QThread::msleep(600 * attempt);
    Xdotool({"key", "Down", "Return"});
    options = FindWindow("Program options", 8000);
    // A menu still open is closed before the next try; Escape on the dialog itself
    // would end the program.
    if (options.isEmpty() && programWindows() > windowsBefore) {
      Xdotool({"key", "Escape"});
      qtsupport::waitFor([&] { return programWindows() <= windowsBefore; }, 5000);
    }
  }
  ASSERT_FALSE(options.isEmpty()) << "the options dialog did not open";
  // The file is written one key at a time; the sound file name comes last.
  auto text = [&settingsFile] {
    QFile file(settingsFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  };
  // Enter goes to the options dialog once it has the keyboard; pressed again while
  // the dialog is still open and nothing was written.
  bool written = false;
  for (int attempt = 0; attempt < 3 && !written; ++attempt) {
    if (attempt > 0 && FindWindow("Program options", 1000).isEmpty()) break;
    qtsupport::waitFor([&] { return Xdotool({"getactivewindow"}) == options; }, 10000);
    QThread::msleep(300);
    Xdotool({"key", "Return"});
    written = qtsupport::waitFor([&] { return text().find("SoundFile:") != std::string::npos; }, 10000);
  }
  EXPECT_TRUE(written) << "Enter in the options dialog wrote no settings file";
  EXPECT_EQ(text(),
            "[SPEED]\nPlaySpeed:=2\n"
            "[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\nThoroughSolving:=0\n"
            "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n"
            "[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=Zelkor.wav\n");

  // Escape closes the dialog, which ends the program (pressed again if a loaded
  // machine let the first one reach the dialog before it had the keyboard).
  bool ended = false;
  for (int attempt = 0; attempt < 3 && !ended; ++attempt) {
    Xdotool({"windowactivate", "--sync", FindWindow(dialogTitle, 5000)});
    Xdotool({"key", "Escape"});
    ended = mivex.waitForFinished(5000);
  }
  if (!ended) {
    ADD_FAILURE() << "Escape did not end the program";
    mivex.kill();
    mivex.waitForFinished(5000);
    return;
  }
  // A clean end: status 0, and no sanitizer report on the way out.
  QFile errors(errorsFile);
  const QString said = errors.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(errors.readAll()) : QString();
  EXPECT_EQ(mivex.exitStatus(), QProcess::NormalExit) << said.toStdString();
  EXPECT_EQ(mivex.exitCode(), 0) << said.toStdString();
  EXPECT_FALSE(said.contains("Sanitizer") || said.contains("runtime error")) << said.toStdString();
}
