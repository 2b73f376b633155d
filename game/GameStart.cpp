#include "GameStart.h"

#include "GameTypes.h"
#include "Player.h"
#include "Weapon.h"
#include "core/GameManager.h"
#include "core/LogManager.h"
#include "graphics/Color.h"
#include "resources/Music.h"
#include "resources/ResourceManager.h"
#include "world/Box.h"
#include "world/EventKeyboard.h"
#include "world/WorldManager.h"

namespace {

const char *const START_MUSIC = "start music";
const char *const GAME_MUSIC = "game music";

// A heads-up display of a name and a number, placed at location.
qf::ViewObject *makeDisplay(int location, const std::string &name, int value) {
  qf::ViewObject *p_display = new qf::ViewObject;
  p_display->setLocation(location);
  p_display->setViewString(name);
  p_display->setValue(value);
  p_display->setColor(qf::WHITE);
  return p_display;
}

} // namespace

GameStart::GameStart() : p_music(nullptr), awaiting_first_press(true) {
  setType(GAME_START_TYPE);
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  qf::Sprite *p_sprite = resources.getSprite("gamestart");
  if (p_sprite != nullptr) {
    setSprite(p_sprite);
    setSpriteSlowdown(30);
    setSpriteTransparency('#');
  } else {
    qf::LogManager::getInstance().writeLog("GameStart::GameStart(): Warning! Sprite '%s' not found",
                                           "gamestart");
  }
  setLocation(qf::CENTER_CENTER);
  registerInterest(qf::KEYBOARD_EVENT);
  p_music = resources.getMusic(START_MUSIC);
  playMusic();
  qf::WorldManager::getInstance().setBoundary(qf::Box(qf::Position(0, 0), WORLD_SIZE, WORLD_SIZE));
}

int GameStart::eventHandler(const qf::Event *p_event) {
  if (p_event->getType() != qf::KEYBOARD_EVENT)
    return 0;
  const auto *p_keyboard = static_cast<const qf::EventKeyboard *>(p_event);
  // A key held or let go before any press reached this screen went down
  // before it showed: it ended the splash and must not also start a game.
  if (awaiting_first_press && p_keyboard->getKeyboardAction() != qf::KEY_PRESSED)
    return 1;
  awaiting_first_press = false;
  if (p_keyboard->getKey() == qf::KEY_Q)
    qf::GameManager::getInstance().setGameOver(true);
  else
    start();
  return 1;
}

void GameStart::draw() { qf::Object::draw(); }

void GameStart::start() {
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  if (p_music != nullptr)
    p_music->stop();
  p_music = resources.getMusic(GAME_MUSIC);
  if (p_music != nullptr)
    p_music->play();

  Player *p_player = new Player;

  // The points display joins here (new Points), before everything below.

  // The item drops join here, 5 of them: each draws its kind as it is made,
  // then its cell with two more draws, the row first (y = rand() %
  // WORLD_SIZE, then x = rand() % WORLD_SIZE).

  makeDisplay(qf::TOP_CENTER, LIVES_TAG, p_player->getLives());
  qf::ViewObject *p_weapon_display =
      makeDisplay(qf::TOP_LEFT, p_player->getWeapon()->getName(), p_player->getWeapon()->getAmmo());
  p_weapon_display->setType(WEAPON_VIEW_TYPE);

  // The ghosts join here, 30 of them, each chasing the player
  // (new Ghost(p_player)).

  qf::WorldManager::getInstance().setViewFollowing(p_player);

  // The plants join here, 149 of them: for each, first its kind is drawn
  // (rand() % 20), then the plant is made (its cell drawn inside), then it
  // is given the kind.

  // The ruins join here, 20 of them (new Ruins draws its variant and its
  // cell).

  setActive(false);
}

void GameStart::playMusic() {
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  qf::Music *p_game_music = resources.getMusic(GAME_MUSIC);
  if (p_music != nullptr && p_music == p_game_music)
    p_music->stop();
  p_music = resources.getMusic(START_MUSIC);
  if (p_music != nullptr)
    p_music->play();
}

qf::Music *GameStart::getMusic() const { return p_music; }
