// The resource manager's tables: sprites, sounds and music loaded under
// labels, found, played and forgotten.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <quillfen/resources/Music.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sound.h>
#include <quillfen/resources/Sprite.h>

#include "ResourceTestSupport.h"
#include "support/ScratchDir.h"

using qftest::LeveledLine;
using qftest::ScratchDir;

namespace {

// Takes the one resource manager of the process through starting, loading, lookup, playback and
// shut-down, and checks return codes, counts, pointers and the log. A test makes a scratch folder,
// starts the log, then starts the manager; those with sound choose silent audio before that start.
// As the instance is shared, the tests rely on startUp() to empty the tables. Sprites and audio
// part ways at shut-down: sprites are gone at once, while sounds and musics stay in their tables
// until the next start.
std::string example() { return qftest::fixturePath("sprites/example.txt"); }

} // namespace

// The file is one that loads well in other tests, so the refusal comes from the manager's state,
// and the single log line shows that the file itself was not complained about.
TEST(ResourceManagerSprites, NothingLoadsBeforeStartUp) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  EXPECT_EQ("ResourceManager", rm.getType());
  EXPECT_EQ(-1, rm.loadSprite(example(), "ghost"));
  EXPECT_EQ(std::vector<std::string>{"ResourceManager not started!"}, qftest::readLogMessages());
  EXPECT_EQ(0, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("ghost"));
}

TEST(ResourceManagerSprites, SameFileUnderTwoLabelsGivesTwoSprites) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  ASSERT_EQ(0, rm.loadSprite(example(), "left"));
  ASSERT_EQ(0, rm.loadSprite(example(), "right"));
  qf::Sprite *p_left = rm.getSprite("left");
  qf::Sprite *p_right = rm.getSprite("right");
  ASSERT_NE(nullptr, p_left);
  ASSERT_NE(nullptr, p_right);
  EXPECT_NE(p_left, p_right);
  // Both sprites were read green from the file; recolouring one must leave the other as it was, so
  // two loads of the same file share no colour.
  p_left->setColor(qf::RED);
  EXPECT_EQ(qf::GREEN, p_right->getColor());
  EXPECT_EQ("left", p_left->getLabel());
  EXPECT_EQ("right", p_right->getLabel());
  EXPECT_EQ(2, rm.getSpriteCount());
}

TEST(ResourceManagerSprites, LookupFindsTheEarliestExactLabel) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  // This file gives a white sprite and example() a green one, so the colour tells which of the two
  // ghosts a lookup found.
  ASSERT_EQ(0, rm.loadSprite(qftest::fixturePath("sprites/color-default.txt"), "ghost"));
  ASSERT_EQ(0, rm.loadSprite(example(), "ghost"));
  ASSERT_EQ(0, rm.loadSprite(example(), "Ghost"));
  EXPECT_EQ(3, rm.getSpriteCount());
  ASSERT_NE(nullptr, rm.getSprite("ghost"));
  EXPECT_EQ(qf::WHITE, rm.getSprite("ghost")->getColor()) << "the first one loaded";
  EXPECT_EQ(qf::GREEN, rm.getSprite("Ghost")->getColor());
  EXPECT_NE(rm.getSprite("ghost"), rm.getSprite("Ghost"));
  // A prefix, a trailing space, another case and the empty label all miss. Unlike getSound() and
  // getMusic(), getSprite() says nothing in the log about a miss.
  for (const char *label : {"ghos", "ghost ", "GHOST", ""})
    EXPECT_EQ(nullptr, rm.getSprite(label)) << "'" << label << "'";
  EXPECT_TRUE(qftest::readLogMessages().empty()) << "lookups log nothing";
}

