#ifndef QF_TEST_SERIALIZATION_SUPPORT_H
#define QF_TEST_SERIALIZATION_SUPPORT_H

// A world fixture for the serialization tests: the log and the world started
// in a scratch folder, and the resource manager holding a 5 x 3 sprite of two
// frames under the label "crate".

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>

#include "world/WorldTestSupport.h"

namespace qftest {

// Sets the log level before the log manager is first made (it reads the
// level once); a fixture that derives from this first sees lines up to that
// level.
template <int level> struct LogLevel {
  LogLevel() { setenv("QF_LOG_LEVEL", std::to_string(level).c_str(), 1); }
};

class SerializationWorld : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_EQ(0, resources.startUp());
    dir.writeFile("crate.txt", "frames 2\nwidth 5\nheight 3\ncolor red\n"
                               "abcde\nfghij\nklmno\nend\n"
                               "ABCDE\nFGHIJ\nKLMNO\nend\neof\n");
    ASSERT_EQ(0, resources.loadSprite("crate.txt", "crate"));
    p_crate = resources.getSprite("crate");
    ASSERT_NE(nullptr, p_crate);
  }

  void TearDown() override {
    resources.shutDown();
    WorldTest::TearDown();
  }

  // The messages of the log so far that begin with prefix.
  static std::vector<std::string> messagesStartingWith(const std::string &prefix) {
    std::vector<std::string> found;
    for (const std::string &message : readLogMessages())
      if (message.compare(0, prefix.size(), prefix) == 0)
        found.push_back(message);
    return found;
  }

  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  // Owned by the resource manager.
  qf::Sprite *p_crate = nullptr;
};

class SerializationWorldLevelTen : public LogLevel<10>, public SerializationWorld {};
class SerializationWorldLevelFifteen : public LogLevel<15>, public SerializationWorld {};

} // namespace qftest

#endif
