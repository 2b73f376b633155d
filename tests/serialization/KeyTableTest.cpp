// The table that drives a class's key:value text, on a small class of its
// own: which entries are written, in what order they are read, and what each
// reader hands its setter (or does not) for the values a text can carry.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <quillfen/core/LogManager.h>
#include <quillfen/serialization/Match.h>
#include <quillfen/serialization/internal/KeyTable.h>

#include "support/ScratchDir.h"
#include "support/Skipping.h"

namespace {

enum Shade { PALE, DARK, DEEP };
enum Flag { COUNT_FLAG, LIT_FLAG, NAME_FLAG, SHADE_FLAG, FLAGS };

// A subject whose setters say in what order they were called.
struct Lamp {
  int count = 0;
  bool lit = false;
  std::string name;
  Shade shade = PALE;
  std::vector<std::string> calls;

  void setCount(int new_count) {
    count = new_count;
    calls.push_back("count");
  }
  void setLit(bool new_lit) {
    lit = new_lit;
    calls.push_back("lit");
  }
  void setName(std::string new_name) {
    name = new_name;
    calls.push_back("name");
  }
  void setShade(Shade new_shade) {
    shade = new_shade;
    calls.push_back("shade");
  }
  int getCount() const { return count; }
};

using Entry = qf::KeyEntry<Lamp, qf::KeyReading>;

// The name is read first, ahead of the entries written before it.
constexpr Entry TABLE[] = {
    {COUNT_FLAG, "count", qf::writeNumber<&Lamp::getCount>, qf::readNumber<&Lamp::setCount>},
    {LIT_FLAG, "lit", qf::writeTruth<&Lamp::lit>, qf::readTruth<&Lamp::setLit>},
    {NAME_FLAG, "name", qf::writeFreeText<&Lamp::name>, qf::readFreeText<&Lamp::setName>, true},
    {SHADE_FLAG, "shade", qf::writeNumber<&Lamp::shade>, qf::readNumber<&Lamp::setShade>},
};

// Parses text and reads the table from it into lamp.
void readInto(Lamp &lamp, const std::string &text) {
  qf::match(text, "");
  qf::KeyReading reading{"Lamp"};
  qf::readKeys(TABLE, lamp, reading);
}

} // namespace

TEST(KeyTable, OnlyFlaggedEntriesAreWrittenInTableOrderAndTheFlagsAreCleared) {
  Lamp lamp;
  lamp.count = -12;
  lamp.lit = true;
  lamp.name = "desk";
  lamp.shade = DEEP;
  bool flags[FLAGS] = {};
  std::string text = "id:1,";

  flags[SHADE_FLAG] = true;
  flags[COUNT_FLAG] = true;
  qf::writeKeys(TABLE, lamp, flags, false, text);
  EXPECT_EQ("id:1,count:-12,shade:2,", text);
  for (bool flag : flags)
    EXPECT_FALSE(flag);

  text.clear();
  qf::writeKeys(TABLE, lamp, flags, false, text);
  EXPECT_EQ("", text) << "nothing flagged, nothing written";

  flags[LIT_FLAG] = true;
  qf::writeKeys(TABLE, lamp, flags, true, text);
  EXPECT_EQ("count:-12,lit:true,name:desk,shade:2,", text);
  EXPECT_FALSE(flags[LIT_FLAG]);
}

TEST(KeyTable, EntriesMarkedFirstAreReadFirstThenTheRestInTableOrder) {
  Lamp lamp;
  // The text's own order does not matter.
  readInto(lamp, "shade:1,lit:true,name:hall,count:4,");
  EXPECT_EQ((std::vector<std::string>{"name", "count", "lit", "shade"}), lamp.calls);
  EXPECT_EQ(4, lamp.count);
  EXPECT_TRUE(lamp.lit);
  EXPECT_EQ("hall", lamp.name);
  EXPECT_EQ(DARK, lamp.shade);
}

TEST(KeyTable, AKeyMissingOrEmptyInTheTextLeavesItsSetterUncalled) {
  Lamp lamp;
  lamp.count = 9;
  lamp.lit = true;
  lamp.name = "kept";
  readInto(lamp, "count:,name:,other:5,");
  EXPECT_TRUE(lamp.calls.empty());
  EXPECT_EQ(9, lamp.count);
  EXPECT_TRUE(lamp.lit);
  EXPECT_EQ("kept", lamp.name);
}

TEST(KeyTable, EachReaderHandsItsSetterWhatTheValueSays) {
  const struct {
    const char *text;
    int count;
    bool lit;
    Shade shade;
  } cases[] = {
      {"count:0,lit:false,shade:0,", 0, false, PALE},
      {"count:12cells,lit:true,shade:2,", 12, true, DEEP},
      {"count:many,lit:TRUE,shade:1,", 0, false, DARK},
      {"count:99999999999,lit:yes,shade:2.9,", 2147483647, false, DEEP},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    Lamp lamp;
    lamp.count = 5;
    lamp.lit = true;
    readInto(lamp, c.text);
    EXPECT_EQ(c.count, lamp.count);
    EXPECT_EQ(c.lit, lamp.lit);
    EXPECT_EQ(c.shade, lamp.shade);
    EXPECT_EQ((std::vector<std::string>{"count", "lit", "shade"}), lamp.calls);
  }
}

TEST(KeyTable, FreeTextWrittenByTheTableReadsBackExactly) {
  for (const char *name : {"plain", "a, b", "key:value,", "%2C and %25", "::"}) {
    SCOPED_TRACE(name);
    Lamp lamp;
    lamp.name = name;
    bool flags[FLAGS] = {};
    std::string text;
    qf::writeKeys(TABLE, lamp, flags, true, text);
    Lamp copy;
    readInto(copy, text);
    EXPECT_EQ(name, copy.name);
    EXPECT_EQ(0, copy.count);
    std::string again;
    qf::writeKeys(TABLE, copy, flags, true, again);
    EXPECT_EQ(text, again);
  }
}

TEST(KeyTable, ReadValuesAreLoggedAtLevelTenUnderTheReadersName) {
  setenv("QF_LOG_LEVEL", "10", 1);
  qftest::ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  if (log.getLogLevel() != 10)
    QF_SKIP_UNLESS_CI("the log level of this process is already fixed; run this test alone");
  ASSERT_EQ(0, log.startUp());
  log.setFlush(true);
  Lamp lamp;
  readInto(lamp, "count:7x,lit:\x1b[2J,name:a\tb,");
  log.shutDown();
  // Numbers as read, the truth value and the free text as written, escaped.
  EXPECT_TRUE(qftest::logHas("Lamp::deserialize(): count is 7"));
  EXPECT_TRUE(qftest::logHas("Lamp::deserialize(): lit is \\x1b[2J"));
  EXPECT_TRUE(qftest::logHas("Lamp::deserialize(): name is a\\tb"));
  EXPECT_FALSE(qftest::logHas("Lamp::deserialize(): shade is 0")) << "no shade in the text";
}