TEST(ResourceManagerSprites, TableHoldsAThousandAndRefusesMore) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  for (int i = 0; i < qf::MAX_SPRITES; i++)
    ASSERT_EQ(0, rm.loadSprite(example(), "s" + std::to_string(i))) << i;
  EXPECT_EQ(1000, rm.getSpriteCount());
  EXPECT_EQ(-1, rm.loadSprite(example(), "one too many"));
  // The file does not exist, yet the message is that of a full table: room is checked before the
  // file is opened.
  EXPECT_EQ(-1, rm.loadSprite("no-such-file.txt", "one too many"));
  const std::vector<std::string> expected = {
      "ResourceManager::loadSprite(): Unable to add more Sprites (max is 1000)", "",
      "ResourceManager::loadSprite(): Unable to add more Sprites (max is 1000)", ""};
  EXPECT_EQ(expected, qftest::readLogMessages());
  EXPECT_EQ(1000, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("one too many"));
  ASSERT_NE(nullptr, rm.getSprite("s999"));
  EXPECT_EQ("s999", rm.getSprite("s999")->getLabel());
}

// After the shut-down the manager is as before its first start: it has no sprites, and loads are
// refused until startUp() is called again.
TEST(ResourceManagerSprites, ShutDownForgetsEverySprite) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  ASSERT_EQ(0, rm.loadSprite(example(), "ghost"));
  rm.shutDown();
  EXPECT_FALSE(rm.isStarted());
  EXPECT_EQ(0, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("ghost"));
  EXPECT_EQ(-1, rm.loadSprite(example(), "ghost"));
  EXPECT_TRUE(qftest::logHas("ResourceManager not started!"));
}

// Starting again without a shut-down empties the table for new loads, but a
// sprite an object still draws stays valid until the shut-down.
TEST(ResourceManagerSprites, RestartWithoutShutDownKeepsOldSpritesAlive) {
  ScratchDir dir;
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  ASSERT_EQ(0, rm.loadSprite(example(), "old"));
  qf::Sprite *p_old = rm.getSprite("old");
  rm.startUp();
  EXPECT_EQ(0, rm.getSpriteCount());
  EXPECT_EQ(nullptr, rm.getSprite("old"));
  // A new load goes into the emptied table; the old sprite's label, frame and colour are read
  // after it to show that it was not overwritten.
  ASSERT_EQ(0, rm.loadSprite(qftest::fixturePath("sprites/color-default.txt"), "new"));
  EXPECT_EQ("old", p_old->getLabel());
  EXPECT_EQ("_o_( )", p_old->getFrame(1).getString());
  EXPECT_EQ(qf::GREEN, p_old->getColor());
  // Comes after the last use of p_old, which is not valid beyond this call.
  rm.shutDown();
}

