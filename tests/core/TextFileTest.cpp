// Reading data files whole and opening files for writing, on the spot-made
// files no reader may hang on or be flooded by: folders, FIFOs, devices,
// files past the limit, links to nothing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <quillfen/core/internal/TextFile.h>

#include "support/ScratchDir.h"

using qftest::ScratchDir;

TEST(TextFile, AFileAtItsLimitIsReadWholeAndOneByteMoreIsRefused) {
  ScratchDir dir;
  const std::string text = std::string("line one\n\0binary\xff\n", 18) + std::string(982, 'x');
  ASSERT_EQ(1000u, text.size());
  dir.writeFile("data.txt", text);
  std::string read = "left over";
  std::string why;
  ASSERT_EQ(0, qf::readTextFile("data.txt", 1000, read, why)) << why;
  EXPECT_EQ(text, read) << "every byte, a NUL included";

  read = "left over";
  EXPECT_EQ(-1, qf::readTextFile("data.txt", 999, read, why));
  EXPECT_EQ("is larger than 999 bytes", why);
  EXPECT_EQ("", read);

  dir.writeFile("empty.txt", "");
  ASSERT_EQ(0, qf::readTextFile("empty.txt", 0, read, why)) << why;
  EXPECT_EQ("", read);
}

TEST(TextFile, WhatIsNoRegularFileIsRefusedAtOnceWithWhatItIs) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir("folder", 0755));
  ASSERT_EQ(0, mkfifo("fifo", 0644));
  ASSERT_EQ(0, symlink("/dev/zero", "zeros"));
  ASSERT_EQ(0, symlink("nowhere", "dangling"));
  const struct {
    const char *name;
    const char *why;
  } cases[] = {
      {"folder", "is a folder, not a regular file"},
      // Neither waits for a writer nor reads for ever.
      {"fifo", "is a FIFO, not a regular file"},
      {"zeros", "is a device, not a regular file"},
      {"dangling", "cannot be opened: No such file or directory"},
      {"missing.txt", "cannot be opened: No such file or directory"},
      {"missing.txt/below", "cannot be opened: No such file or directory"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string read = "left over";
    std::string why;
    EXPECT_EQ(-1, qf::readTextFile(c.name, 1 << 20, read, why));
    EXPECT_EQ(c.why, why);
    EXPECT_EQ("", read);
    why.clear();
    EXPECT_EQ(-1, qf::checkRegularFile(c.name, why));
    EXPECT_EQ(c.why, why);
  }
}

TEST(TextFile, OnlyNothingAtTheNameCountsAsMissing) {
  ScratchDir dir;
  dir.writeFile("there.txt", "x");
  ASSERT_EQ(0, mkdir("folder", 0755));
  ASSERT_EQ(0, symlink("nowhere", "dangling"));
  EXPECT_TRUE(qf::fileMissing("missing.txt"));
  EXPECT_TRUE(qf::fileMissing("dangling")) << "a link to nothing is nothing";
  EXPECT_TRUE(qf::fileMissing("there.txt/below")) << "nothing can be below a file";
  EXPECT_FALSE(qf::fileMissing("there.txt"));
  EXPECT_FALSE(qf::fileMissing("folder"));
  std::string why;
  EXPECT_EQ(0, qf::checkRegularFile("there.txt", why)) << why;
}

TEST(TextFile, OpeningForWritingNeverWaitsAndKeepsOrEmptiesAsAsked) {
  ScratchDir dir;
  dir.writeFile("log.txt", "old\n");
  std::string why;
  int fd = qf::openForWriting("log.txt", false, why);
  ASSERT_GE(fd, 0) << why;
  // Writes go where the file was opened, at its start: it was not emptied.
  ASSERT_EQ(3, write(fd, "new", 3));
  close(fd);
  EXPECT_EQ("new\n", qftest::readFile("log.txt"));

  fd = qf::openForWriting("log.txt", true, why);
  ASSERT_GE(fd, 0) << why;
  close(fd);
  EXPECT_EQ("", qftest::readFile("log.txt"));

  fd = qf::openForWriting("made.txt", false, why);
  ASSERT_GE(fd, 0) << why;
  close(fd);
  struct stat status {};
  ASSERT_EQ(0, stat("made.txt", &status));
  EXPECT_TRUE(S_ISREG(status.st_mode));

  fd = qf::openForWriting("/dev/null", true, why);
  ASSERT_GE(fd, 0) << why;
  // Blocking from then on, as a file opened the usual way is.
  EXPECT_EQ(0, fcntl(fd, F_GETFL) & O_NONBLOCK);
  close(fd);
}

TEST(TextFile, APlaceThatCannotBeWrittenIsRefusedWithTheReason) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir("folder", 0755));
  ASSERT_EQ(0, mkfifo("unread", 0644));
  const struct {
    const char *name;
    const char *why;
  } cases[] = {
      {"folder", "is a folder"},
      // Nothing reads from it: refused at once instead of blocking.
      {"unread", "is a FIFO that nothing reads from"},
      {"no-folder/log.txt", "cannot be opened: No such file or directory"},
  };
  for (const auto &c : cases) {
    std::string why;
    EXPECT_EQ(-1, qf::openForWriting(c.name, false, why)) << c.name;
    EXPECT_EQ(c.why, why) << c.name;
  }

  // With a reader, the FIFO opens as usual.
  const int reader = open("unread", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string why;
  const int fd = qf::openForWriting("unread", false, why);
  EXPECT_GE(fd, 0) << why;
  if (fd >= 0)
    close(fd);
  close(reader);
}
