// The fcsim window: Qt mouse events (double clicks included) reach the game, the
// results file gets its lines, and --games ends the run. Runs on Qt's offscreen
// platform, so it needs no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "SolverPlay.h"
#include "platform/Png.h"
#include "sim/fcsim/TableWidget.h"
#include "sim/render/Renderer.h"
#include "sim/game/SceneBuilder.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// One QApplication, made for the whole test program, serves a fixture that gives each test a
// temporary directory and helpers for clicking a TableWidget at page coordinates. The widget tests
// start a game with WelcomeIcon and then ReadyDeal, send further clicks as Qt events, and check
// where the outcome shows: the widget's session, its painted page, the gamesDone signal and the
// lines in the results file. One test leaves the widget aside and runs the built fcsim program as
// a child, checking its exit codes, messages and files.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set first. It also passes to child processes started later.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static rather than locals of SetUp.
    static int argc = 1;
    static char name[] = "simgame_window_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  // Destroys the application while main is still running, after the last test, instead of leaving
  // it to static destruction.
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};
// The initializer runs before main, which registers the environment in time for RUN_ALL_TESTS.
// GoogleTest takes ownership of the pointer, so nothing here deletes it.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the path, so TearDown has to empty it for the next one.
    dir_ = fs::temp_directory_path() / ("simgame_window_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    results_ = (dir_ / "results.jsonl").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file that was never created gives an empty vector, because the first getline fails; the size
  // checks in the tests then report it.
  std::vector<std::string> resultLines() {
    std::ifstream in(results_);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  // Page points are used as widget coordinates unchanged, which holds only while the widget has
  // exactly the page's size; the first test checks that.
  static void click(sim::TableWidget& w, sim::Point p, bool dbl = false) {
    if (dbl) {
      QTest::mouseDClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
    } else {
      QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
    }
  }
  static void clickButton(sim::TableWidget& w, sim::Button b) { click(w, sim::buttonRect(b).centre()); }

  fs::path dir_;
  std::string results_;
};

sim::Options options(std::uint32_t deal, const std::string& results, int games) {
  sim::Options o;
  o.dealsGiven = true;
  // A range of one deal makes each new game in a run the same deal, so a two-game run writes two
  // lines for it.
  o.firstDeal = o.lastDeal = deal;
  o.results = results;
  o.games = games;
  return o;
}

TEST_F(WindowTest, ShowsThePageAndPlaysADealToAWinWithQtDoubleClicks) {
  const auto moves = simtest::solveDeal(1);
  ASSERT_FALSE(moves.empty()) << "no solution from fc-solve and make-microsoft-freecell-board: missing, or a line in wording the test does not know";
  sim::Options o = options(1, results_, 0);
  o.moves = (dir_ / "moves.jsonl").string();
  sim::TableWidget w(o);
  w.show();
  EXPECT_EQ(w.size(), QSize(sim::kPageWidth, sim::kPageHeight));
  clickButton(w, sim::Button::WelcomeIcon);
  clickButton(w, sim::Button::ReadyDeal);
  ASSERT_EQ(w.session().screen(), sim::Screen::Table);
  // The callback sends each click through Qt to the widget, while playMoves looks at the session
  // to aim. The result is -1 when the whole list has been played.
  EXPECT_EQ(simtest::playMoves(w.session(), moves, [&w](sim::Point p, bool dbl) { click(w, p, dbl); }), -1);
  EXPECT_EQ(w.session().screen(), sim::Screen::Won);
  const auto lines = resultLines();
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 tests only the start of the line, so later fields are free to vary. The
  // comma after the count keeps 80 from matching 801.
  EXPECT_EQ(lines[0].rfind("{\"deal\": 1, \"won\": true, \"moves\": " + std::to_string(moves.size()) + ",", 0), 0u)
      << lines[0];
  // The moves file has had one line for each move as it was made.
  std::ifstream movesFile(o.moves);
  std::vector<std::string> moveLines;
  for (std::string l; std::getline(movesFile, l);) moveLines.push_back(l);
  ASSERT_EQ(moveLines.size(), moves.size());
  for (std::size_t i = 0; i < moveLines.size(); ++i)
    EXPECT_EQ(moveLines[i], "{\"deal\": 1, \"moves\": " + std::to_string(i + 1) + "}");
  // What the widget paints is the page of the session's scene.
  const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB888);
  platform::PixelView expected;
  // Drawn afresh from the session's final state, so a widget that did not repaint after the last
  // click would show a difference.
  sim::drawPage(sim::buildScene(w.session()), expected);
  EXPECT_EQ(w.page(), expected);
  ASSERT_EQ(shown.size(), QSize(sim::kPageWidth, sim::kPageHeight));
  // Differences are counted and checked once, so a wrong page gives one failure instead of one for
  // each pixel.
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb c = shown.pixel(x, y);
      differing += platform::makeColour(qRed(c), qGreen(c), qBlue(c)) != expected.pixel(x, y);
    }
  EXPECT_EQ(differing, 0);
}

