// Which addresses from the settings file go to a browser.

#include <gtest/gtest.h>

#include "support/WebAddress.h"

// Runs a table of texts through support::webAddress and compares the address that comes out, with
// an empty one standing for a refusal.
TEST(WebAddressTest, OnlyCompleteHttpAndHttpsAddressesPass) {
  struct Case {
    const char* text;
    const char* page;  // what goes to the browser; "" for a refusal
  };
  const Case cases[] = {
      {"https://www.pogo.com/games/freecell", "https://www.pogo.com/games/freecell"},
      {"http://127.0.0.1:8080/?deal=5", "http://127.0.0.1:8080/?deal=5"},
      {"HTTPS://Example.COM/Path", "https://example.com/Path"},
      {"https://user@example.com/", "https://user@example.com/"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"ftp://example.com/freecell", ""},
      {"data:text/html,<h1>x</h1>", ""},
      {"mailto:someone@example.com", ""},
      {"/usr/bin/xterm", ""},
      {"www.pogo.com/games/freecell", ""},
      {"//www.pogo.com/games/freecell", ""},
      {"https://", ""},
      {"https:///path-without-host", ""},
      {"http:example.com", ""},
      {"", ""},
      {"https://exa mple.com/", ""},
      {"https://example.com/\n--no-sandbox", ""},
  };
  // An empty QUrl prints as "", so refusals and accepted addresses share one comparison.
  for (const Case& c : cases)
    EXPECT_EQ(support::webAddress(QString::fromUtf8(c.text)).toString().toStdString(), c.page) << c.text;
}
