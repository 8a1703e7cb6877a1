/*
 * Pins down the text rules under the settings file, on strings alone and without touching the
 * disk. findValue looks a key up, leadingInt turns a value into a number, withValue returns the
 * text with one key set, and isStorable decides whether an entry could be written as a single line
 * and read back. The tables give one named case per rule, and the last test ties lookup and
 * writing together on random texts: what withValue stores, findValue must return, and other keys
 * must read as before.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <string>

#include "settings/ProfileText.h"

using settings::profile::findValue;
using settings::profile::isStorable;
using settings::profile::leadingInt;
using settings::profile::withValue;

namespace {

// A string literal with its NUL bytes, without the terminating one.
template <std::size_t N>
std::string bytes(const char (&s)[N]) {
  // N counts the terminating NUL too. Giving the length explicitly keeps NULs inside the literal,
  // where the constructor that takes only a pointer would stop at the first one.
  return std::string(s, N - 1);
}

}  // namespace

// Names match without regard to letter case or surrounding blanks, and the first match in the text
// wins, even across repeated sections. An empty value is a find and gives "", while a missing key
// gives nullopt. A line that does not form a proper header, such as "[T", leaves the current
// section in force, so the k=1 after it still belongs to [S].
TEST(ProfileTextTest, FindsValuesByTheLineRules) {
  const struct {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  } cases[] = {
      {"plain", "[SPEED]\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", "7"},
      {"section case", "[speed]\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", "7"},
      {"key case", "[SPEED]\nPLAYSPEED:=7\n", "speed", "playspeed:", "7"},
      {"blanks around names and value", "  [ SPEED ]  \n\t PlaySpeed: \t=  7 \n", "SPEED",
       "PlaySpeed:", "7"},
      {"key without colon is another key", "[SPEED]\nPlaySpeed=7\n", "SPEED", "PlaySpeed:",
       std::nullopt},
      {"other section", "[GENERAL]\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", std::nullopt},
      {"before any header", "PlaySpeed:=7\n[SPEED]\n", "SPEED", "PlaySpeed:", std::nullopt},
      {"first of duplicate keys", "[SPEED]\nPlaySpeed:=3\nPlaySpeed:=9\n", "SPEED",
       "PlaySpeed:", "3"},
      {"first of duplicate sections", "[SPEED]\nPlaySpeed:=3\n[SPEED]\nPlaySpeed:=9\n",
       "SPEED", "PlaySpeed:", "3"},
      {"key only in the second of two sections", "[SPEED]\nx=1\n[speed]\nPlaySpeed:=9\n",
       "SPEED", "PlaySpeed:", "9"},
      {"CRLF line ends", "[SPEED]\r\nPlaySpeed:=7\r\n", "SPEED", "PlaySpeed:", "7"},
      {"no final line end", "[SPEED]\nPlaySpeed:=7", "SPEED", "PlaySpeed:", "7"},
      {"CR without LF at the end", "[SPEED]\r\nPlaySpeed:=7\r", "SPEED", "PlaySpeed:", "7"},
      {"empty value", "[SOUND]\nSoundFile:=\n", "SOUND", "SoundFile:", ""},
      {"value keeps inner '=' and blanks", "[S]\nk=a = b\n", "S", "k", "a = b"},
      {"double quotes removed", "[S]\nk=\" x \"\n", "S", "k", " x "},
      {"single quotes removed", "[S]\nk='x'\n", "S", "k", "x"},
      {"unmatched quote kept", "[S]\nk=\"x\n", "S", "k", "\"x"},
      {"commented out", "[S]\n;k=1\n", "S", "k", std::nullopt},
      {"header without bracket is no header", "[S]\n[T\nk=1\n", "S", "k", "1"},
      {"text after header", "[S] trailing\nk=1\n", "S", "k", "1"},
      {"line without '='", "[S]\nk\nk=2\n", "S", "k", "2"},
      {"empty key", "[S]\n=5\n", "S", "", std::nullopt},
      {"NUL inside value", bytes("[S]\nk=a\0b\n"), "S", "k", bytes("a\0b")},
      {"NUL in other lines", bytes("[S]\n\0\0\n\0=\nk=4\n"), "S", "k", "4"},
      {"NUL before a header", bytes("\0[S]\nk=4\n"), "S", "k", std::nullopt},
      {"lone CR is part of the line", "[S]\rk=1\n", "S", "k", std::nullopt},
      {"empty text", "", "S", "k", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findValue(c.text, c.section, c.key), c.expected) << c.name;
  }
}

TEST(ProfileTextTest, LeadingIntReadsTheNumberAtTheStart) {
  // Out-of-range numbers stop at the int limits instead of wrapping: 2147483648 gives INT_MAX.
  // Reading ends at the first character that is no digit, so 3.9 gives 3 and 0x10 gives 0. The
  // "\xff" literal is split from "5" because a hex escape would otherwise take the 5 as one more
  // digit.
  const struct {
    const char* value;
    int expected;
  } cases[] = {
      {"7", 7},          {"10", 10},         {"007", 7},       {"12abc", 12},
      {"-1", -1},        {"+5", 5},          {"  42", 42},     {"\t3", 3},
      {"abc", 0},        {"", 0},            {"-", 0},         {"+-3", 0},
      {"- 3", 0},        {"0x10", 0},        {"3.9", 3},       {"1e5", 1},
      {"2147483647", INT_MAX},               {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},              {"-2147483649", INT_MIN},
      {"99999999999999999999999", INT_MAX},  {"\xff" "5", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(leadingInt(c.value), c.expected) << '"' << c.value << '"';
  }
}

// A replaced line keeps its line end but takes the key's spelling from the call, so k=old written
// as "K" becomes K=new. A key new to its section goes right after the section's last filled line,
// before the blank line that sets off the next header. An unfinished last line is closed before
// anything is added; a final lone CR is completed to CRLF rather than followed by a second line
// end.
TEST(ProfileTextTest, WritingOneKeyKeepsEveryOtherByte) {
  const struct {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"replace in place", "; top\n[A]\nx=1\n  weird line\n[B]\nk=old\nz=2\n", "B", "k", "new",
       "; top\n[A]\nx=1\n  weird line\n[B]\nk=new\nz=2\n"},
      {"replace keeps CRLF", "[B]\r\nk=old\r\nz=2\r\n", "b", "K", "new",
       "[B]\r\nK=new\r\nz=2\r\n"},
      {"replace last line without line end", "[B]\nk=old", "B", "k", "v", "[B]\nk=v"},
      {"replace keeps a final CR", "[B]\r\nk=old\r", "B", "k", "v", "[B]\r\nk=v\r"},
      {"replace first of duplicates only", "[B]\nk=1\n[B]\nk=2\n", "B", "k", "9",
       "[B]\nk=9\n[B]\nk=2\n"},
      {"add after last line of the section", "[A]\nx=1\n\n[B]\ny=2\n", "A", "k", "v",
       "[A]\nx=1\nk=v\n\n[B]\ny=2\n"},
      {"add to first of duplicate sections", "[A]\nx=1\n[A]\ny=2\n", "A", "k", "v",
       "[A]\nx=1\nk=v\n[A]\ny=2\n"},
      {"add to section at end without line end", "[A]\nx=1", "A", "k", "v",
       "[A]\nx=1\nk=v\n"},
      {"add to empty section header at end", "[A]", "A", "k", "v", "[A]\nk=v\n"},
      {"key without colon is not replaced", "[SPEED]\nPlaySpeed=5\n", "SPEED", "PlaySpeed:",
       "2", "[SPEED]\nPlaySpeed=5\nPlaySpeed:=2\n"},
      {"new section at end", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
      {"new section after missing line end", "junk", "B", "k", "v", "junk\n[B]\nk=v\n"},
      {"new section in CRLF file", "[A]\r\nx=1\r\n", "B", "k", "v",
       "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      {"new section after a final CR", "[A]\r\nx=1\r", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      {"add to section ending in a final CR", "[A]\nx=1\r", "A", "k", "v", "[A]\nx=1\r\nk=v\n"},
      {"new file", "", "B", "k", "v", "[B]\nk=v\n"},
      {"binary neighbours kept", bytes("\0\xff\n[B]\nk=1\n\0"), "B", "k", "2",
       bytes("\0\xff\n[B]\nk=2\n\0")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withValue(c.before, c.section, c.key, c.value), c.after) << c.name;
    // Reading the expected text back guards the table itself: a wrong expectation that findValue
    // could not find would fail here.
    EXPECT_EQ(findValue(c.after, c.section, c.key), std::string(c.value)) << c.name;
  }
}

TEST(ProfileTextTest, WritingAMillionByteLineKeepsIt) {
  const std::string huge(1 << 20, 'x');
  // The huge line stands both before and after the key, so that copying the text on either side of
  // the change is exercised; the second one also ends without a line end.
  const std::string before = "[A]\n" + huge + "\nk=1\n" + huge;
  const std::string after = withValue(before, "A", "k", "2");
  EXPECT_EQ(after, "[A]\n" + huge + "\nk=2\n" + huge);
}

// An entry is refused when its parts would be read back differently: a line break or NUL in the
// value, a bracket in the section name, a key that is empty, holds '=' or starts like a header or
// a comment, and blanks at the edge of a name, which lookup ignores. Blanks inside a value and an
// empty value are fine.
TEST(ProfileTextTest, RefusesEntriesThatWouldNotReadBackAsOneLine) {
  const struct {
    const char* section;
    const char* key;
    std::string value;
    bool storable;
  } cases[] = {
      {"SOUND", "SoundFile:", "/home/a b/c.wav", true},
      {"SOUND", "SoundFile:", "", true},
      {"SOUND", "SoundFile:", "a\n[SPEED]\nPlaySpeed:=9", false},
      {"SOUND", "SoundFile:", "a\rb", false},
      {"SOUND", "SoundFile:", bytes("a\0b"), false},
      {"SO\nUND", "k", "v", false},
      {"S]", "k", "v", false},
      {" S", "k", "v", false},
      {"S", "", "v", false},
      {"S", "k=", "v", false},
      {"S", "[k", "v", false},
      {"S", ";k", "v", false},
      {"S", "k ", "v", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isStorable(c.section, c.key, c.value), c.storable)
        << c.section << " / " << c.key << " / " << c.value;
  }
}

TEST(ProfileTextTest, RandomTextsKeepTheirOtherValuesWhenOneKeyIsWritten) {
  // Texts pieced together from fragments that matter to the line rules.
  const std::string pieces[] = {"[A]", "[a ]", "[B]", "[", "]", "k", "K", "x", "=", "1",
                                " ", "\t", ";", "\n", "\r\n", "\r", std::string(1, '\0'),
                                "\xff", "\"", "'"};
  const struct {
    const char* section;
    const char* key;
  } others[] = {{"A", "x"}, {"A", "1"}, {"B", "k"}, {"B", "x"}};
  // The fixed seed makes each run build the same texts, so a failure can be repeated.
  std::mt19937 random(77);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // A length of 0 to 39 pieces includes the empty text, for which withValue has to create the
    // section as well.
    const int n = static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) text += pieces[random() % std::size(pieces)];

    const std::string after = withValue(text, "A", "k", "new");
    // Written as "A" and "k" but looked up as "a" and "K", so the check also covers matching
    // across letter case.
    ASSERT_EQ(findValue(after, "a", "K"), std::string("new")) << testing::PrintToString(text);
    for (const auto& o : others) {
      // The value before the write is the expectation, whatever it was. A key that was absent must
      // stay absent, which catches a new line landing where it joins or splits a neighbouring one.
      ASSERT_EQ(findValue(after, o.section, o.key), findValue(text, o.section, o.key))
          << testing::PrintToString(text) << " " << o.section << "/" << o.key;
    }
    // Writing the same value again changes nothing.
    ASSERT_EQ(withValue(after, "A", "k", "new"), after) << testing::PrintToString(text);
  }
}
