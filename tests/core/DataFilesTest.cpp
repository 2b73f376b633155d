// Finding data outside the working directory: the order of the places
// searched, which folders those are for a program installed or in the build
// tree, and the places reported when nothing is found.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <quillfen/core/DataFiles.h>
#include <quillfen/core/GameManager.h>
#include <quillfen/core/internal/Platform.h>

#include "support/ScratchDir.h"

using qf::DataSearch;
using qf::findData;
using qftest::ScratchDir;

namespace {

namespace fs = std::filesystem;

// A working folder holding the folders "first" and "second", each searched
// after the working folder in that order.
class DataSearchTest : public ::testing::Test {
protected:
  DataSearchTest() {
    fs::create_directories(first());
    fs::create_directories(second());
  }

  std::string first() const { return dir.path() + "/first"; }
  std::string second() const { return dir.path() + "/second"; }

  // Puts an empty file (or a folder, for a name ending in '/') at path.
  static void put(const std::string &path) {
    if (path.back() == '/') {
      fs::create_directories(path);
      return;
    }
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
      fs::create_directories(parent);
    std::ofstream(path).put('x');
  }

  DataSearch search(const std::vector<std::string> &names) const {
    return findData(names, {first(), second()});
  }

  ScratchDir dir;
};

} // namespace

TEST_F(DataSearchTest, TheWorkingDirectoryFirstThenEachFolderInOrder) {
  const struct {
    const char *name;
    std::vector<std::string> places; // under the scratch folder ("" for itself)
    std::string expected_folder;     // "" for the working directory
  } cases[] = {
      {"everywhere", {"", "first", "second"}, ""},
      {"in-both-folders", {"first", "second"}, "first"},
      {"in-the-second", {"second"}, "second"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string &place : c.places)
      put(place.empty() ? c.name : dir.path() + "/" + place + "/" + c.name);
    const DataSearch found = search({c.name});
    EXPECT_TRUE(found.found);
    EXPECT_EQ(c.expected_folder.empty() ? "" : dir.path() + "/" + c.expected_folder,
              found.folder);
    // The name in the folder found is a path to the file that is there.
    EXPECT_TRUE(fs::exists(qf::inFolder(found.folder, c.name)));
  }
}

TEST_F(DataSearchTest, AnotherFolderIsThePlaceOnlyWhenItHoldsAllTheNames) {
  // sprites/ alone in the first folder, both in the second.
  put(first() + "/sprites/");
  put(second() + "/sprites/");
  put(second() + "/sounds/");
  const DataSearch found = search({"sprites", "sounds"});
  EXPECT_TRUE(found.found);
  EXPECT_EQ(second(), found.folder);
}

// What the working directory holds is the user's own: one of the names there
// is enough, and the rest are not fetched from elsewhere.
TEST_F(DataSearchTest, TheWorkingDirectoryIsThePlaceWhenItHoldsAnyOfTheNames) {
  put(second() + "/sprites/");
  put(second() + "/sounds/");
  put("sounds/");
  const DataSearch found = search({"sprites", "sounds"});
  EXPECT_TRUE(found.found);
  EXPECT_EQ("", found.folder);
}

TEST_F(DataSearchTest, NothingFoundReportsEveryPlaceLookedInOrder) {
  const DataSearch found = search({"missing.ttf"});
  EXPECT_FALSE(found.found);
  EXPECT_EQ((std::vector<std::string>{fs::current_path().string(), first(), second()}),
            found.looked);
}

TEST_F(DataSearchTest, AnAbsoluteNameIsLookedForOnlyAsGiven) {
  put(first() + "/font.ttf");
  const DataSearch found = search({dir.path() + "/elsewhere/font.ttf"});
  EXPECT_FALSE(found.found);
  EXPECT_EQ((std::vector<std::string>{fs::current_path().string()}), found.looked);

  put(dir.path() + "/elsewhere/font.ttf");
  const DataSearch present = search({dir.path() + "/elsewhere/font.ttf"});
  EXPECT_TRUE(present.found);
  EXPECT_EQ("", present.folder);
  EXPECT_EQ(dir.path() + "/elsewhere/font.ttf",
            qf::inFolder(present.folder, dir.path() + "/elsewhere/font.ttf"));
}

TEST_F(DataSearchTest, AnEmptyNameOrNoNameIsNeverFound) {
  // Every folder exists, but an empty name names none of them.
  EXPECT_FALSE(search({""}).found);
  EXPECT_FALSE(search({}).found);
}

// The places after the working folder, in order: beside the program, share/
// beside an installed program's bin/, QF_DATA_DIR's folders, the install
// prefix. An installed tree keeps bin/ and share/ side by side, so a program
// finds its data beside it wherever the tree was copied or moved.
TEST(DataFolders, BesideTheProgramThenBesideItsBinThenQfDataDirThenThePrefix) {
  ScratchDir dir;
  const std::string tree = dir.path() + "/moved-tree";
  fs::create_directories(tree + "/bin");
  fs::create_directories(tree + "/share/somegame");
  std::ofstream(tree + "/share/somegame/font.ttf").put('x');
  const std::vector<std::string> folders =
      qf::dataFolders("somegame", tree + "/bin/somegame", "/a::/b/c/");
  ASSERT_EQ(5u, folders.size());
  EXPECT_EQ(tree + "/bin", folders[0]);
  EXPECT_EQ(tree + "/share/somegame", folders[1]);
  EXPECT_EQ("/a", folders[2]);
  EXPECT_EQ("/b/c/", folders[3]);
  EXPECT_EQ("somegame", fs::path(folders[4]).filename());
  const DataSearch found = findData({"font.ttf"}, folders);
  EXPECT_TRUE(found.found);
  EXPECT_EQ(tree + "/share/somegame", found.folder);
}

// A program in no bin/ (in its build folder, say) has no share/ beside it to
// look in; nor does a program that cannot be found.
TEST(DataFolders, OnlyAProgramInABinFolderLooksInShareBesideIt) {
  const std::vector<std::string> built = qf::dataFolders("somegame", "/home/me/snake/build/snake", "");
  ASSERT_EQ(2u, built.size());
  EXPECT_EQ("/home/me/snake/build", built[0]);
  const std::vector<std::string> unknown = qf::dataFolders("somegame", "", "");
  ASSERT_EQ(1u, unknown.size());
  EXPECT_EQ(built[1], unknown[0]);
}

// The font is looked for among the game's data first, then the engine's.
TEST(DataFolders, TheEngineLooksForItsFontWithTheGamesDataThenItsOwn) {
  unsetenv("QF_DATA_DIR");
  qf::GameManager::getInstance().setGame("somegame", "1");
  const std::vector<std::string> folders = qf::engineDataFolders();
  const std::vector<std::string> game = qf::dataFolders("somegame");
  const std::vector<std::string> engine = qf::dataFolders(qf::ENGINE_DATA_PACKAGE);
  ASSERT_GE(folders.size(), game.size());
  EXPECT_TRUE(std::equal(game.begin(), game.end(), folders.begin()));
  EXPECT_EQ(engine.back(), folders.back());
}
