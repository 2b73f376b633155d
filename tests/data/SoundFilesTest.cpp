// The game's sound effects and music: the generator rebuilds them, the audio
// library loads them, they have the lengths the game needs, never clip, start
// and stop without a click, the musics loop without a seam, and the files in
// sounds/ are exactly what the generator makes.

#define QF_MAKE_SOUNDS_NO_MAIN
#include "../../tools/make_sounds.cpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SFML/Audio.hpp>
#include <gtest/gtest.h>

#include "support/ScratchDir.h"

namespace {

// Sound without a sound card: OpenAL Soft's null output.
class SoundFiles : public ::testing::Test {
protected:
  void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
};

struct Decoded {
  unsigned int rate = 0;
  unsigned int channels = 0;
  std::vector<sf::Int16> samples;
  std::size_t frames() const { return channels ? samples.size() / channels : 0; }
  sf::Int16 at(std::size_t frame, unsigned int channel) const {
    return samples[frame * channels + channel];
  }
};

// Every sample of a file as the audio library decodes it.
bool decode(const std::string &path, Decoded &out) {
  sf::InputSoundFile file;
  if (!file.openFromFile(path))
    return false;
  out.rate = file.getSampleRate();
  out.channels = file.getChannelCount();
  out.samples.resize(static_cast<std::size_t>(file.getSampleCount()));
  out.samples.resize(static_cast<std::size_t>(file.read(out.samples.data(), out.samples.size())));
  return true;
}

int peakOf(const Decoded &d) {
  int peak = 0;
  for (sf::Int16 s : d.samples)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// A click where the end of a loop meets its start: the step across the seam
// is far larger than the steps just before and after it.
bool clicksAtSeam(const Decoded &d, unsigned int channel) {
  const std::size_t n = d.frames();
  const std::size_t near = 32;
  if (n < 2 * near + 2)
    return true;
  double local = 0;
  for (std::size_t i = 0; i < near; i++) {
    local += std::abs(d.at(i + 1, channel) - d.at(i, channel));
    local += std::abs(d.at(n - 1 - i, channel) - d.at(n - 2 - i, channel));
  }
  local /= 2.0 * near;
  const int seam = std::abs(d.at(0, channel) - d.at(n - 1, channel));
  return seam > 4.0 * local + 100.0;
}

// The largest sample in the last 2 milliseconds.
int tailPeak(const Decoded &d) {
  const std::size_t count = std::min<std::size_t>(d.frames(), d.rate / 500);
  int peak = 0;
  for (std::size_t i = d.frames() - count; i < d.frames(); i++)
    for (unsigned int c = 0; c < d.channels; c++)
      peak = std::max(peak, std::abs(static_cast<int>(d.at(i, c))));
  return peak;
}

struct Expected {
  const char *name;
  bool is_music;
  double min_seconds;
  double max_seconds;
};

// What the game needs of each file: short effects, musics of 20 to 60 seconds.
const Expected EXPECTED[] = {
    {"fire.wav", false, 0.1, 0.6},      {"ghost1.wav", false, 0.8, 2.5},
    {"ghost2.wav", false, 1.0, 3.5},    {"game-over.wav", false, 1.0, 4.0},
    {"ghosts.ogg", true, 20.0, 60.0},   {"dracula.ogg", true, 20.0, 60.0},
};

} // namespace

TEST_F(SoundFiles, RegeneratedFilesLoadWithTheirLengthsAndNeverClip) {
  qftest::ScratchDir dir;
  ASSERT_EQ(qfsounds::makeSounds(dir.path()), 0);
  double ghost1_seconds = 0;
  double ghost2_seconds = 0;
  for (const Expected &e : EXPECTED) {
    SCOPED_TRACE(e.name);
    const std::string path = dir.path() + "/" + e.name;
    double secs = 0;
    if (e.is_music) {
      sf::Music music;
      ASSERT_TRUE(music.openFromFile(path));
      EXPECT_EQ(music.getChannelCount(), 2u);
      secs = music.getDuration().asSeconds();
    } else {
      sf::SoundBuffer buffer;
      ASSERT_TRUE(buffer.loadFromFile(path));
      EXPECT_EQ(buffer.getChannelCount(), 1u);
      EXPECT_TRUE(buffer.getSampleRate() == 22050 || buffer.getSampleRate() == 44100);
      secs = buffer.getDuration().asSeconds();
    }
    EXPECT_GE(secs, e.min_seconds);
    EXPECT_LE(secs, e.max_seconds);
    if (std::string(e.name) == "ghost1.wav")
      ghost1_seconds = secs;
    if (std::string(e.name) == "ghost2.wav")
      ghost2_seconds = secs;

    Decoded d;
    ASSERT_TRUE(decode(path, d));
    const int peak = peakOf(d);
    EXPECT_LT(peak, 32767) << "a sample reaches full scale";
    EXPECT_GT(peak, 8000) << "the file is nearly silent";
  }
  // The megaghost's death is the longer one.
  EXPECT_GT(ghost2_seconds, ghost1_seconds);
}

TEST_F(SoundFiles, EffectsStartAndStopInSilence) {
  qftest::ScratchDir dir;
  ASSERT_EQ(qfsounds::makeSounds(dir.path()), 0);
  for (const Expected &e : EXPECTED) {
    if (e.is_music)
      continue;
    SCOPED_TRACE(e.name);
    Decoded d;
    ASSERT_TRUE(decode(dir.path() + "/" + e.name, d));
    // A sound that starts away from zero, or is still loud when it stops,
    // clicks; under 1% of full scale is silent enough.
    ASSERT_GT(d.frames(), 0u);
    EXPECT_LT(std::abs(static_cast<int>(d.at(0, 0))), 330);
    EXPECT_LT(tailPeak(d), 330);
  }
}

TEST_F(SoundFiles, MusicLoopsAreExactAndMeetThemselvesWithoutAClick) {
  qftest::ScratchDir dir;
  ASSERT_EQ(qfsounds::makeSounds(dir.path()), 0);
  for (int i = 0; i < qfsounds::SOUND_FILE_COUNT; i++) {
    const qfsounds::SoundFileRecipe &recipe = qfsounds::SOUND_FILES[i];
    if (!recipe.is_music)
      continue;
    SCOPED_TRACE(recipe.name);
    Decoded d;
    ASSERT_TRUE(decode(dir.path() + "/" + recipe.name, d));
    // No padding and nothing cut: the decoded loop is exactly one loop long,
    // so repeating it keeps the beat.
    const double expected_frames = recipe.seconds * d.rate;
    EXPECT_NEAR(static_cast<double>(d.frames()), expected_frames, 1.0);
    for (unsigned int c = 0; c < d.channels; c++)
      EXPECT_FALSE(clicksAtSeam(d, c)) << "channel " << c << ": last sample " << d.at(d.frames() - 1, c)
                                       << ", first " << d.at(0, c);
  }
}

TEST(SoundSeamCheck, TellsAWholeCycleFromACutOne) {
  // The check above is only worth something if it sees a real click: a tone
  // that ends on a whole cycle has none, the same tone cut mid-cycle has one.
  auto tone = [](double cycles) {
    Decoded d;
    d.rate = 44100;
    d.channels = 1;
    const std::size_t n = 44100;
    for (std::size_t i = 0; i < n; i++)
      d.samples.push_back(static_cast<sf::Int16>(
          std::lround(20000.0 * std::sin(2.0 * qfsounds::PI * cycles * static_cast<double>(i) / n))));
    return d;
  };
  EXPECT_FALSE(clicksAtSeam(tone(110.0), 0));
  EXPECT_TRUE(clicksAtSeam(tone(110.3), 0));
}

TEST_F(SoundFiles, GeneratorMakesTheSameBytesEveryTime) {
  qftest::ScratchDir dir;
  std::filesystem::create_directory(dir.path() + "/a");
  std::filesystem::create_directory(dir.path() + "/b");
  ASSERT_EQ(qfsounds::makeSounds(dir.path() + "/a"), 0);
  ASSERT_EQ(qfsounds::makeSounds(dir.path() + "/b"), 0);
  for (int i = 0; i < qfsounds::SOUND_FILE_COUNT; i++) {
    const std::string name = qfsounds::SOUND_FILES[i].name;
    const std::string a = qftest::readFile(dir.path() + "/a/" + name);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == qftest::readFile(dir.path() + "/b/" + name)) << name << " differs";
  }
}

