/*
 * Gives example games an 80 by 24 cell world and plays keys into them pass by pass. Setup comes
 * first, as the data links are made relative to the working folder. The key helpers send their
 * events inside passes, so the game has run on them when a helper returns.
 */
#include "ExampleStage.h"

#include <unistd.h>

#include <filesystem>

#include <quillfen/world/Box.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

namespace qftest {

void ExampleStage::SetUp() {
  GameStage::SetUp();
  const qf::Box window(qf::Position(0, 0), 80, 24);
  qf::WorldManager::getInstance().setBoundary(window);
  qf::WorldManager::getInstance().setView(window);
}

void ExampleStage::linkExampleData(const std::string &example) {
  const std::string folder = std::string(QF_SOURCE_DIR) + "/examples/" + example;
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  for (const char *data : {"sprites", "sounds"}) {
    const std::string target = folder + "/" + data;
    if (!std::filesystem::is_directory(target))
      continue;
    ASSERT_EQ(0, symlink(target.c_str(), data)) << "cannot link " << target;
  }
}

// With n = 3 this runs four passes: pressed and down, down, down, released. With n = 0 only the
// releasing pass runs.
void ExampleStage::hold(qf::Key held, int n) {
  for (int i = 0; i < n; i++) {
    pass([held, i] {
      if (i == 0)
        key(held, qf::KEY_PRESSED);
      key(held, qf::KEY_DOWN);
    });
  }
  pass([held] { key(held, qf::KEY_RELEASED); });
}

void ExampleStage::tap(qf::Key tapped) {
  pass([tapped] {
    key(tapped, qf::KEY_PRESSED);
    key(tapped, qf::KEY_RELEASED);
  });
}

qf::Position positionOf(const std::string &type) {
  qf::Object *p_o = onlyObjectOfType(type);
  // Cell (-1, -1) lies outside the window, so a missing object never compares equal to a place on
  // the screen.
  return p_o == nullptr ? qf::Position(-1, -1) : p_o->getPosition();
}

} // namespace qftest
