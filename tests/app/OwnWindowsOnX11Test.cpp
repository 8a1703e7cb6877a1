// The program's own windows on a real X display are never taken for the game
// window, whatever their kind: here a file chooser of this process, as the options
// dialog opens one, larger than 450 x 400 and above another program's window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>

#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11TestWindow.h"
#include "screen/WindowFinder.h"
#include "tests/ui/QtTestSupport.h"

namespace {

TEST(OwnWindowsOnX11Test, TheProgramsFileChooserIsNeverTheGameWindow) {
  // Ended with the test: the file chooser's helpers must not outlive the application.
  int argc = 1;
  char name[] = "mivex_test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  platform::X11Desktop desk;
  ASSERT_TRUE(desk.isOpen()) << desk.openError();
  platform::X11TestWindow table("FreeCellTable", "FreeCell Table", 20, 20, platform::PixelView(700, 560));
  ASSERT_TRUE(table.isOpen());

  QFileDialog chooser(nullptr, QStringLiteral("Choose a sound file"));
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.resize(720, 520);
  chooser.move(60, 60);
  ASSERT_TRUE(qtsupport::showAndWait(chooser));
  const auto chooserId = static_cast<platform::WindowId>(chooser.winId());
  ASSERT_TRUE(qtsupport::waitFor([&] {
    return !desk.topLevelWindows().empty() && desk.topLevelWindows().front() == chooserId;
  })) << "the chooser did not come above the table";
  platform::WindowRect r;
  ASSERT_TRUE(desk.windowRect(chooserId, r));
  ASSERT_GT(r.width(), 450);
  ASSERT_GT(r.height(), 400);
  EXPECT_EQ(desk.windowProcessId(chooserId), static_cast<std::uint32_t>(QCoreApplication::applicationPid()));

  screen::GameWindowState state;
  state.ownProcess = static_cast<std::uint32_t>(QCoreApplication::applicationPid());
  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, table.id());

  // Told nothing of the program, the finder would take the chooser.
  screen::GameWindowState unaware;
  ASSERT_TRUE(screen::FindGameWindow(desk, unaware));
  EXPECT_EQ(unaware.gameWindow, chooserId);
}

}  // namespace
