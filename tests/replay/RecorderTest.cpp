// The recorder on its own, in one process without a window: the lines it
// writes read back as the session that was played, a file already there is
// replaced only once the session starts, and a place it cannot write to is
// refused or ends the recording at its last whole line.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <quillfen/replay/internal/Recorder.h>
#include <quillfen/replay/internal/Recording.h>
#include <quillfen/replay/internal/WorldDigest.h>
#include <quillfen/world/Object.h>

#include "world/WorldTestSupport.h"

using qf::Recorder;
using qftest::listFolder;
using qftest::readFile;

namespace {

const char *const FILE_NAME = "session.qfrec";

class RecorderWorld : public qftest::WorldTest {};

} // namespace

TEST_F(RecorderWorld, WhatIsRecordedReadsBackAsTheSessionPlayed) {
  Recorder recorder;
  std::string error;
  ASSERT_EQ(0, recorder.open(FILE_NAME, error)) << error;
  EXPECT_FALSE(recorder.replacesAFile());
  recorder.setSeed(1234);
  recorder.setFrameTime(40);
  // Input before the first pass is written in pass 0, after the header.
  recorder.keyDelivered(qf::KEY_A, qf::KEY_PRESSED);
  for (int pass = 0; pass <= qf::DIGEST_INTERVAL; pass++) {
    recorder.beginPass(pass);
    if (pass == 3)
      recorder.mouseDelivered(qf::CLICKED, qf::MOUSE_LEFT, qf::Position(5, 6));
    if (pass == 7)
      new qf::Object; // the digests after this see one object more
    recorder.endPass(pass);
  }
  recorder.beginPass(qf::DIGEST_INTERVAL + 1);
  recorder.windowClosed();
  recorder.finish(qf::DIGEST_INTERVAL + 2);
  EXPECT_FALSE(recorder.hasFailed());

  const qf::RecordingParse parse = qf::parseRecording(readFile(FILE_NAME));
  ASSERT_TRUE(parse.ok) << "line " << parse.error_line << ": " << parse.error;
  const qf::Recording &recording = parse.recording;
  EXPECT_EQ(1234, recording.header.seed);
  EXPECT_EQ(40, recording.header.frame_time);
  EXPECT_EQ(80, recording.header.view.getHorizontal());
  EXPECT_EQ(250, recording.header.boundary.getVertical());
  ASSERT_EQ(3u, recording.events.size());
  EXPECT_EQ(0, recording.events[0].pass);
  EXPECT_EQ(qf::RECORDED_KEY, recording.events[0].input);
  EXPECT_EQ(static_cast<int>(qf::KEY_A), recording.events[0].key_or_button);
  EXPECT_EQ(static_cast<int>(qf::KEY_PRESSED), recording.events[0].action);
  EXPECT_EQ(3, recording.events[1].pass);
  EXPECT_EQ(qf::RECORDED_MOUSE, recording.events[1].input);
  EXPECT_EQ(static_cast<int>(qf::MOUSE_LEFT), recording.events[1].key_or_button);
  EXPECT_EQ(static_cast<int>(qf::CLICKED), recording.events[1].action);
  EXPECT_EQ(5, recording.events[1].cell.getX());
  EXPECT_EQ(6, recording.events[1].cell.getY());
  EXPECT_EQ(qf::DIGEST_INTERVAL + 1, recording.events[2].pass);
  EXPECT_EQ(qf::RECORDED_CLOSE, recording.events[2].input);
  // Digests at pass 0 and every DIGEST_INTERVAL passes, as the world was.
  ASSERT_EQ(2u, recording.digests.size());
  EXPECT_EQ(0, recording.digests[0].pass);
  EXPECT_EQ(qf::DIGEST_INTERVAL, recording.digests[1].pass);
  EXPECT_NE(recording.digests[0].digest, recording.digests[1].digest);
  EXPECT_EQ(qf::digestWorld(), recording.digests[1].digest);
  EXPECT_TRUE(recording.has_end);
  EXPECT_EQ(qf::DIGEST_INTERVAL + 2, recording.end_passes);
  EXPECT_TRUE(recording.has_end_digest);
  EXPECT_EQ(qf::digestWorld(), recording.end_digest);
}

TEST_F(RecorderWorld, AFileThereIsReplacedOnlyOnceTheSessionStarts) {
  dir.writeFile(FILE_NAME, "an older recording\n");
  {
    Recorder recorder;
    std::string error;
    ASSERT_EQ(0, recorder.open(FILE_NAME, error)) << error;
    EXPECT_TRUE(recorder.replacesAFile());
    EXPECT_EQ("an older recording\n", readFile(FILE_NAME)) << "untouched until the first pass";
    recorder.finish(0);
  }
  // A session that never started leaves the old file and nothing beside it.
  EXPECT_EQ("an older recording\n", readFile(FILE_NAME));
  EXPECT_EQ((std::vector<std::string>{"quillfen.log", FILE_NAME}), listFolder(dir.path()));

  Recorder recorder;
  std::string error;
  ASSERT_EQ(0, recorder.open(FILE_NAME, error)) << error;
  recorder.beginPass(0);
  const std::string header = readFile(FILE_NAME);
  EXPECT_EQ(0u, header.rfind(qf::RECORDING_FORMAT, 0)) << header;
  EXPECT_EQ((std::vector<std::string>{"quillfen.log", FILE_NAME}), listFolder(dir.path()));
  recorder.endPass(0);
  recorder.finish(1);
  EXPECT_TRUE(qf::parseRecording(readFile(FILE_NAME)).ok);
}

TEST_F(RecorderWorld, AFolderOrAFifoNothingReadsIsRefusedAtOnce) {
  ASSERT_EQ(0, mkdir("folder.qfrec", 0755));
  ASSERT_EQ(0, mkfifo("unread.qfrec", 0644));
  const struct {
    const char *name;
    const char *error;
  } cases[] = {
      {"folder.qfrec", "it is a folder"},
      {"unread.qfrec", "it is a FIFO that nothing reads from"},
      {"no-such-folder/session.qfrec", "No such file or directory"},
  };
  for (const auto &c : cases) {
    Recorder recorder;
    std::string error;
    EXPECT_EQ(-1, recorder.open(c.name, error)) << c.name;
    EXPECT_EQ(c.error, error) << c.name;
  }
}

TEST_F(RecorderWorld, AFailedWriteEndsTheRecordingAndIsToldOnce) {
  Recorder recorder;
  std::string error;
  // A device that takes nothing: every write fails with a full disk.
  ASSERT_EQ(0, recorder.open("/dev/full", error)) << error;
  EXPECT_FALSE(recorder.replacesAFile());
  testing::internal::CaptureStderr();
  recorder.beginPass(0);
  recorder.keyDelivered(qf::KEY_A, qf::KEY_PRESSED);
  recorder.endPass(0);
  recorder.finish(1);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(recorder.hasFailed());
  EXPECT_EQ("record: cannot write '/dev/full': No space left on device; the recording ends at "
            "pass 0\n",
            told);
  EXPECT_EQ(1, qftest::logCount(
                   "Recorder::write(): Error! Cannot write recording '/dev/full': No space left "
                   "on device"));
}