namespace {

// The beep lasts 0.2 s and the hum 0.25 s.
std::string beep() { return qftest::fixturePath("sounds/beep.wav"); }
std::string hum() { return qftest::fixturePath("sounds/hum.ogg"); }

// Waits (at most limit) until done answers true; whether it did.
template <typename Done> bool waitFor(Done done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Asks before it looks at the time, so a condition already true succeeds even with a limit of
  // zero. The deadline is checked between sleeps of 10 ms, so a failed wait can run a little past
  // it.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A started resource manager with silent audio and its own log at level 0.
class ResourceManagerAudio : public ::testing::Test {
protected:
  // Silent audio is chosen and the log started before startUp(), so that the start finds both in
  // place. A failed ASSERT here keeps the test body from running on a manager that is not started.
  void SetUp() override {
    qftest::useSilentAudio();
    QF_START_LOG_AT(0);
    ASSERT_EQ(0, rm.startUp());
  }

  ScratchDir dir;
  // A reference to the shared instance, not one of the test's own: what an earlier test loaded is
  // gone because SetUp calls startUp().
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
};

} // namespace

// Stands outside the fixture, whose SetUp would start the manager, and has a suite name of its
// own, as GoogleTest does not let TEST and TEST_F share one.
TEST(ResourceManagerAudioStart, NothingLoadsBeforeStartUp) {
  ScratchDir dir;
  qftest::useSilentAudio();
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  EXPECT_EQ(-1, rm.loadSound(beep(), "fire"));
  EXPECT_EQ(-1, rm.loadMusic(hum(), "game music"));
  const std::vector<std::string> expected = {"ResourceManager not started!",
                                             "ResourceManager not started!"};
  EXPECT_EQ(expected, qftest::readLogMessages());
  EXPECT_EQ(0, rm.getSoundCount());
  EXPECT_EQ(0, rm.getMusicCount());
}

TEST_F(ResourceManagerAudio, LoadsWhatTheGameLoadsAndFindsEachByLabel) {
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  ASSERT_EQ(0, rm.loadSound(hum(), "ghost1"));
  ASSERT_EQ(0, rm.loadSound(beep(), "ghost2"));
  ASSERT_EQ(0, rm.loadSound(hum(), "game over"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "start music"));
  ASSERT_EQ(0, rm.loadMusic(beep(), "game music"));
  EXPECT_EQ(4, rm.getSoundCount());
  EXPECT_EQ(2, rm.getMusicCount());
  EXPECT_TRUE(qftest::readLogMessages().empty());

  // A sound is compared with those found before it, so four labels make 0 + 1 + 2 + 3 = 6 pairs,
  // including the two pairs loaded from the same file.
  std::vector<qf::Sound *> found;
  for (const char *label : {"fire", "ghost1", "ghost2", "game over"}) {
    qf::Sound *p_sound = rm.getSound(label);
    ASSERT_NE(nullptr, p_sound) << label;
    EXPECT_EQ(label, p_sound->getLabel());
    for (qf::Sound *p_other : found)
      EXPECT_NE(p_other, p_sound) << label;
    found.push_back(p_sound);
  }
  qf::Music *p_start = rm.getMusic("start music");
  qf::Music *p_game = rm.getMusic("game music");
  ASSERT_NE(nullptr, p_start);
  ASSERT_NE(nullptr, p_game);
  EXPECT_NE(p_start, p_game);
  EXPECT_EQ("start music", p_start->getLabel());
  EXPECT_EQ("game music", p_game->getLabel());
  // Logs a not-found line, so the check for an empty log has to stand before it.
  EXPECT_EQ(nullptr, rm.getSound("start music")) << "sounds and musics are separate tables";
}

TEST_F(ResourceManagerAudio, LookupFindsTheEarliestExactLabel) {
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  // Taken while it is the only entry. The later loads must neither win the lookup nor move this
  // entry, as the pointer is compared after them.
  qf::Sound *p_first = rm.getSound("fire");
  ASSERT_EQ(0, rm.loadSound(hum(), "fire"));
  ASSERT_EQ(0, rm.loadSound(hum(), "Fire"));
  EXPECT_EQ(p_first, rm.getSound("fire"));
  EXPECT_NE(p_first, rm.getSound("Fire"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "theme"));
  qf::Music *p_theme = rm.getMusic("theme");
  ASSERT_EQ(0, rm.loadMusic(beep(), "theme"));
  EXPECT_EQ(p_theme, rm.getMusic("theme"));
}

TEST_F(ResourceManagerAudio, MissingLabelsAnswerNoneAndSaySo) {
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "theme"));
  EXPECT_EQ(nullptr, rm.getSound("fir"));
  EXPECT_EQ(nullptr, rm.getSound("fire "));
  EXPECT_EQ(nullptr, rm.getMusic("Theme"));
  const std::vector<std::string> expected = {
      "ResourceManager::getSound(): Sound 'fir' not found",
      "ResourceManager::getSound(): Sound 'fire ' not found",
      "ResourceManager::getMusic(): Music 'Theme' not found",
  };
  EXPECT_EQ(expected, qftest::readLogMessages());
}

