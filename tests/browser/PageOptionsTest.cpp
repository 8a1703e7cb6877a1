// The options a page's URL may choose for the served table: deal and realism only,
// on top of the command line's, and nothing that names a file or a port.

#include <gtest/gtest.h>

#include <QUrlQuery>

#include "sim/fcsim/PageServer.h"

namespace sim {
namespace {

TEST(PageOptions, UrlChoosesDealAndRealismOnTopOfTheCommandLine) {
  Options base;
  base.results = "results.jsonl";
  base.games = 2;
  base.noise = 4;
  Options out;
  std::string error;
  ASSERT_TRUE(PageServer::optionsForQuery(
      base, QUrlQuery("deals=13-14&popup=0.5&face-down=2&hide-suits=0.1&interstitial=1&seed=9"), out, error))
      << error;
  EXPECT_TRUE(out.dealsGiven);
  EXPECT_EQ(out.firstDeal, 13u);
  EXPECT_EQ(out.lastDeal, 14u);
  EXPECT_DOUBLE_EQ(out.popup, 0.5);
  EXPECT_EQ(out.faceDown, 2);
  EXPECT_DOUBLE_EQ(out.hideSuits, 0.1);
  EXPECT_DOUBLE_EQ(out.interstitial, 1.0);
  EXPECT_EQ(out.seed, 9u);
  // What the URL does not name stays as the command line set it.
  EXPECT_EQ(out.noise, 4);
  EXPECT_EQ(out.results, "results.jsonl");
  EXPECT_EQ(out.games, 2);
}

TEST(PageOptions, UrlCannotNameFilesPortsOrBadValues) {
  const char* refused[] = {
      "results=%2Fetc%2Fpasswd", "frame=out.png", "truth=t.txt", "serve=80", "games=1",
      "deal=0",                  "deal=abc",      "popup=2",     "noise=-1", "deals=5-3",
      "screen=table",            "help=1",
  };
  for (const char* query : refused) {
    Options base;
    base.results = "kept.jsonl";
    Options out;
    out.results = "untouched";
    std::string error;
    EXPECT_FALSE(PageServer::optionsForQuery(base, QUrlQuery(QString::fromLatin1(query)), out, error)) << query;
    EXPECT_FALSE(error.empty()) << query;
    EXPECT_EQ(out.results, "untouched") << query << ": a refused query leaves the options alone";
  }
}

}  // namespace
}  // namespace sim
