// Plays Wraithdrift headless with a scripted player and records the session:
// the splash, the start screen, a game in which the player walks to the
// items and picks one up, aims at the ghosts and shoots them, then lets the
// ghosts take every life, the game-over screen, the start screen again, and
// Q. With --passes, more games follow until the session has lasted that
// many passes (a 10-minute session is 18182 passes of 33 ms).
//
//   record_whole_game [--passes N] OUT.qfrec
//
// Run it in a folder holding the game's sprites/ and sounds/ and a
// qf-config.txt that says headless and fixes the seed;
// scripts/record-whole-game.sh does all that and records the regression
// game in tests/fixtures/recordings/. Exit status 0 when the session held
// everything above, 1 when it did not (it names what was missing), 2 for a
// wrong command line.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <quillfen/graphics/InputManager.h>
#include <quillfen/graphics/InputSource.h>
#include <quillfen/replay/ReplayManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "Entry.h"
#include "GameTypes.h"
#include "Player.h"

namespace {

// How long the player waits on the start screen before a key; how long it
// hunts for items and ghosts at most, and how many bullets and items end
// the hunt sooner, before it gives itself up to the ghosts.
const int START_SCREEN_WAIT = 30;
const int HUNT_PASSES = 2400;
const int HUNT_BULLETS = 10;
// Ghosts closer than this, in columns and rows, are shot at.
const int SHOOTING_RANGE = 30;
// A move that has not happened after this many passes is blocked.
const int STUCK_PASSES = 8;
const int DETOUR_PASSES = 12;

bool isItem(const std::string &type) {
  return gameObjectType(type).at_game_over == CLEARED_WITH_ITEMS;
}

std::multiset<std::string> kindsOf(const std::vector<qf::Object *> &items) {
  std::multiset<std::string> kinds;
  for (qf::Object *p_item : items)
    kinds.insert(p_item->getType());
  return kinds;
}

int distance(qf::Position a, qf::Position b) {
  return std::abs(a.getX() - b.getX()) + std::abs(a.getY() - b.getY());
}

// The world as the player sees it at the start of a pass.
struct Sight {
  qf::Object *p_start = nullptr;
  qf::Object *p_player = nullptr;
  bool game_over_showing = false;
  std::vector<qf::Object *> items;
  std::vector<qf::Object *> ghosts;
  int bullets = 0;
  int lives = -1;
};

Sight look() {
  Sight sight;
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) {
    qf::Object *p_object = li.currentObject();
    const std::string type = p_object->getType();
    if (type == GAME_START_TYPE)
      sight.p_start = p_object;
    else if (type == PLAYER_TYPE)
      sight.p_player = p_object;
    else if (type == GAME_OVER_TYPE)
      sight.game_over_showing = true;
    else if (type == GHOST_TYPE)
      sight.ghosts.push_back(p_object);
    else if (type == BULLET_TYPE)
      sight.bullets++;
    else if (isItem(type))
      sight.items.push_back(p_object);
  }
  if (sight.p_player != nullptr)
    sight.lives = static_cast<Player *>(sight.p_player)->getLives();
  return sight;
}

// The nearest of objects to here, or null; only those inside the play area
// when reachable is set.
qf::Object *nearest(const std::vector<qf::Object *> &objects, qf::Position here, bool reachable) {
  qf::Object *p_best = nullptr;
  for (qf::Object *p_object : objects) {
    const qf::Position at = p_object->getPosition();
    if (reachable && (at.getY() < 5 || at.getY() > WORLD_SIZE - 3 || at.getX() < 2 ||
                      at.getX() > WORLD_SIZE - 3))
      continue;
    if (p_best == nullptr || distance(at, here) < distance(p_best->getPosition(), here))
      p_best = p_object;
  }
  return p_best;
}

class ScriptedPlayer : public qf::InputSource {
public:
  explicit ScriptedPlayer(int passes) : wanted_passes(passes) {}

  void deliverPass() override {
    pass = qf::ReplayManager::getInstance().getPassCount();
    releaseKeys();
    const Sight sight = look();
    if (sight.p_player != nullptr) {
      play(sight);
      return;
    }
    if (in_game) {
      // The player went with its last life, in the pass the ghost got it.
      lives_lost += last_lives;
      holdKey(qf::KEY_UNDEFINED);
    }
    in_game = false;
    if (sight.p_start != nullptr && sight.p_start->isActive())
      onStartScreen();
    else if (sight.game_over_showing)
      saw_game_over = true;
  }

