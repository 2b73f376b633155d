#include "GameStart.h"

#include <cstdlib>

#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/Color.h>
#include <quillfen/resources/Music.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/WorldManager.h>

#include "GameTypes.h"
#include "Ghost.h"
#include "ItemDrop.h"
#include "Plant.h"
#include "Player.h"
#include "Points.h"
#include "Ruins.h"
#include "Weapon.h"

namespace {

const char *const START_MUSIC = "start music";
const char *const GAME_MUSIC = "game music";

// What one game is made of, besides the player and its displays.
const int GAME_ITEMS = 5;
const int GAME_GHOSTS = 30;
const int GAME_PLANTS = 149;
const int GAME_RUINS = 20;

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
  new Points;
  // Each item draws its kind as it is made, then its cell, the row first.
  for (int i = 0; i < GAME_ITEMS; i++) {
    ItemDrop *p_item = new ItemDrop;
    const int y = std::rand() % WORLD_SIZE;
    const int x = std::rand() % WORLD_SIZE;
    p_item->setPosition(qf::Position(x, y));
  }

  makeDisplay(qf::TOP_CENTER, LIVES_TAG, p_player->getLives());
  qf::ViewObject *p_weapon_display =
      makeDisplay(qf::TOP_LEFT, p_player->getWeapon()->getName(), p_player->getWeapon()->getAmmo());
  p_weapon_display->setType(WEAPON_VIEW_TYPE);

  for (int i = 0; i < GAME_GHOSTS; i++)
    new Ghost(p_player);

  qf::WorldManager::getInstance().setViewFollowing(p_player);

  // A plant's kind is drawn before the plant draws its cell.
  for (int i = 0; i < GAME_PLANTS; i++) {
    const int kind = std::rand() % PLANT_KINDS;
    Plant *p_plant = new Plant;
    p_plant->setKind(kind);
  }
  for (int i = 0; i < GAME_RUINS; i++)
    new Ruins;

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
