// The committed recording of a whole game of Wraithdrift, replayed fast by
// the game's own program: any change in how the game behaves makes it
// diverge. When a change is meant, record it again with
// scripts/record-whole-game.sh.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <quillfen/replay/internal/Recording.h>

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

  const qftest::GameRun replay = qftest::runGame({"--replay", fixture, "--fast"});
  EXPECT_EQ(0, replay.status) << replay.out << replay.err;
  // No audio device is there to open, and a fast replay never tries.
  EXPECT_EQ("", replay.err);
  // Every digest, the end's too, and every pass.
  EXPECT_EQ("replay: " + std::to_string(recording.end_passes) + " passes and " +
                std::to_string(recording.digests.size() + 1) + " digests matched\n",
            replay.out);

  // What the game did, as its log tells: the start screen's music, the
  // game's, the start screen's again; shots and lives lost (each sounds
  // "fire"), the game-over sound, and a clean stop.
  EXPECT_EQ(3, qftest::logCount(MUSIC_PLAYS));
  EXPECT_GT(qftest::logCount(FIRE_SOUND), 3);
  EXPECT_EQ(1, qftest::logCount(GAME_OVER_SOUND));
  EXPECT_TRUE(qftest::logHas("** Game stopped **"));
  for (const std::string &message : qftest::readLogMessages())
    EXPECT_EQ(std::string::npos, message.find("AudioDevice::open(): Warning!")) << message;
}

// Without an audio device, replays in a row all match and print nothing but
// their report: nothing reaches the audio library's playing functions.
TEST(WholeGameRecording, ReplaysInARowWithoutAnAudioDeviceAllMatchQuietly) {
  qftest::ScratchDir dir;
  const std::string fixture = qftest::fixturePath("recordings/whole-game.qfrec");
  for (int run = 0; run < 5; run++) {
    const qftest::GameRun replay = qftest::runGame({"--replay", fixture, "--fast"});
    EXPECT_EQ(0, replay.status) << "run " << run << ": " << replay.out << replay.err;
    EXPECT_EQ("", replay.err) << "run " << run;
    EXPECT_EQ(0u, replay.out.find("replay: ")) << replay.out;
  }
}

} // namespace