  // What the session lacked of a whole game; empty when nothing.
  std::string missing() const {
    std::string lacks;
    const struct {
      bool had;
      const char *what;
    } parts[] = {
        {games_started > 0, "a game"},        {moves > 0, "moving"},
        {aims > 0, "aiming"},                 {shots > 0, "shooting"},
        {items_taken > 0, "an item picked up"}, {lives_lost >= 3, "every life lost"},
        {saw_game_over, "the game-over screen"}, {quit, "Q on the start screen"},
    };
    for (const auto &part : parts)
      if (!part.had)
        lacks += std::string(lacks.empty() ? "" : ", ") + part.what;
    return lacks;
  }

  void report() const {
    std::printf("record_whole_game: %d passes, %d games, %d moves, %d aims, %d shots, %d items "
                "picked up (%s), %d lives lost\n",
                pass + 1, games_started, moves, aims, shots, items_taken, taken_kinds.c_str(),
                lives_lost);
  }

private:
  void press(qf::Key key) {
    qf::InputManager &input = qf::InputManager::getInstance();
    input.deliverKey(key, qf::KEY_PRESSED);
    input.deliverKey(key, qf::KEY_DOWN);
    held.push_back(key);
  }

  // Keys pressed in the last pass go up in this one, as a quick tap does.
  void releaseKeys() {
    for (qf::Key key : held)
      qf::InputManager::getInstance().deliverKey(key, qf::KEY_RELEASED);
    held.clear();
  }

  void onStartScreen() {
    if (start_screen_since < 0 || start_screen_since < last_game_end)
      start_screen_since = pass;
    if (pass - start_screen_since < START_SCREEN_WAIT || quit)
      return;
    if (games_started > 0 && pass + 1 >= wanted_passes) {
      press(qf::KEY_Q);
      quit = true;
      return;
    }
    press(qf::KEY_SPACE);
  }

  void play(const Sight &sight) {
    if (!in_game) {
      in_game = true;
      games_started++;
      game_start = pass;
      game_items = 0;
      game_bullets = 0;
      last_lives = sight.lives;
      last_items = static_cast<int>(sight.items.size());
      last_item_kinds = kindsOf(sight.items);
      last_bullets = sight.bullets;
      last_position = sight.p_player->getPosition();
    }
    last_game_end = pass;
    notice(sight);
    const qf::Position here = sight.p_player->getPosition();
    // Hunt until an item is in hand and some ghosts have been shot at, or
    // the time is up; then stand still and let the ghosts come.
    const bool hunted_enough = game_items > 0 && game_bullets >= HUNT_BULLETS;
    if (hunted_enough || pass - game_start >= HUNT_PASSES) {
      holdKey(qf::KEY_UNDEFINED);
      return;
    }
    shoot(sight, here);
    walk(sight, here);
  }

  // What changed since the last pass: lives, items, bullets, the player's
  // place.
  void notice(const Sight &sight) {
    if (sight.lives < last_lives)
      lives_lost += last_lives - sight.lives;
    const int items = static_cast<int>(sight.items.size());
    if (items < last_items) {
      items_taken += last_items - items;
      game_items += last_items - items;
      noteTakenKinds(sight);
    }
    if (sight.bullets > last_bullets) {
      shots += sight.bullets - last_bullets;
      game_bullets += sight.bullets - last_bullets;
    }
    last_lives = sight.lives;
    last_items = items;
    last_item_kinds = kindsOf(sight.items);
    last_bullets = sight.bullets;
    const qf::Position here = sight.p_player->getPosition();
    if (here != last_position)
      moves++;
    last_position = here;
  }

  // Which kinds of item went since the last pass.
  void noteTakenKinds(const Sight &sight) {
    std::multiset<std::string> now = kindsOf(sight.items);
    for (const std::string &kind : last_item_kinds) {
      const auto found = now.find(kind);
      if (found != now.end())
        now.erase(found);
      else
        taken_kinds += (taken_kinds.empty() ? "" : ", ") + kind;
    }
  }

