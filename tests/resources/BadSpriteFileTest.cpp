// Sprite files no author would write, made on the spot: a folder, a FIFO, a
// device, binary junk, a header that claims gigabytes, lines that never end,
// a file far too large. Each must fail at once with messages that name the
// file and say what is wrong, and leave the resource manager as it was.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <quillfen/resources/ResourceManager.h>

#include "ResourceTestSupport.h"
#include "support/BadFiles.h"
#include "support/ScratchDir.h"

using qftest::ScratchDir;

namespace {

const char *const FILE_NAME = "bad.txt";
const char *const HEADER = "frames 1\nwidth 3\nheight 1\ncolor red\n";

struct BadSprite {
  const char *name;
  // Makes FILE_NAME in the working folder.
  qftest::MakeBadFile make;
  // The whole log at level 0 after loading it.
  std::vector<std::string> messages;
};

void PrintTo(const BadSprite &bad, std::ostream *out) { *out << bad.name; }

std::vector<std::string> cannotOpen(const std::string &why) {
  return {std::string("ResourceManager::loadSprite(): Cannot open file '") + FILE_NAME + "'",
          qftest::refusalWarning("ResourceManager::loadSprite()", FILE_NAME, why)};
}

const std::string IN_FILE = std::string("ResourceManager::loadSprite(): In file '") + FILE_NAME + "':";
const std::string CANNOT_ADD_FRAME = "ResourceManager::loadSprite(): Cannot add frame!";

// The start of a program file, with a terminal title sequence in it.
const char JUNK[] = "\x7f" "ELF\x02\x01\x00\x1b]0;owned\x07\r\xff\nmore\n";

const std::vector<BadSprite> &badSprites() {
  static const std::vector<BadSprite> rows = {
      {"folder", qftest::folderAt(FILE_NAME), cannotOpen("is a folder, not a regular file")},
      {"fifo", qftest::fifoAt(FILE_NAME), cannotOpen("is a FIFO, not a regular file")},
      {"endless_device", qftest::endlessDeviceAt(FILE_NAME),
       cannotOpen("is a device, not a regular file")},
      // The start of a program file with a terminal title sequence in it:
      // the log shows every byte that is not printable as an escape.
      {"binary_junk", qftest::fileWith(FILE_NAME, std::string(JUNK, sizeof JUNK - 1)),
       {IN_FILE, "\tError line 1.  Expected 'frames #'",
        "\tHave '\\x7fELF\\x02\\x01\\x00\\x1b]0;owned\\x07\\r\\xff'"}},
      // 65536 by 32768 cells: two gigabytes that the file does not hold.
      {"header_claims_two_gigabytes",
       qftest::fileWith(FILE_NAME,
                        "frames 1\nwidth 65536\nheight 32768\ncolor red\nabc\nend\neof\n"),
       {IN_FILE, "\tError line 5.  Width 3 of 65536.", "\tLine is 'abc'", CANNOT_ADD_FRAME}},
      {"header_line_without_end",
       qftest::fileWith(FILE_NAME, std::string(3 << 20, 'x')),
       {IN_FILE, "\tError line 1.  Longer than 1048576 characters."}},
      {"row_without_end",
       qftest::fileWith(FILE_NAME, HEADER + std::string(3 << 20, 'x')),
       {IN_FILE, "\tError line 5.  Longer than 1048576 characters.", CANNOT_ADD_FRAME}},
      // Sparse: three gigabytes that take no room on the disk.
      {"larger_than_any_sprite",
       [](const ScratchDir &dir) {
         dir.writeFile(FILE_NAME, HEADER);
         ASSERT_EQ(0, truncate(FILE_NAME, 3LL << 30));
       },
       cannotOpen("is larger than 16777216 bytes")},
  };
  return rows;
}

class BadSpriteLoad : public ::testing::TestWithParam<BadSprite> {};

} // namespace

TEST_P(BadSpriteLoad, FailsAtOnceNamingTheFileAndWhatIsWrong) {
  const BadSprite &bad = GetParam();
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  ASSERT_EQ(0, rm.startUp());
  bad.make(dir);

  const auto took =
      qftest::loadWithinAMinute([&rm] { EXPECT_EQ(-1, rm.loadSprite(FILE_NAME, "ghost")); });

  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_EQ(bad.messages, qftest::readLogMessages());
  EXPECT_EQ(0, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("ghost"));
}

INSTANTIATE_TEST_SUITE_P(Made, BadSpriteLoad, ::testing::ValuesIn(badSprites()),
                         qftest::rowName<BadSprite>);