// Playing by label is the safe way for the engine and the game: a label with
// nothing behind it is reported, not followed through a null pointer.
TEST_F(ResourceManagerAudio, PlayingAMissingLabelIsRefusedNotFollowed) {
  // The three calls log the messages of getSound() and getMusic() and none of their own, so a
  // missing label is reported once, by the lookup, and the call just returns -1.
  EXPECT_EQ(-1, rm.playSound("fire"));
  EXPECT_EQ(-1, rm.playMusic("theme"));
  EXPECT_EQ(-1, rm.stopMusic("theme"));
  const std::vector<std::string> expected = {
      "ResourceManager::getSound(): Sound 'fire' not found",
      "ResourceManager::getMusic(): Music 'theme' not found",
      "ResourceManager::getMusic(): Music 'theme' not found",
  };
  EXPECT_EQ(expected, qftest::readLogMessages());
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  EXPECT_EQ(0, rm.playSound("fire"));
  EXPECT_TRUE(rm.getSound("fire")->isPlaying());
}

TEST_F(ResourceManagerAudio, MusicNeedsALabelButASoundDoesNot) {
  EXPECT_EQ(-1, rm.loadMusic(hum(), ""));
  EXPECT_EQ(std::vector<std::string>{"ResourceManager::loadMusic(): Must provide label for sound"},
            qftest::readLogMessages());
  EXPECT_EQ(0, rm.getMusicCount());
  // For a sound the empty string is a label like another: it is stored, and a lookup of the empty
  // string finds it.
  ASSERT_EQ(0, rm.loadSound(beep(), ""));
  EXPECT_EQ(1, rm.getSoundCount());
  ASSERT_NE(nullptr, rm.getSound(""));
  EXPECT_EQ("", rm.getSound("")->getLabel());
}

TEST_F(ResourceManagerAudio, FailedLoadsStoreNothingAndTheNextLoadTakesTheSlot) {
  dir.writeFile("broken.wav", "this is not a sound\n");
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  // Three lines are logged for a file that is there but is no audio, the first from SFML, and two
  // for a missing one, which is refused without a word from SFML: 3 + 2 + 3 = 8 in all.
  EXPECT_EQ(-1, rm.loadSound("broken.wav", "crack"));
  EXPECT_EQ(-1, rm.loadSound("no-such-file.ogg", "crack"));
  EXPECT_EQ(-1, rm.loadMusic("broken.wav", "theme"));
  // What the audio library says of a file it cannot read goes to the log.
  const std::vector<std::string> expected = {
      "SFML: Failed to open sound file \"broken.wav\" (format not supported)",
      "ResourceManager::loadSound(): Cannot load sound from file 'broken.wav'",
      "ResourceManager::loadSound(): Warning! 'broken.wav' is not a sound file the audio library "
      "can read.",
      "ResourceManager::loadSound(): Cannot load sound from file 'no-such-file.ogg'",
      "ResourceManager::loadSound(): Warning! 'no-such-file.ogg' cannot be opened: No such file "
      "or directory.",
      "SFML: Failed to open sound file \"broken.wav\" (format not supported)",
      "ResourceManager::loadmusic(): Cannot load music from file 'broken.wav'",
      "ResourceManager::loadMusic(): Warning! 'broken.wav' is not a sound file the audio library "
      "can read.",
  };
  EXPECT_EQ(expected, qftest::readLogMessages());
  EXPECT_EQ(1, rm.getSoundCount());
  EXPECT_EQ(0, rm.getMusicCount());

  // One sound is stored and two loads failed, so this one must make the count 2, not 4.
  ASSERT_EQ(0, rm.loadSound(hum(), "hum"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "theme"));
  EXPECT_EQ(2, rm.getSoundCount());
  EXPECT_EQ(1, rm.getMusicCount());
  EXPECT_EQ("hum", rm.getSound("hum")->getLabel());
  EXPECT_EQ(nullptr, rm.getSound("crack"));
}

