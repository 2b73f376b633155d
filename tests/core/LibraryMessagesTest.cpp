// What the window and audio library write to their error stream, and what
// the sound system beneath says, goes to the log and never to standard
// error, from whichever thread it comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <SFML/System/Err.hpp>

#include <quillfen/core/internal/LibraryMessages.h>
#include <quillfen/core/LogManager.h>

#include "support/ScratchDir.h"

using qftest::readLogMessages;
using qftest::ScratchDir;

namespace {

// The log's messages that a library wrote, in order.
std::vector<std::string> libraryLines() {
  std::vector<std::string> lines;
  for (const std::string &message : readLogMessages())
    if (message.rfind("SFML: ", 0) == 0 || message.rfind("ALSA: ", 0) == 0 ||
        message.rfind("LibraryMessages: ", 0) == 0)
      lines.push_back(message);
  return lines;
}

class LibraryMessages : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(0, log.startUp());
    log.setFlush(true);
  }
  void TearDown() override { log.shutDown(); }

  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
};

// While the engine starts, its own plain lines go to standard error too;
// the libraries' lines never do, and each of their lines is one log line,
// escaped.
TEST_F(LibraryMessages, TheLibrariesLinesGoToTheLogEscapedEvenWhileTheLogEchoes) {
  log.setEcho(true);
  testing::internal::CaptureStderr();
  sf::err() << "Setting vertical sync not supported" << std::endl;
  sf::err() << "An internal OpenAL call failed in Sound.cpp(" << 73 << ").\nExpression:\n"
            << "   alSourcePlay(\x1b]0;owned\x07)\n\n";
  sf::err() << "no end yet";
  const std::string errors = testing::internal::GetCapturedStderr();
  log.setEcho(false);
  EXPECT_EQ("", errors);
  const std::vector<std::string> expected = {
      "SFML: Setting vertical sync not supported",
      "SFML: An internal OpenAL call failed in Sound.cpp(73).", "SFML: Expression:",
      "SFML:    alSourcePlay(\\x1b]0;owned\\x07)"};
  EXPECT_EQ(expected, libraryLines());
}

TEST_F(LibraryMessages, LinesOfOtherThreadsWaitForTheGameThreadAndKeepTheirOrder) {
  std::thread mixer([] {
    sf::err() << "from the stream" << std::endl;
    qf::logLibraryMessage(0, "ALSA: underrun");
    qf::logLibraryMessage(5, "ALSA: above the log level");
  });
  mixer.join();
  EXPECT_TRUE(libraryLines().empty()) << "written from the other thread";

  qf::writeWaitingLibraryMessages();
  const std::vector<std::string> expected = {"SFML: from the stream", "ALSA: underrun"};
  EXPECT_EQ(expected, libraryLines());

  // The game's own line comes after the ones that were waiting.
  std::thread again([] { qf::logLibraryMessage(0, "ALSA: waiting"); });
  again.join();
  sf::err() << "from the game" << std::endl;
  const std::vector<std::string> after = {"SFML: from the stream", "ALSA: underrun",
                                          "ALSA: waiting", "SFML: from the game"};
  EXPECT_EQ(after, libraryLines());
}

TEST_F(LibraryMessages, AFloodFromAnotherThreadIsKeptToAThousandLinesAndCounted) {
  std::thread stream([] {
    for (int i = 0; i < 1500; i++)
      sf::err() << "An internal OpenAL call failed " << i << std::endl;
  });
  stream.join();
  qf::writeWaitingLibraryMessages();
  const std::vector<std::string> lines = libraryLines();
  ASSERT_EQ(1001u, lines.size());
  EXPECT_EQ("SFML: An internal OpenAL call failed 0", lines.front());
  EXPECT_EQ("SFML: An internal OpenAL call failed 999", lines[999]);
  EXPECT_EQ("LibraryMessages: 500 more lines of the libraries' messages were not kept.",
            lines.back());
}

// Lines still waiting when the log stops are written before it closes.
TEST(LibraryMessagesAtShutDown, WaitingLinesAreWrittenBeforeTheLogCloses) {
  ScratchDir dir;
  qf::LogManager &log = qf::LogManager::getInstance();
  ASSERT_EQ(0, log.startUp());
  std::thread stream([] { sf::err() << "late" << std::endl; });
  stream.join();
  log.shutDown();
  const std::vector<std::string> messages = readLogMessages();
  EXPECT_NE(messages.end(), std::find(messages.begin(), messages.end(), "SFML: late"));
}

} // namespace
