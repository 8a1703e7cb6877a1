// Which addresses from the settings file the Windows program hands to the shell.
#include <gtest/gtest.h>

#include "app/win32/WebPage.h"

namespace {

// Runs a table of addresses through app::isWebPageAddress and compares each answer with the
// expected one.
TEST(WebPageAddress, OnlyCompleteHttpAndHttpsAddressesPass) {
  struct Case {
    const char* address;
    bool passes;
  };
  const Case cases[] = {
      {"https://www.pogo.com/games/freecell", true},
      {"HTTP://example.org", true},
      {"http://example.org/a?b=c#d", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///C:/Windows/notepad.exe", false},
      {"C:\\Windows\\System32\\cmd.exe", false},
      {"calc", false},
      {"", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"&calc", false},
      {"https://example.org/\ncalc", false},
      {" https://example.org", false},
  };
  // EXPECT rather than ASSERT, so a wrong row does not keep later rows from being checked.
  for (const Case& c : cases) EXPECT_EQ(app::isWebPageAddress(c.address), c.passes) << c.address;
}

}  // namespace
