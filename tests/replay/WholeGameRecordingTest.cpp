// The committed recording of a whole game of Wraithdrift, replayed fast by
// the game's own program: any change in how the game behaves makes it
// diverge. When a change is meant, record it again with
// scripts/record-whole-game.sh.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <quillfen/replay/Recording.h>

#include "support/GameProcess.h"
#include "support/GameTestSupport.h"
#include "support/ScratchDir.h"

namespace {

const char *const MUSIC_PLAYS = "Music::play(): Playing music.";
const char *const FIRE_SOUND = "ResourceManager::getSound(): Looking for sound 'fire'";
const char *const GAME_OVER_SOUND = "ResourceManager::getSound(): Looking for sound 'game over'";

TEST(WholeGameRecording, ReplaysFastWithTheGameAndMatchesEveryDigest) {
  qftest::ScratchDir dir;
  const std::string fixture = qftest::fixturePath("recordings/whole-game.qfrec");
  const qf::RecordingParse parse = qf::parseRecording(qftest::readFile(fixture));
  ASSERT_TRUE(parse.ok) << "line " << parse.error_line << ": " << parse.error;
  const qf::Recording &recording = parse.recording;
  ASSERT_TRUE(recording.has_end_digest);

  const stage::GameRun replay = stage::runGame({"--replay", fixture, "--fast"});
  EXPECT_EQ(0, replay.status) << replay.out << replay.err;
  // Every digest, the end's too, and every pass.
  EXPECT_EQ("replay: " + std::to_string(recording.end_passes) + " passes and " +
                std::to_string(recording.digests.size() + 1) + " digests matched\n",
            replay.out);

  // What the game did, as its log tells: the start screen's music, the
  // game's, the start screen's again; shots and lives lost (each sounds
  // "fire"), the game-over sound, and a clean stop.
  EXPECT_EQ(3, stage::logMessages(MUSIC_PLAYS));
  EXPECT_GT(stage::logMessages(FIRE_SOUND), 3);
  EXPECT_EQ(1, stage::logMessages(GAME_OVER_SOUND));
  EXPECT_TRUE(qftest::logHas("** Game stopped **"));
}

} // namespace