TEST_F(ResourceManagerAudio, SoundTableHolds128AndRefusesMoreWhateverTheFile) {
  for (int i = 0; i < qf::MAX_SOUNDS; i++)
    ASSERT_EQ(0, rm.loadSound(beep(), "s" + std::to_string(i))) << i;
  EXPECT_EQ(-1, rm.loadSound(beep(), "more"));
  EXPECT_EQ(-1, rm.loadSound("no-such-file.wav", "more"));
  const std::vector<std::string> expected = {
      "ResourceManager::loadSound(): Unable to add more sounds (max is 128)",
      "ResourceManager::loadSound(): Unable to add more sounds (max is 128)",
  };
  EXPECT_EQ(expected, qftest::readLogMessages());
  EXPECT_EQ(128, rm.getSoundCount());
  // Labels count from s0, so s127 is the last of 128. It is played as well as found, to show that
  // a full table leaves its last sound usable.
  ASSERT_NE(nullptr, rm.getSound("s127"));
  rm.getSound("s127")->play();
  EXPECT_TRUE(rm.getSound("s127")->isPlaying()) << "the last entry still has a voice";
}

TEST_F(ResourceManagerAudio, MusicTableHolds128AndRefusesMoreWhateverTheFile) {
  for (int i = 0; i < qf::MAX_MUSICS; i++)
    ASSERT_EQ(0, rm.loadMusic(hum(), "m" + std::to_string(i))) << i;
  EXPECT_EQ(-1, rm.loadMusic(hum(), "more"));
  // Both the file and the label are bad here, and still the message is about the full table: room
  // is checked before either of them.
  EXPECT_EQ(-1, rm.loadMusic("no-such-file.ogg", ""));
  const std::vector<std::string> expected = {
      "ResourceManager::loadMusic(): Unable to add more musics (max is 128)",
      "ResourceManager::loadMusic(): Unable to add more musics (max is 128)",
  };
  EXPECT_EQ(expected, qftest::readLogMessages());
  EXPECT_EQ(128, rm.getMusicCount());
}

TEST_F(ResourceManagerAudio, SoundPlaysOnceThenStops) {
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  qf::Sound *p_fire = rm.getSound("fire");
  p_fire->play();
  EXPECT_TRUE(p_fire->isPlaying());
  EXPECT_FALSE(p_fire->isLooping());
  // The limit is fifteen times the beep's length, which leaves room for a slow machine; the wait
  // ends soon after the sound does.
  EXPECT_TRUE(waitFor([&] { return !p_fire->isPlaying(); }, std::chrono::milliseconds(3000)))
      << "a 0.2 s sound must end by itself";
  p_fire->play();
  EXPECT_TRUE(p_fire->isPlaying()) << "and can be played again";
  p_fire->stop();
  EXPECT_FALSE(p_fire->isPlaying());
}

TEST_F(ResourceManagerAudio, MusicLoopsUntilStopped) {
  ASSERT_EQ(0, rm.loadMusic(hum(), "theme"));
  qf::Music *p_theme = rm.getMusic("theme");
  p_theme->play();
  EXPECT_TRUE(p_theme->isLooping());
  // Four times the piece's length: only looping keeps it going.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_TRUE(p_theme->isPlaying());
  // Stopping by label acts on the same object p_theme points to, and playing it again loops
  // without being told to.
  EXPECT_EQ(0, rm.stopMusic("theme"));
  EXPECT_FALSE(p_theme->isPlaying());
  EXPECT_EQ(0, rm.playMusic("theme"));
  EXPECT_TRUE(p_theme->isPlaying());
  EXPECT_TRUE(p_theme->isLooping());
}