TEST_F(SoundFiles, CommittedFilesAreWhatTheGeneratorMakes) {
  qftest::ScratchDir dir;
  ASSERT_EQ(qfsounds::makeSounds(dir.path()), 0);
  for (int i = 0; i < qfsounds::SOUND_FILE_COUNT; i++) {
    const qfsounds::SoundFileRecipe &recipe = qfsounds::SOUND_FILES[i];
    SCOPED_TRACE(recipe.name);
    Decoded made, committed;
    ASSERT_TRUE(decode(dir.path() + "/" + recipe.name, made));
    ASSERT_TRUE(decode(std::string(QF_SOURCE_DIR) + "/sounds/" + recipe.name, committed));
    ASSERT_EQ(committed.rate, made.rate);
    ASSERT_EQ(committed.channels, made.channels);
    ASSERT_EQ(committed.samples.size(), made.samples.size());
    // Allow for a last-bit difference in another maths library (the WAVs) or
    // another Vorbis encoder (the OGGs); a changed sound differs by far more.
    double diff_power = 0;
    double power = 0;
    int worst = 0;
    for (std::size_t s = 0; s < made.samples.size(); s++) {
      const int diff = std::abs(made.samples[s] - committed.samples[s]);
      worst = std::max(worst, diff);
      diff_power += static_cast<double>(diff) * diff;
      power += static_cast<double>(committed.samples[s]) * committed.samples[s];
    }
    if (recipe.is_music)
      EXPECT_LT(std::sqrt(diff_power / power), 0.1) << "sounds/ is stale: run make_sounds";
    else
      EXPECT_LE(worst, 2) << "sounds/ is stale: run make_sounds";
  }
}

TEST(SoundFolder, HoldsTheSixFilesInUnderThreeMegabytes) {
  const std::filesystem::path folder = std::filesystem::path(QF_SOURCE_DIR) / "sounds";
  std::uintmax_t total = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      total += entry.file_size();
  for (int i = 0; i < qfsounds::SOUND_FILE_COUNT; i++)
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / qfsounds::SOUND_FILES[i].name))
        << qfsounds::SOUND_FILES[i].name;
  EXPECT_LT(total, 3u * 1024u * 1024u);
}
