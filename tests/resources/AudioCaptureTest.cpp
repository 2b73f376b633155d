// What is really heard: OpenAL Soft's wave-file output records everything
// mixed while a child process plays sounds and music through the resource
// manager; the recording is then cut into audible stretches and measured.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>

#include "ResourceTestSupport.h"
#include "support/ScratchDir.h"

namespace {

const char *const CAPTURE_DIR_VARIABLE = "QF_TEST_CAPTURE_DIR";

// The folder the recording goes to. The test process makes it and points
// OpenAL at it; the child it starts finds it in the environment it inherits.
std::string captureFolder() {
  if (const char *dir = std::getenv(CAPTURE_DIR_VARIABLE))
    return dir;
  std::string pattern = (std::filesystem::temp_directory_path() / "qf-capture-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    return std::string();
  std::ofstream(pattern + "/alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << pattern
                                          << "/out.wav\n";
  unsetenv("ALSOFT_DRIVERS");
  setenv("ALSOFT_CONF", (pattern + "/alsoft.conf").c_str(), 1);
  setenv(CAPTURE_DIR_VARIABLE, pattern.c_str(), 1);
  return pattern;
}

void pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The child's timeline: the 0.2 s beep as a sound, a pause, the 0.25 s hum as
// music for about 0.9 s, then the shut-down and 0.4 s in which nothing may be
// heard. Exiting normally closes the device, which completes the recording.
[[noreturn]] void playTimelineAndExit() {
  int status = 1;
  {
    qftest::ScratchDir dir;
    qf::LogManager::getInstance().startUp();
    qf::ResourceManager &rm = qf::ResourceManager::getInstance();
    rm.startUp();
    if (rm.loadSound(qftest::fixturePath("sounds/beep.wav"), "beep") == 0 &&
        rm.loadMusic(qftest::fixturePath("sounds/hum.ogg"), "hum") == 0 &&
        rm.playSound("beep") == 0) {
      pause(600);
      rm.playMusic("hum");
      pause(900);
      rm.shutDown();
      pause(400);
      status = 0;
    }
    qf::LogManager::getInstance().shutDown();
  }
  std::exit(status);
}

// The recording as one mono signal (channels averaged).
struct Recording {
  int sample_rate = 0;
  std::vector<float> samples;
};

template <typename T> T readValue(const std::string &bytes, std::size_t at) {
  T value{};
  if (at + sizeof(T) <= bytes.size())
    std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

// Reads a RIFF WAVE file of 16-bit integer or 32-bit float samples.
bool readWave(const std::string &path, Recording &recording) {
  const std::string bytes = qftest::readFile(path);
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return false;
  int format = 0;
  int channels = 0;
  int bits = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    std::size_t size = readValue<std::uint32_t>(bytes, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      format = readValue<std::uint16_t>(bytes, body);
      channels = readValue<std::uint16_t>(bytes, body + 2);
      recording.sample_rate = static_cast<int>(readValue<std::uint32_t>(bytes, body + 4));
      bits = readValue<std::uint16_t>(bytes, body + 14);
      if (format == 0xFFFE) // extensible: the real format opens the sub-format
        format = readValue<std::uint16_t>(bytes, body + 24);
    } else if (id == "data") {
      size = std::min(size, bytes.size() - body);
      const std::size_t frame_bytes = static_cast<std::size_t>(channels * bits / 8);
      if (frame_bytes == 0 || !((format == 3 && bits == 32) || (format == 1 && bits == 16)))
        return false;
      for (std::size_t frame = body; frame + frame_bytes <= body + size; frame += frame_bytes) {
        float sum = 0;
        for (int c = 0; c < channels; c++) {
          const std::size_t sample = frame + static_cast<std::size_t>(c * bits / 8);
          sum += format == 3 ? readValue<float>(bytes, sample)
                             : readValue<std::int16_t>(bytes, sample) / 32768.0f;
        }
        recording.samples.push_back(sum / static_cast<float>(channels));
      }
      return recording.sample_rate > 0;
    }
    at = body + size + (size & 1);
  }
  return false;
}

// A stretch in which something is heard, in seconds from the recording's
// start, with its pitch estimated from zero crossings.
struct Stretch {
  double start;
  double end;
  double frequency;
};

// Cuts the recording into 10 ms windows, calls a window audible when its peak
// passes 1 % of full scale, and joins audible windows less than 50 ms apart.
std::vector<Stretch> audibleStretches(const Recording &recording) {
  const std::size_t window = static_cast<std::size_t>(recording.sample_rate / 100);
  std::vector<std::pair<std::size_t, std::size_t>> runs; // sample ranges
  for (std::size_t from = 0; from + window <= recording.samples.size(); from += window) {
    float peak = 0;
    for (std::size_t i = from; i < from + window; i++)
      peak = std::max(peak, std::fabs(recording.samples[i]));
    if (peak < 0.01f)
      continue;
    if (!runs.empty() && from - runs.back().second < 5 * window)
      runs.back().second = from + window;
    else
      runs.push_back({from, from + window});
  }
  std::vector<Stretch> stretches;
  const double rate = recording.sample_rate;
  for (const auto &run : runs) {
    // Half periods between the first and the last zero crossing.
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    for (std::size_t i = run.first + 1; i < run.second; i++) {
      if ((recording.samples[i - 1] < 0) == (recording.samples[i] < 0))
        continue;
      if (crossings++ == 0)
        first = i;
      last = i;
    }
    const double frequency = last > first ? (crossings - 1) * rate / (2.0 * (last - first)) : 0;
    stretches.push_back({run.first / rate, run.second / rate, frequency});
  }
  return stretches;
}

} // namespace

TEST(AudioCapture, SoundIsHeardOnceMusicLoopsAndShutDownSilencesAll) {
  const std::string folder = captureFolder();
  ASSERT_FALSE(folder.empty());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(playTimelineAndExit(), ::testing::ExitedWithCode(0), "");

  Recording recording;
  const bool read = readWave(folder + "/out.wav", recording);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  unsetenv(CAPTURE_DIR_VARIABLE);
  qftest::useSilentAudio();
  ASSERT_TRUE(read) << "no readable recording";

  const std::vector<Stretch> heard = audibleStretches(recording);
  std::ostringstream shown;
  for (const Stretch &s : heard)
    shown << "[" << s.start << " s, " << s.end << " s, " << s.frequency << " Hz] ";
  ASSERT_EQ(2u, heard.size()) << shown.str();

  // The beep: heard once, for its own 0.2 s, at its own pitch.
  EXPECT_NEAR(0.2, heard[0].end - heard[0].start, 0.06) << shown.str();
  EXPECT_NEAR(440, heard[0].frequency, 10) << shown.str();
  // The hum: 0.25 s long, heard for the 0.9 s it was left playing.
  EXPECT_GT(heard[1].end - heard[1].start, 0.6) << shown.str();
  EXPECT_LT(heard[1].end - heard[1].start, 1.6) << shown.str();
  EXPECT_NEAR(330, heard[1].frequency, 10) << shown.str();
  // After the shut-down, silence to the end of the recording.
  const double length = static_cast<double>(recording.samples.size()) / recording.sample_rate;
  EXPECT_GT(length - heard[1].end, 0.25) << shown.str();
}
