#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <quillfen/core/LogManager.h>
#include <quillfen/serialization/Match.h>
#include <quillfen/serialization/internal/MatchEntries.h>

#include "support/ScratchDir.h"

using qf::match;

TEST(Match, ParsesOnceThenLooksKeysUpInTheSameTable) {
  EXPECT_EQ("Bullet", match("id:7,type:Bullet,", "type"));
  EXPECT_EQ("7", match("", "id"));
  EXPECT_EQ("", match("", "color"));
  EXPECT_EQ("Bullet", match("", "type"));
}

TEST(Match, EmptyTextBeforeAnyParseFindsNothing) { EXPECT_EQ("", match("", "id")); }

TEST(Match, ParsingWithTheEmptyKeyFindsNothing) { EXPECT_EQ("", match("a:1,:x,", "")); }

TEST(Match, ItemRules) {
  struct Case {
    const char *text;
    const char *key;
    const char *value;
  };
  const Case cases[] = {
      {"a:1,a:2,", "a", "1"},                 // the first entry wins
      {"flag,", "flag", ""},                  // no colon: empty value
      {"k:,", "k", ""},                       // nothing after the colon
      {"k:v:w,", "k", "v"},                   // a single colon ends the value
      {",,a:1,,", "a", "1"},                  // empty items are skipped
      {"::a:1,", "a", "1"},                   // leading colons are skipped
      {"k::v,", "k", "v"},                    // the run after the key separates
      {" a:1,", "a", ""},                     // spaces belong to the key
      {" a:1,", " a", "1"},
      {"a: 1 ,", "a", " 1 "},
      {"a:1", "a", "1"},                      // a last item without its comma
      {"a:1,:::,b:2,", "a", "1"},
      {"a:1,:::,b:2,", "b", ""},              // parsing stops at an item of colons
      {"event_name[0]:qf::step,", "event_name[0]", "qf::step"},
      {"e:qf::step:x,", "e", "qf::step"},
      {"e:a:::b,", "e", "a:::b"},
      {"e:qf::,", "e", "qf"},                 // a trailing run is not inside the value
      {"window_title:Wraith drift,", "window_title", "Wraith drift"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.value, match(c.text, c.key)) << "text \"" << c.text << "\" key " << c.key;
}

TEST(Match, MatchTextReadsAnEscapedValueExactlyAndAnyOtherAsMatchDoes) {
  struct Case {
    const char *text;
    const char *key;
    const char *plain;
    const char *free_text;
  };
  const Case cases[] = {
      {"k:v:w,", "k", "v", "v"},
      {"k:qf::step,", "k", "qf::step", "qf::step"},
      {"k:50%2C,", "k", "50%2C", "50%2C"}, // codes mean nothing unescaped
      {"k::a:b,", "k", "a", "a:b"},
      {"k::x%2Cy%25z,", "k", "x%2Cy%25z", "x,y%z"},
      {"k::%,", "k", "%", "%"},             // a lone percent sign stands
      {"k::%2c%2,", "k", "%2c%2", "%2c%2"},
      {"k:::,", "k", "", ":"},
      {"k::,", "k", "", ""},
      {"k:,", "k", "", ""},
      {"k,", "k", "", ""},
      {"k::v,k:w,", "k", "v", "v"},          // the first entry wins for both
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.plain, match(c.text, c.key)) << c.text;
    EXPECT_EQ(c.free_text, qf::matchText("", c.key)) << c.text;
    EXPECT_EQ(c.free_text, qf::matchText(c.text, c.key)) << c.text;
  }
}

TEST(Match, EachEntryIsVisitedOnceInTextOrder) {
  match("b:2,a::x%2Cy,b:3,flag,", "");
  std::vector<std::string> seen;
  qf::forEachMatchEntry([&seen](const std::string &key, const std::string &text) {
    seen.push_back(key + "=" + text);
  });
  const std::vector<std::string> expected = {"b=2", "a=x,y", "b=3", "flag="};
  EXPECT_EQ(expected, seen);
}

TEST(Match, LogsTheAllocationCountAtLevelTen) {
  setenv("QF_LOG_LEVEL", "10", 1);
  qftest::ScratchDir dir;
  ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
  EXPECT_EQ("1", match(",,a:1,,", "a"));
  qf::LogManager::getInstance().shutDown();
  // What the trace tells, not the order it tells it in: the call, the room
  // made for the items, the one item the empty ones leave, and the lookup.
  for (const char *line :
       {"match(\",,a:1,,\", \"a\")", "match(): number of elements allocated is 5",
        "\titem number 0", "\tkey a", "\tval 1", "match(): Looking for match 'a' among 1 items."})
    EXPECT_EQ(1, qftest::logCount(line)) << line;
  EXPECT_FALSE(qftest::logHas("\titem number 1")) << "empty items are not items";
}

TEST(Match, TextWithFormatDirectivesIsLoggedLiterally) {
  setenv("QF_LOG_LEVEL", "15", 1);
  qftest::ScratchDir dir;
  ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
  EXPECT_EQ("%n%s", match("k:%n%s,", "k"));
  qf::LogManager::getInstance().shutDown();
  EXPECT_TRUE(qftest::logHas("\tval %n%s"));
}

// Saved text comes from outside: its control characters reach the log's
// traces escaped, never as they are.
TEST(Match, OutsideTextIsEscapedInEveryTrace) {
  setenv("QF_LOG_LEVEL", "15", 1);
  qftest::ScratchDir dir;
  ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
  EXPECT_EQ("\x1b[2J", match("k\x07:\x1b[2J,", "k\x07"));
  qf::LogManager::getInstance().shutDown();
  const std::string log = qftest::readFile("quillfen.log");
  EXPECT_EQ(std::string::npos, log.find('\x1b'));
  EXPECT_EQ(std::string::npos, log.find('\x07'));
  EXPECT_TRUE(qftest::logHas("\tval \\x1b[2J"));
  EXPECT_TRUE(qftest::logHas("\tkey k\\x07"));
}
