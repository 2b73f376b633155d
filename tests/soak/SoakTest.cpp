// Whole games, one after another, with random keyboard and mouse input: the
// real start screen, player, weapons, ghosts, items, scenery, displays and
// game-over screen, driven headless pass after pass with no frame time.
// Meant to be built with the sanitizers (QF_SANITIZE) as well: any bad
// memory access or undefined behaviour then ends the program.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>

#include <quillfen/core/GameManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "GameStart.h"
#include "Resources.h"
#include "support/ScratchDir.h"

namespace {

const int PASSES = 100000;
const int GHOSTS_IN_PLAY = 30;
// The window of the game, in cells.
const int VIEW_WIDTH = 80;
const int VIEW_HEIGHT = 24;

void linkGameData() {
  for (const char *folder : {"sprites", "sounds"}) {
    const std::string target = std::string(QF_SOURCE_DIR) + "/" + folder;
    ASSERT_EQ(0, symlink(target.c_str(), folder)) << "cannot link " << target;
  }
}

std::map<std::string, int> countByType() {
  std::map<std::string, int> counts;
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    counts[li.currentObject()->getType()]++;
  return counts;
}

// A user who presses things at random: on the start screen now and then a
// key (never Q, which would end the program); during a game the movement
// keys, the pointer and its buttons, other keys, and once in a long while Q.
class RandomUser {
public:
  explicit RandomUser(unsigned int seed) : rng(seed) {}

  void act(bool start_screen_showing) {
    if (start_screen_showing) {
      if (chance(30)) {
        const qf::Key k = anyKeyButQ();
        key(k, qf::KEY_PRESSED);
        key(k, qf::KEY_DOWN);
      }
      return;
    }
    for (qf::Key k : {qf::KEY_W, qf::KEY_A, qf::KEY_S, qf::KEY_D})
      if (chance(3))
        key(k, qf::KEY_DOWN);
    if (chance(3)) {
      pointer = qf::Position(below(VIEW_WIDTH), below(VIEW_HEIGHT));
      mouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED);
    }
    if (chance(2))
      mouse(qf::PRESSED, qf::MOUSE_LEFT);
    if (chance(40))
      mouse(qf::CLICKED, qf::MOUSE_LEFT);
    if (chance(50))
      mouse(qf::PRESSED, qf::MOUSE_RIGHT);
    if (chance(20))
      key(anyKeyButQ(), chance(2) ? qf::KEY_PRESSED : qf::KEY_RELEASED);
    if (chance(4000))
      key(qf::KEY_Q, qf::KEY_PRESSED);
  }

private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool chance(int one_in) { return below(one_in) == 0; }

  qf::Key anyKeyButQ() {
    const qf::Key k = static_cast<qf::Key>(below(qf::KEY_0 + 1));
    return k == qf::KEY_Q ? qf::KEY_SPACE : k;
  }

  static void key(qf::Key k, qf::KeyboardAction action) {
    qf::EventKeyboard event;
    event.setKey(k);
    event.setKeyboardAction(action);
    qf::InputManager::getInstance().onEvent(&event);
  }

  void mouse(qf::MouseAction action, qf::MouseButton button) {
    qf::EventMouse event;
    event.setMouseAction(action);
    event.setMouseButton(button);
    event.setMousePosition(pointer);
    qf::InputManager::getInstance().onEvent(&event);
  }

  std::mt19937 rng;
  qf::Position pointer{VIEW_WIDTH / 2, VIEW_HEIGHT / 2};
};

TEST(Soak, WholeGamesWithRandomInputKeepTheirRulesForAHundredThousandPasses) {
  qftest::ScratchDir dir;
  unsetenv("QF_LOG_LEVEL");
  setenv("ALSOFT_DRIVERS", "null", 1);
  linkGameData();
  dir.writeFile("qf-config.txt", "headless:true,\nrandom_seed:20240611,\n");
  qf::GameManager &game_manager = qf::GameManager::getInstance();
  ASSERT_EQ(0, game_manager.startUp());
  qf::WorldManager &world = qf::WorldManager::getInstance();
  // Headless there is no window; the view is given the game window's size
  // so that following, the displays and the screens' places are as in play.
  world.setView(qf::Box(qf::Position(0, 0), VIEW_WIDTH, VIEW_HEIGHT));
  loadResources();
  auto *p_start = new GameStart;

  RandomUser user(77);
  int games_started = 0;
  int games_ended = 0;
  int game_passes = 0;
  int most_bullets = 0;
  int most_items = 0;
  bool in_game = false;
  for (int step = 0; step < PASSES; step++) {
    user.act(p_start->isActive());
    const qf::EventStep event(step);
    game_manager.onEvent(&event);
    world.update();
    ASSERT_FALSE(game_manager.getGameOver()) << "the program was ended at pass " << step;

    const std::map<std::string, int> counts = countByType();
    const auto count = [&counts](const char *type) {
      const auto found = counts.find(type);
      return found == counts.end() ? 0 : found->second;
    };
    ASSERT_EQ(1, count("GameStart")) << "pass " << step;
    const bool now_in_game = !p_start->isActive();
    if (now_in_game) {
      game_passes++;
      ASSERT_EQ(GHOSTS_IN_PLAY, count("ghost")) << "pass " << step;
      ASSERT_LE(count("Player"), 1) << "pass " << step;
      most_bullets = std::max(most_bullets, count("Bullet"));
      most_items = std::max(most_items, count("HealthPack") + count("Rifle") + count("Shotgun") +
                                            count("Ammo"));
      if (!in_game)
        games_started++;
    } else if (in_game) {
      // A game has just ended: the start screen is back, alone but for the
      // bullets still in flight.
      games_ended++;
      for (const auto &kind : counts)
        ASSERT_TRUE(kind.first == "GameStart" || kind.first == "Bullet")
            << kind.second << " of " << kind.first << " left after game " << games_ended;
    }
    in_game = now_in_game;
  }
  game_manager.shutDown();

  std::cout << "games started " << games_started << ", ended " << games_ended << ", passes in games "
            << game_passes << ", most bullets at once " << most_bullets
            << ", most items lying at once " << most_items << "\n";
  EXPECT_GE(games_ended, 5);
  EXPECT_GE(game_passes, PASSES / 2);
  // Nothing went wrong that the game or the engine noticed.
  for (const std::string &message : qftest::readLogMessages()) {
    EXPECT_EQ(std::string::npos, message.find("Warning")) << message;
    EXPECT_EQ(std::string::npos, message.find("Error")) << message;
    EXPECT_EQ(std::string::npos, message.find("not found")) << message;
    EXPECT_EQ(std::string::npos, message.find("unable")) << message;
  }
}

} // namespace
