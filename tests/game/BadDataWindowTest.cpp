// The game's own program in a real window, given bad data files: a missing
// folder, a sprite file that never ends or never opens, a configuration file
// that is a folder or full of mistakes. Each must be reported in the log by
// file name and reason, and the game must still come to its start screen
// and end with status 0 when its window is closed.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/ScratchDir.h"
#include "support/WindowTesting.h"

namespace fs = std::filesystem;

namespace {

// Logged at level 1 (the game runs at 5): once for the splash, then for the
// start screen.
using qftest::LOOP_STARTED;
const char *const BANNER = "****************************************************";

const std::vector<std::string> ALL_DATA = {"sprites", "sounds", "qf-font.ttf"};

struct BadData {
  const char *name;
  // Lays out the working folder before the game's data are linked in.
  std::function<void(const qftest::ScratchDir &)> prepare;
  // What of the game's data is linked in (what prepare made is kept).
  std::vector<std::string> data;
  // Messages the log must hold, in this order (see qftest::inOrder).
  std::vector<std::string> messages;
};

void PrintTo(const BadData &bad, std::ostream *out) { *out << bad.name; }

// A sprites/ folder of the game's own files, each linked on its own so that
// one of them can be replaced.
void linkSpritesOneByOne() {
  const fs::path source = fs::path(QF_SOURCE_DIR) / "sprites";
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(source)) {
    const fs::path here = "sprites" / fs::relative(entry.path(), source);
    if (entry.is_directory())
      fs::create_directories(here);
    else
      fs::create_symlink(entry.path(), here);
  }
}

void nothing(const qftest::ScratchDir &) {}

// ghost.txt reads as endless zeros, ruins1.txt is a FIFO nobody writes to.
void endlessAndBlockingSprites(const qftest::ScratchDir &) {
  fs::create_directory("sprites");
  linkSpritesOneByOne();
  fs::remove("sprites/ghost.txt");
  fs::create_symlink("/dev/zero", "sprites/ghost.txt");
  fs::remove("sprites/ruins1.txt");
  mkfifo("sprites/ruins1.txt", 0644);
}

void configFolder(const qftest::ScratchDir &) { fs::create_directory("qf-config.txt"); }

void configMistakes(const qftest::ScratchDir &dir) {
  dir.writeFile("qf-config.txt", "window_horizontal_chars:0,\n"
                                 "window_vertical_pixels:99999999999,\n"
                                 "window_title:Ghosts\n"
                                 "headless:true,\n"
                                 "colour:red,\n");
}

std::vector<std::string> cannotOpenSprite(const std::string &file, const std::string &why) {
  return {"ResourceManager::loadSprite(): Cannot open file '" + file + "'",
          "ResourceManager::loadSprite(): Warning! '" + file + "' " + why + "."};
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto &part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

const char *const NO_FILE = "cannot be opened: No such file or directory";

const std::vector<BadData> &badData() {
  static const std::vector<BadData> rows = {
      {"sprites_folder_missing", nothing, {"sounds", "qf-font.ttf"},
       join({cannotOpenSprite("sprites/player/player-spr.txt", NO_FILE),
             cannotOpenSprite("sprites/gameover.txt", NO_FILE),
             {"GameStart::GameStart(): Warning! Sprite 'gamestart' not found", LOOP_STARTED}})},
      {"sprite_files_endless_and_blocking", endlessAndBlockingSprites, ALL_DATA,
       join({cannotOpenSprite("sprites/ghost.txt", "is a device, not a regular file"),
             cannotOpenSprite("sprites/ruins1.txt", "is a FIFO, not a regular file"),
             {"ResourceManager::loadSprite(): Sprite 'gameover' successfully loaded",
              LOOP_STARTED}})},
      {"sounds_folder_missing", nothing, {"sprites", "qf-font.ttf"},
       {"ResourceManager::loadSound(): Cannot load sound from file 'sounds/fire.wav'",
        "ResourceManager::loadSound(): Warning! 'sounds/fire.wav' cannot be opened: No such file "
        "or directory.",
        "ResourceManager::loadmusic(): Cannot load music from file 'sounds/ghosts.ogg'",
        "ResourceManager::loadMusic(): Warning! 'sounds/ghosts.ogg' cannot be opened: No such "
        "file or directory.",
        "ResourceManager::getMusic(): Music 'start music' not found", LOOP_STARTED}},
      {"config_is_a_folder", configFolder, ALL_DATA,
       {"readConfig(): Warning! 'qf-config.txt' is a folder, not a regular file; using the "
        "settings as they are.",
        LOOP_STARTED}},
      {"config_with_mistakes", configMistakes, ALL_DATA,
       {"readConfig(): Warning! Line 3 does not end with a comma, so it runs into line 4.",
        "loadConfig(): Warning! Unknown key 'colour' ignored.",
        "loadConfig(): Warning! window_vertical_pixels '99999999999' is out of range (1 to "
        "32767); keeping 768.",
        "loadConfig(): Warning! window_horizontal_chars '0' is out of range (1 to 1024); keeping "
        "80.",
        LOOP_STARTED}},
  };
  return rows;
}

class BadDataRun : public ::testing::TestWithParam<BadData> {};

std::string rowName(const ::testing::TestParamInfo<BadData> &info) { return info.param.name; }

} // namespace

TEST_P(BadDataRun, IsReportedByFileAndTheGameStillPlays) {
  QF_REQUIRE_DISPLAY();
  const BadData &bad = GetParam();
  qftest::ScratchDir dir;
  bad.prepare(dir);
  qftest::GameProcess game;
  std::string error;
  ASSERT_TRUE(game.start(error, {}, bad.data)) << error;
  ASSERT_TRUE(game.waitForWindow(20)) << "no window";
  // The splash, then the start screen: loading is over and nothing hangs.
  ASSERT_TRUE(game.waitForLog(LOOP_STARTED, 2, 60)) << "the start screen never came";
  EXPECT_TRUE(qftest::inOrder(bad.messages, qftest::readLogMessages()))
      << "wanted in the log:\n"
      << qftest::joined(bad.messages);

  ASSERT_TRUE(game.close());
  EXPECT_EQ(0, game.waitForExit(15));
  const std::vector<std::string> messages = qftest::readLogMessages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ("** Game stopped **", messages[messages.size() - 2]);
  EXPECT_EQ(BANNER, messages.back());
}

INSTANTIATE_TEST_SUITE_P(Program, BadDataRun, ::testing::ValuesIn(badData()), rowName);