TEST_F(WindowTest, HoverLightsAButtonAndGamesEndsTheRun) {
  sim::TableWidget w(options(5, results_, 2));
  w.show();
  // The spy records only signals emitted after it is made, so it comes before the clicks.
  QSignalSpy done(&w, &sim::TableWidget::gamesDone);
  const sim::Point icon = sim::buttonRect(sim::Button::WelcomeIcon).centre();
  QTest::mouseMove(&w, QPoint(icon.x, icon.y));
  EXPECT_EQ(w.session().hoveredButton(), sim::Button::WelcomeIcon);
  clickButton(w, sim::Button::WelcomeIcon);
  clickButton(w, sim::Button::ReadyDeal);
  clickButton(w, sim::Button::TableNewGame);
  // Leaving the first deal unfinished uses up one of the two games; the signal is due only after
  // the second.
  EXPECT_EQ(done.count(), 0);
  clickButton(w, sim::Button::ScorePlayAgain);
  clickButton(w, sim::Button::TableNewGame);
  EXPECT_EQ(done.count(), 1);
  const auto lines = resultLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) EXPECT_NE(l.find("\"deal\": 5, \"won\": false"), std::string::npos) << l;
}

// A deal that cannot be written to the results file still counts toward --games, and
// the run then ends as failed (the program's exit status), not as a success.
TEST_F(WindowTest, AResultsFileThatCannotBeWrittenFailsTheRun) {
  // The directory "no" is never created, so the results file cannot be opened.
  sim::TableWidget w(options(5, (dir_ / "no" / "results.jsonl").string(), 1));
  w.show();
  QSignalSpy done(&w, &sim::TableWidget::gamesDone);
  clickButton(w, sim::Button::WelcomeIcon);
  clickButton(w, sim::Button::ReadyDeal);
  EXPECT_FALSE(w.resultsFailed());
  clickButton(w, sim::Button::TableNewGame);
  EXPECT_EQ(done.count(), 1);
  EXPECT_TRUE(w.resultsFailed());
}

// The fcsim program itself: help, option errors, and frames with no display at all.
TEST_F(WindowTest, ProgramHelpErrorsAndFramesWithoutADisplay) {
  const std::string fcsim = std::string(MIVEX_BINARY_DIR) + "/bin/fcsim";
  ASSERT_TRUE(fs::exists(fcsim)) << "fcsim is not built";
  // QT_QPA_PLATFORM is removed too, because QtEnvironment set it to offscreen in this process and
  // the child would inherit it, hiding a need for a display.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  EXPECT_EQ(std::system((fcsim + " --help >" + (dir_ / "help.txt").string()).c_str()), 0);
  std::ifstream help(dir_ / "help.txt");
  std::string first;
  std::getline(help, first);
  EXPECT_EQ(first.rfind("Usage: fcsim", 0), 0u);
  const testsupport::Finished badDeal = testsupport::runToEnd(fcsim + " --deal 0");
  EXPECT_TRUE(badDeal.exited);
  // Bad options exit with 2, while a frame that cannot be written, below, exits with 1.
  EXPECT_EQ(badDeal.code, 2);
  EXPECT_EQ(badDeal.errors, "fcsim: --deal 0: expected a deal number from 1 to 2147483647\n");
  const std::string png = (dir_ / "f.png").string();
  const std::string txt = (dir_ / "f.txt").string();
  EXPECT_EQ(std::system((noDisplay + fcsim + " --frame " + png + " --truth " + txt +
                         " --deal 3 --random-moves 7 --seed 2 --screen table").c_str()),
            0);
  platform::PixelView page;
  EXPECT_TRUE(platform::readPngFile(png, page));
  EXPECT_EQ(page.width(), sim::kPageWidth);
  EXPECT_TRUE(fs::file_size(txt) > 0);
  // A frame that cannot be written is an error with a message, not a success.
  const std::string unwritable = (dir_ / "no" / "f.png").string();
  const testsupport::Finished badFrame = testsupport::runToEnd(noDisplay + fcsim + " --frame " + unwritable);
  EXPECT_TRUE(badFrame.exited);
  EXPECT_EQ(badFrame.code, 1);
  EXPECT_EQ(badFrame.errors, "fcsim: cannot create " + unwritable + "\n");
}

}  // namespace

// With --animate the window moves a sliding card on by itself over real time, so
// that it lands without any further input.
TEST_F(WindowTest, SlidingCardsLandOnTheirOwnInTheWindow) {
  sim::Options o = options(1, results_, 0);
  o.animateMs = 150;
  sim::TableWidget w(o);
  w.show();
  clickButton(w, sim::Button::WelcomeIcon);
  clickButton(w, sim::Button::ReadyDeal);
  ASSERT_EQ(w.session().screen(), sim::Screen::Table);
  click(w, simtest::columnPoint(w.session(), 0));
  click(w, sim::freeCellRankBox(0).centre());
  // The move counts at once, while its card is still sliding.
  ASSERT_EQ(w.session().moves(), 1);
  ASSERT_TRUE(w.session().slide());
  // qWaitFor keeps the event loop running so that the widget's timing can go on, and returns as
  // soon as the slide is over; 5000 ms is only the upper limit for a 150 ms slide.
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.session().slide(); }, 5000));
  EXPECT_TRUE(sim::buildScene(w.session()).flying.empty());
  EXPECT_EQ(sim::buildScene(w.session()).freeCells[0].rank, w.session().table().freeCell(0)->rank);
}