TEST_F(ResourceManagerAudio, ShutDownStopsEverythingAndKeepsTheTables) {
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  ASSERT_EQ(0, rm.loadSound(hum(), "ghost1"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "start music"));
  ASSERT_EQ(0, rm.loadMusic(beep(), "game music"));
  qf::Sound *p_fire = rm.getSound("fire");
  qf::Sound *p_ghost = rm.getSound("ghost1");
  qf::Music *p_start = rm.getMusic("start music");
  qf::Music *p_game = rm.getMusic("game music");
  for (qf::Sound *p_sound : {p_fire, p_ghost})
    p_sound->play();
  for (qf::Music *p_music : {p_start, p_game})
    p_music->play();
  // All four must be playing first, or finding them stopped would prove nothing. The musics loop,
  // so they do not end by themselves; the sounds last about 0.2 s, so the shut-down and the checks
  // follow at once.
  ASSERT_TRUE(p_fire->isPlaying() && p_ghost->isPlaying());
  ASSERT_TRUE(p_start->isPlaying() && p_game->isPlaying());

  rm.shutDown();

  EXPECT_FALSE(p_fire->isPlaying());
  EXPECT_FALSE(p_ghost->isPlaying());
  EXPECT_FALSE(p_start->isPlaying());
  EXPECT_FALSE(p_game->isPlaying());
  // Unlike sprites, which a shut-down drops, sounds and musics stay listed, and the pointers taken
  // earlier may still be used here.
  EXPECT_EQ(2, rm.getSoundCount());
  EXPECT_EQ(2, rm.getMusicCount());
  EXPECT_EQ(p_fire, rm.getSound("fire")) << "entries outlive the shut-down";
}

TEST_F(ResourceManagerAudio, StartUpEmptiesTheAudioTables) {
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "theme"));
  // A shut-down leaves the audio tables filled, so the zeros below are the work of startUp().
  rm.shutDown();
  ASSERT_EQ(0, rm.startUp());
  EXPECT_EQ(0, rm.getSoundCount());
  EXPECT_EQ(0, rm.getMusicCount());
  EXPECT_EQ(nullptr, rm.getSound("fire"));
  EXPECT_EQ(nullptr, rm.getMusic("theme"));
  ASSERT_EQ(0, rm.loadSound(hum(), "hum"));
  EXPECT_EQ(1, rm.getSoundCount());
}

namespace {

class AudioLogLevels : public ::testing::TestWithParam<int> {};

} // namespace

// The success and lookup lines are levelled; the not-found lines are plain.
TEST_P(AudioLogLevels, LoadLookUpAndPlayLogTheirLines) {
  const int level = GetParam();
  ScratchDir dir;
  qftest::useSilentAudio();
  QF_START_LOG_AT(level);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  rm.startUp();
  ASSERT_EQ(0, rm.loadSound(beep(), "fire"));
  ASSERT_EQ(0, rm.loadMusic(hum(), "theme"));
  // At level 5 this gives two lines, one from the lookup and one from Sound::play(); a missing
  // label gets no further than the lookup.
  ASSERT_EQ(0, rm.playSound("fire"));
  ASSERT_EQ(0, rm.playMusic("theme"));
  EXPECT_EQ(-1, rm.playSound("boom"));
  EXPECT_EQ(nullptr, rm.getMusic("tune"));
  rm.shutDown();

  // In the order of the calls above. Level 0 shows just the two not-found lines, level 5 all
  // twelve.
  const std::vector<LeveledLine> lines = {
      {1, "LogManager::startUp(): successfully started."},
      {1, "ResourceManager::startUp(): successfully started."},
      {1, "ResourceManager::loadSound(): Sound 'fire' successfully loaded"},
      {1, "ResourceManager::loadMusic(): Music 'theme' successfully loaded"},
      {5, "ResourceManager::getSound(): Looking for sound 'fire'"},
      {5, "Sound::play(): Playing sound."},
      {5, "ResourceManager::getMusic(): Looking for music 'theme'"},
      {5, "Music::play(): Playing music."},
      {5, "ResourceManager::getSound(): Looking for sound 'boom'"},
      {0, "ResourceManager::getSound(): Sound 'boom' not found"},
      {5, "ResourceManager::getMusic(): Looking for music 'tune'"},
      {0, "ResourceManager::getMusic(): Music 'tune' not found"},
  };
  EXPECT_EQ(qftest::visibleAt(level, lines), qftest::readLogMessages());
}

INSTANTIATE_TEST_SUITE_P(Levels, AudioLogLevels, ::testing::Values(0, 5));
