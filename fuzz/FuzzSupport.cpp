#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/WorldManager.h>

namespace qffuzz {

namespace {

// In memory where the system offers it: a target may write a file on every
// run, and a disk folder would flush each one.
char scratch_folder[] = "/dev/shm/qf-fuzz-XXXXXX";
char fallback_folder[] = "/tmp/qf-fuzz-XXXXXX";
char *p_scratch = scratch_folder;

// The scratch folder goes when the run ends normally (its time is up).
void removeScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(p_scratch, ignored);
}

} // namespace

void startLogInScratchFolder() {
  if (mkdtemp(scratch_folder) == nullptr) {
    p_scratch = fallback_folder;
    require(mkdtemp(fallback_folder) != nullptr, "cannot make a scratch folder");
  }
  std::atexit(removeScratchFolder);
  require(chdir(p_scratch) == 0, "cannot enter the scratch folder");
  require(symlink("/dev/null", qf::LOGFILE_NAME) == 0, "cannot link the log to /dev/null");
  // Read once, when the log manager is first made. Only the plain lines by
  // default (about four times the runs a second); QF_LOG_LEVEL=15 in the
  // environment formats every line too.
  setenv("QF_LOG_LEVEL", "0", 0);
  require(qf::LogManager::getInstance().startUp() == 0, "cannot start the log");
}

void startWorldAndResources() {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  require(world.startUp() == 0, "cannot start the world");
  world.setBoundary(qf::Box(qf::Position(0, 0), 250, 250));
  world.setView(qf::Box(qf::Position(0, 0), 80, 24));
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  require(resources.startUp() == 0, "cannot start the resource manager");
  writeFile("crate.txt", "frames 2\nwidth 5\nheight 3\ncolor red\n"
                         "abcde\nfghij\nklmno\nend\nABCDE\nFGHIJ\nKLMNO\nend\neof\n");
  require(resources.loadSprite("crate.txt", "crate") == 0, "cannot load the crate sprite");
}

void writeFile(const std::string &file_name, const std::string &text) {
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  out << text;
  require(static_cast<bool>(out), "cannot write a file in the scratch folder");
}

std::string textOf(const std::uint8_t *data, std::size_t size) {
  return std::string(reinterpret_cast<const char *>(data), size);
}

const char *const SPRITE_LABEL = "fuzzed";

void loadSpriteInput(const std::string &file_name, const std::string &file,
                     void (*check)(const qf::Sprite &sprite, const std::string &file)) {
  writeFile(file_name, file);
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  // A fresh start each time: the table holds only this input's sprite.
  resources.startUp();
  if (resources.loadSprite(file_name, SPRITE_LABEL) == 0) {
    const qf::Sprite *p_sprite = resources.getSprite(SPRITE_LABEL);
    require(p_sprite != nullptr, "a loaded sprite cannot be found by its label");
    if (p_sprite != nullptr)
      check(*p_sprite, file);
  } else {
    require(resources.getSprite(SPRITE_LABEL) == nullptr, "a refused file left a sprite");
  }
  resources.shutDown();
}

void require(bool ok, const char *what) {
  if (ok)
    return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

void requireSame(const std::string &expected, const std::string &seen, const char *what) {
  if (expected == seen)
    return;
  std::fprintf(stderr, "expected: %s\nseen:     %s\n", expected.c_str(), seen.c_str());
  require(false, what);
}

} // namespace qffuzz
