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

// The first window titled `title` that is mapped and shown, or empty after `timeoutMs`.
// A window found by its title alone may not be on the screen yet: keys and clicks
// sent to it then reach whatever is there instead.
QString FindVisibleWindow(const QString& title, int timeoutMs = 15000) {
  QString id;
  qtsupport::waitFor(
      [&] {
        return !(id = Xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0)).isEmpty();
      },
      timeoutMs);
  return id;
}

// The shown menu of the program with process id `pid`, or empty. Told by the window
// type the toolkit gives a menu, so that another window of the program (a tool tip,
// the dialog appearing late) is never taken for it.
QString OpenMenu(qint64 pid) {
  const QStringList ids = Xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
  for (const QString& id : ids) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", id, "_NET_WM_WINDOW_TYPE"});
    if (xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"))
      return id;
  }
  return {};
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
  ASSERT_FALSE(FindVisibleWindow(dialogTitle).isEmpty()) << "the dialog did not appear";
  ASSERT_FALSE(QFile::exists(settingsFile));
  bool haveXdotool = false;
  Xdotool({"version"}, &haveXdotool);
  ASSERT_TRUE(haveXdotool) << "xdotool is needed (scripts/install-deps)";

  // A person clicks the menu's title, and clicks again when the menu did not open.
  // The keys go to the menu only once it is shown; keys that reached a menu not yet
  // ready for them are tried again, a little later each time. A menu left open is
  // closed by clicking its title again: Escape that reached the dialog instead
  // would end the program.
  const qint64 pid = mivex.processId();
  QString options;
  for (int attempt = 1; attempt <= 4 && options.isEmpty(); ++attempt) {
    // Looked up on each try: while a slow program is still starting, the toolkit can
    // replace the window a first look found (putting it on top, for one).
    const QString dialog = FindVisibleWindow(dialogTitle);
    ASSERT_FALSE(dialog.isEmpty()) << "the dialog is gone";
    Xdotool({"windowactivate", "--sync", dialog});
    if (!qtsupport::waitFor([&] { return Xdotool({"getactivewindow"}) == dialog; }, 5000)) continue;
    const QStringList clickTitle = {"mousemove", "--window", dialog, "18", "9", "click", "1"};
    Xdotool(clickTitle);
    if (!qtsupport::waitFor([&] { return !OpenMenu(pid).isEmpty(); }, 5000)) continue;
    QThread::msleep(300 * attempt);
    Xdotool({"key", "Down", "Return"});
    options = FindVisibleWindow("Program options", 8000);
    if (options.isEmpty() && !OpenMenu(pid).isEmpty()) {
      Xdotool(clickTitle);
      qtsupport::waitFor([&] { return OpenMenu(pid).isEmpty(); }, 5000);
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
    if (attempt > 0 && FindVisibleWindow("Program options", 1000).isEmpty()) break;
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
    Xdotool({"windowactivate", "--sync", FindVisibleWindow(dialogTitle, 5000)});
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