  // Aims at the nearest ghost in range and holds the left button.
  void shoot(const Sight &sight, qf::Position here) {
    qf::Object *p_ghost = nearest(sight.ghosts, here, false);
    if (p_ghost == nullptr)
      return;
    const qf::Position ghost = p_ghost->getPosition();
    if (std::abs(ghost.getX() - here.getX()) > SHOOTING_RANGE ||
        std::abs(ghost.getY() - here.getY()) > SHOOTING_RANGE)
      return;
    const qf::Position corner = qf::WorldManager::getInstance().getView().getCorner();
    const qf::Position cell(ghost.getX() - corner.getX(), ghost.getY() - corner.getY());
    qf::InputManager &input = qf::InputManager::getInstance();
    if (cell != pointer) {
      pointer = cell;
      input.deliverMouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, cell);
      aims++;
    }
    input.deliverMouse(qf::PRESSED, qf::MOUSE_LEFT, cell);
  }

  // Walks towards the nearest item, round whatever blocks the way.
  void walk(const Sight &sight, qf::Position here) {
    qf::Object *p_item = nearest(sight.items, here, true);
    if (p_item == nullptr) {
      holdKey(qf::KEY_UNDEFINED);
      return;
    }
    if (here != stuck_at) {
      stuck_at = here;
      stuck_since = pass;
    }
    if (pass < detour_until) {
      holdKey(detour_key);
      return;
    }
    const qf::Key key = keyTowards(here, p_item->getPosition());
    if (pass - stuck_since > STUCK_PASSES) {
      // Blocked by ruins: step aside for a while.
      const bool across = key == qf::KEY_A || key == qf::KEY_D;
      detour_key = across ? (here.getY() > WORLD_SIZE / 2 ? qf::KEY_W : qf::KEY_S)
                          : (here.getX() > WORLD_SIZE / 2 ? qf::KEY_A : qf::KEY_D);
      detour_until = pass + DETOUR_PASSES;
      stuck_since = pass;
      holdKey(detour_key);
      return;
    }
    holdKey(key);
  }

  // Holds key down this pass, pressing it first and letting go of the key
  // held before; KEY_UNDEFINED lets go of everything.
  void holdKey(qf::Key key) {
    qf::InputManager &input = qf::InputManager::getInstance();
    if (key != walking_key && walking_key != qf::KEY_UNDEFINED)
      input.deliverKey(walking_key, qf::KEY_RELEASED);
    if (key != walking_key && key != qf::KEY_UNDEFINED)
      input.deliverKey(key, qf::KEY_PRESSED);
    walking_key = key;
    if (key != qf::KEY_UNDEFINED)
      input.deliverKey(key, qf::KEY_DOWN);
  }

  static qf::Key keyTowards(qf::Position here, qf::Position target) {
    if (target.getX() > here.getX() + 1)
      return qf::KEY_D;
    if (target.getX() < here.getX() - 1)
      return qf::KEY_A;
    if (target.getY() > here.getY())
      return qf::KEY_S;
    return qf::KEY_W;
  }

  int wanted_passes;
  int pass = 0;
  std::vector<qf::Key> held;
  int start_screen_since = -1;
  int last_game_end = -1;
  bool in_game = false;
  int game_start = 0;
  int game_items = 0;
  int game_bullets = 0;
  int last_lives = 0;
  int last_items = 0;
  std::multiset<std::string> last_item_kinds;
  std::string taken_kinds;
  int last_bullets = 0;
  qf::Position last_position;
  qf::Position pointer{-1, -1};
  qf::Key walking_key = qf::KEY_UNDEFINED;
  qf::Position stuck_at;
  int stuck_since = 0;
  int detour_until = 0;
  qf::Key detour_key = qf::KEY_W;
  int games_started = 0;
  int moves = 0;
  int aims = 0;
  int shots = 0;
  int items_taken = 0;
  int lives_lost = 0;
  bool saw_game_over = false;
  bool quit = false;
};

int usage() {
  std::fprintf(stderr, "usage: record_whole_game [--passes N] OUT.qfrec\n");
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  int passes = 0;
  const char *out = nullptr;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--passes") == 0 && i + 1 < argc) {
      passes = std::atoi(argv[++i]);
      if (passes <= 0)
        return usage();
    } else if (out == nullptr && argv[i][0] != '-') {
      out = argv[i];
    } else {
      return usage();
    }
  }
  if (out == nullptr)
    return usage();
  setenv(qf::RECORD_VARIABLE, out, 1);
  unsetenv(qf::REPLAY_VARIABLE);
  ScriptedPlayer player(passes);
  const int status = runWraithdriftScripted(player);
  player.report();
  if (status != 0)
    return status;
  const std::string missing = player.missing();
  if (!missing.empty()) {
    std::fprintf(stderr, "record_whole_game: the session lacks %s\n", missing.c_str());
    return 1;
  }
  return 0;
}
