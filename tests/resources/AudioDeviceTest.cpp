// Sounds and music on a machine without an audio device, and in headless
// runs, which never open one: the files load as anywhere else, playing does
// what the game expects of it, the log says once that there is no device,
// and nothing of the audio library reaches standard error or a device.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/resources/Music.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sound.h>

#include "ResourceTestSupport.h"
#include "support/Audio.h"
#include "support/ScratchDir.h"

using qftest::ScratchDir;

namespace {

std::string beep() { return qftest::fixturePath("sounds/beep.wav"); }
std::string hum() { return qftest::fixturePath("sounds/hum.ogg"); }

int countStartingWith(const std::vector<std::string> &messages, const std::string &start) {
  int count = 0;
  for (const std::string &message : messages)
    count += message.rfind(start, 0) == 0 ? 1 : 0;
  return count;
}

// Loads what the game loads and plays it all, twice over.
void loadAndPlayLikeTheGame(qf::ResourceManager &rm) {
  for (const char *label : {"fire", "ghost1", "ghost2", "game over"})
    ASSERT_EQ(0, rm.loadSound(beep(), label)) << label;
  ASSERT_EQ(0, rm.loadMusic(hum(), "start music"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "game music"));
  for (int round = 0; round < 2; round++) {
    for (const char *label : {"fire", "ghost1", "ghost2", "game over"})
      EXPECT_EQ(0, rm.playSound(label)) << label;
    EXPECT_EQ(0, rm.playMusic("start music"));
    EXPECT_EQ(0, rm.stopMusic("start music"));
    EXPECT_EQ(0, rm.playMusic("game music"));
  }
}

// Starts the resource manager, loads and plays what the game does, then
// stops it; what reached standard error meanwhile.
std::string playLikeTheGameAndStop() {
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  EXPECT_EQ(0, rm.startUp());
  testing::internal::CaptureStderr();
  loadAndPlayLikeTheGame(rm);
  rm.shutDown();
  return testing::internal::GetCapturedStderr();
}

TEST(NoAudioDevice, OneWarningThenSilenceAndNothingOnStandardError) {
  ScratchDir dir;
  qftest::useNoAudioDevice();
  QF_START_LOG_AT(5);
  EXPECT_EQ("", playLikeTheGameAndStop());

  const std::vector<std::string> messages = qftest::readLogMessages();
  ASSERT_EQ(1, countStartingWith(messages, "AudioDevice::open(): Warning!"))
      << qftest::readFile("quillfen.log");
  for (const std::string &message : messages) {
    if (message.rfind("AudioDevice::open(): Warning!", 0) == 0) {
      EXPECT_EQ("AudioDevice::open(): Warning! Cannot open the audio device 'OpenAL Soft' "
                "(ALSOFT_DRIVERS is 'qf-no-such-driver'); sounds and music are silent.",
                message);
    }
  }
  // Every play is reported as with a device, and nothing reached the
  // audio library's playing functions, which would have complained.
  EXPECT_EQ(8, countStartingWith(messages, "Sound::play(): Playing sound."));
  EXPECT_EQ(4, countStartingWith(messages, "Music::play(): Playing music."));
  EXPECT_EQ(0, countStartingWith(messages, "SFML: "));
}

TEST(NoAudioDevice, SoundsAndMusicSayTheyAreSilentAndKeepTheirLooping) {
  ScratchDir dir;
  qftest::useNoAudioDevice();
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  ASSERT_EQ(0, rm.startUp());
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "theme"));
  qf::Sound *p_sound = rm.getSound("fire");
  qf::Music *p_music = rm.getMusic("theme");
  ASSERT_NE(nullptr, p_sound);
  ASSERT_NE(nullptr, p_music);
  EXPECT_FALSE(p_music->isLooping());
  p_sound->play();
  p_music->play();
  EXPECT_FALSE(p_sound->isPlaying());
  EXPECT_FALSE(p_sound->isLooping());
  EXPECT_FALSE(p_music->isPlaying());
  EXPECT_TRUE(p_music->isLooping());
  p_music->stop();
  EXPECT_FALSE(p_music->isPlaying());
}

// OpenAL Soft's wave output writes its file when the device opens: headless,
// none is written, while the same run in a window writes one.
class AudioIntoAFile : public ::testing::TestWithParam<bool> {};

TEST_P(AudioIntoAFile, AHeadlessRunNeverOpensTheDeviceAndAWindowedOneDoes) {
  const bool headless = GetParam();
  ScratchDir dir;
  const std::string wave = dir.path() + "/heard.wav";
  std::ofstream(dir.path() + "/alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << wave
                                             << "\n";
  unsetenv("ALSOFT_DRIVERS");
  setenv("ALSOFT_CONF", (dir.path() + "/alsoft.conf").c_str(), 1);
  qf::Config::getInstance().setHeadless(headless);
  QF_START_LOG_AT(10);
  EXPECT_EQ("", playLikeTheGameAndStop());

  struct stat written {};
  EXPECT_EQ(!headless, stat(wave.c_str(), &written) == 0);
  const std::vector<std::string> messages = qftest::readLogMessages();
  EXPECT_EQ(0, countStartingWith(messages, "AudioDevice::open(): Warning!"));
  EXPECT_EQ(headless ? 1 : 0,
            countStartingWith(messages, "AudioDevice::open(): Headless: sounds and music"));
  EXPECT_EQ(8, countStartingWith(messages, "Sound::play(): Playing sound."));
}

INSTANTIATE_TEST_SUITE_P(Run, AudioIntoAFile, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                           return std::string(info.param ? "headless" : "windowed");
                         });

} // namespace
