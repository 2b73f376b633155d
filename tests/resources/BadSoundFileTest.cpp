// Sound and music files that are not what they should be: missing, empty,
// cut short, not audio at all, a folder, a FIFO, a header that claims
// gigabytes of samples. A sound is decoded whole, so each of these must fail
// at once with a reason, and take no memory; music streams, so one cut short
// still opens and plays what there is. Without an audio device, and
// headless, the files are read and refused just the same.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/resources/ResourceManager.h>

#include "ResourceTestSupport.h"
#include "support/Audio.h"
#include "support/BadFiles.h"
#include "support/ScratchDir.h"

using qftest::ScratchDir;

namespace {

const char *const FILE_NAME = "bad.wav";

enum Kind { SOUND, MUSIC };

struct BadSound {
  const char *name;
  Kind kind;
  // Makes FILE_NAME in the working folder (or nothing, for a missing file).
  qftest::MakeBadFile make;
  int result;
  // The whole log at level 0 after loading it.
  std::vector<std::string> messages;
};

void PrintTo(const BadSound &bad, std::ostream *out) { *out << bad.name; }

std::vector<std::string> refused(Kind kind, const std::string &why) {
  const std::string file = std::string("'") + FILE_NAME + "'";
  if (kind == SOUND)
    return {"ResourceManager::loadSound(): Cannot load sound from file " + file,
            qftest::refusalWarning("ResourceManager::loadSound()", FILE_NAME, why)};
  return {"ResourceManager::loadmusic(): Cannot load music from file " + file,
          qftest::refusalWarning("ResourceManager::loadMusic()", FILE_NAME, why)};
}

// As refused, after what the audio library says of a file it cannot read.
std::vector<std::string> refusedByTheLibrary(Kind kind, const std::string &why) {
  std::vector<std::string> messages = refused(kind, why);
  messages.insert(messages.begin(), std::string("SFML: Failed to open sound file \"") + FILE_NAME +
                                        "\" (format not supported)");
  return messages;
}

const char *const NOT_AUDIO = "is not a sound file the audio library can read";
const char *const NO_FILE = "cannot be opened: No such file or directory";

void nothing(const ScratchDir &) {}
const qftest::MakeBadFile empty = qftest::fileWith(FILE_NAME, "");
const qftest::MakeBadFile text = qftest::fileWith(FILE_NAME, "RIFF? no, just words\n");
const qftest::MakeBadFile folder = qftest::folderAt(FILE_NAME);
const qftest::MakeBadFile fifo = qftest::fifoAt(FILE_NAME);

// The first 2000 of the beep's 4454 bytes: its header, and not all of its
// 2205 samples.
void cutShort(const ScratchDir &dir) {
  dir.writeFile(FILE_NAME, qftest::readFile(qftest::fixturePath("sounds/beep.wav")).substr(0, 2000));
}

void appendLittleEndian(std::string &bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; i++)
    bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A wave header for 16-bit stereo whose data claim almost 2 GB (1073741568
// samples), followed by 100 bytes of silence.
void claimsTwoGigabytes(const ScratchDir &dir) {
  std::string bytes = "RIFF";
  appendLittleEndian(bytes, 0x7fffff00u, 4);
  bytes += "WAVEfmt ";
  appendLittleEndian(bytes, 16, 4);     // format chunk size
  appendLittleEndian(bytes, 1, 2);      // PCM
  appendLittleEndian(bytes, 2, 2);      // channels
  appendLittleEndian(bytes, 44100, 4);  // sample rate
  appendLittleEndian(bytes, 176400, 4); // bytes per second
  appendLittleEndian(bytes, 4, 2);      // bytes per frame
  appendLittleEndian(bytes, 16, 2);     // bits per sample
  bytes += "data";
  appendLittleEndian(bytes, 0x7ffffe00u, 4);
  bytes += std::string(100, '\0');
  dir.writeFile(FILE_NAME, bytes);
}

const std::vector<BadSound> &badSounds() {
  static const std::vector<BadSound> rows = {
      {"sound_missing", SOUND, nothing, -1, refused(SOUND, NO_FILE)},
      {"sound_empty", SOUND, empty, -1, refusedByTheLibrary(SOUND, NOT_AUDIO)},
      {"sound_not_audio", SOUND, text, -1, refusedByTheLibrary(SOUND, NOT_AUDIO)},
      {"sound_cut_short", SOUND, cutShort, -1,
       refused(SOUND, "does not hold the 2205 samples its header claims")},
      {"sound_folder", SOUND, folder, -1, refused(SOUND, "is a folder, not a regular file")},
      {"sound_fifo", SOUND, fifo, -1, refused(SOUND, "is a FIFO, not a regular file")},
      {"sound_claims_two_gigabytes", SOUND, claimsTwoGigabytes, -1,
       refused(SOUND, "claims 1073741568 samples, more than a sound may hold (16777216)")},
      {"music_missing", MUSIC, nothing, -1, refused(MUSIC, NO_FILE)},
      {"music_empty", MUSIC, empty, -1, refusedByTheLibrary(MUSIC, NOT_AUDIO)},
      {"music_not_audio", MUSIC, text, -1, refusedByTheLibrary(MUSIC, NOT_AUDIO)},
      {"music_folder", MUSIC, folder, -1, refused(MUSIC, "is a folder, not a regular file")},
      {"music_fifo", MUSIC, fifo, -1, refused(MUSIC, "is a FIFO, not a regular file")},
      {"music_cut_short", MUSIC, cutShort, 0, {}},
      {"music_claims_two_gigabytes", MUSIC, claimsTwoGigabytes, 0, {}},
  };
  return rows;
}

// Where sounds would play: OpenAL's null output, no device at all, or a
// headless run, which never opens one.
enum Output { NULL_DEVICE, NO_DEVICE, HEADLESS };

using BadSoundCase = std::tuple<BadSound, Output>;

class BadSoundLoad : public ::testing::TestWithParam<BadSoundCase> {};

std::string rowName(const ::testing::TestParamInfo<BadSoundCase> &info) {
  static const char *const OUTPUTS[] = {"null_device", "no_device", "headless"};
  return std::string(std::get<0>(info.param).name) + "_" + OUTPUTS[std::get<1>(info.param)];
}

// The log's messages but the audio device's one warning.
std::vector<std::string> messagesButTheDevicesWarning() {
  std::vector<std::string> messages;
  for (const std::string &message : qftest::readLogMessages())
    if (message.rfind("AudioDevice::open(): Warning!", 0) != 0)
      messages.push_back(message);
  return messages;
}

} // namespace

TEST_P(BadSoundLoad, FailsAtOnceWithTheReasonOrStreamsWhatThereIs) {
  const BadSound &bad = std::get<0>(GetParam());
  const Output output = std::get<1>(GetParam());
  ScratchDir dir;
  if (output == NO_DEVICE)
    qftest::useNoAudioDevice();
  else
    qftest::useSilentAudio();
  qf::Config::getInstance().setHeadless(output == HEADLESS);
  QF_START_LOG_AT(0);
  qf::ResourceManager &rm = qf::ResourceManager::getInstance();
  ASSERT_EQ(0, rm.startUp());
  bad.make(dir);
  testing::internal::CaptureStderr();
  int result = 0;
  qftest::loadWithinAMinute([&] {
    result =
        bad.kind == SOUND ? rm.loadSound(FILE_NAME, "label") : rm.loadMusic(FILE_NAME, "label");
  });
  EXPECT_EQ("", testing::internal::GetCapturedStderr());

  EXPECT_EQ(bad.result, result);
  EXPECT_EQ(bad.messages, messagesButTheDevicesWarning());
  const int loaded = bad.kind == SOUND ? rm.getSoundCount() : rm.getMusicCount();
  EXPECT_EQ(bad.result == 0 ? 1 : 0, loaded);
  // Nothing was made room for that the file does not hold.
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss, 256L * 1024) << "kilobytes at most in use";
}

INSTANTIATE_TEST_SUITE_P(Made, BadSoundLoad,
                         ::testing::Combine(::testing::ValuesIn(badSounds()),
                                            ::testing::Values(NULL_DEVICE, NO_DEVICE, HEADLESS)),
                         rowName);
