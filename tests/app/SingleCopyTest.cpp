// The single-copy lock and its socket within one process: a second claim on the same
// display is refused and reaches the first as a request to come to the front.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include "app/SingleCopy.h"

namespace {

using app::SingleCopy;

TEST(SingleCopyTest, NamesIgnoreTheScreenNumberAndKeepToSafeCharacters) {
  struct Case {
    const char* display;
    const char* name;
  } cases[] = {
      {":0", "mivex-_0"},
      {":0.0", "mivex-_0"},
      {":0.1", "mivex-_0"},
      {":10", "mivex-_10"},
      {"localhost:10.0", "mivex-localhost_10"},
      {"host.example:3", "mivex-host.example_3"},
      {"../../x y:1", "mivex-.._.._x_y_1"},
      {"", "mivex-"},
  };
  for (const Case& c : cases) EXPECT_EQ(SingleCopy::NameFor(QString::fromLatin1(c.display)), c.name) << c.display;
}

TEST(SingleCopyTest, ASecondClaimIsRefusedAndAsksTheFirstToTheFront) {
  int argc = 1;
  char name[] = "mivex_test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  // A display name of this test alone.
  const QString display = QStringLiteral(":single-copy-test-%1").arg(QCoreApplication::applicationPid());

  SingleCopy first(display);
  ASSERT_TRUE(first.Claim());
  int asked = 0;
  QObject::connect(&first, &SingleCopy::frontRequested, [&asked] { ++asked; });
  {
    SingleCopy second(display);
    EXPECT_FALSE(second.Claim());
  }
  QElapsedTimer clock;
  clock.start();
  while (asked == 0 && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(asked, 1);

  // Another display is another copy.
  SingleCopy elsewhere(display + QStringLiteral("-other"));
  EXPECT_TRUE(elsewhere.Claim());
}

}  // namespace
