/*
 * Shows the game-over picture for a set number of steps, then turns the world back into a start
 * screen. The constructor sets the countdown, eventHandler runs it down and marks the object for
 * deletion, and the destructor does the clearing. The clearing therefore follows any deletion of
 * this object while the world is started, not just the end of the countdown. The table in
 * GameTypes decides what goes, and the existing start screen is shown again, not rebuilt.
 */
#include "GameOver.h"

#include <climits>
#include <string>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "GameStart.h"
#include "GameTypes.h"

namespace {

// Whether objects of type go in the given sweep of the game's end.
bool clearedIn(const std::string &type, GameOverClearing sweep) {
  return gameObjectType(type).at_game_over == sweep;
}

// The centre of the view in world cells.
qf::Position viewCentre() {
  const qf::Box view = qf::WorldManager::getInstance().getView();
  const qf::Position corner = view.getCorner();
  return qf::Position(corner.getX() + view.getHorizontal() / 2,
                      corner.getY() + view.getVertical() / 2);
}

// Shows the start screen again in the middle of the view, with its music.
void bringBack(qf::Object *p_object) {
  p_object->setActive(true);
  // The view followed the player during the game, so the screen's old position may be out of
  // sight.
  p_object->setPosition(viewCentre());
  auto *p_start = dynamic_cast<GameStart *>(p_object);
  if (p_start != nullptr)
    p_start->playMusic();
}

} // namespace

GameOver::GameOver() : time_to_live(GAME_OVER_STEPS_PER_FRAME) {
  setType(GAME_OVER_TYPE);
  qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite("gameover");
  if (p_sprite != nullptr) {
    setSprite(p_sprite);
    setSpriteSlowdown(GAME_OVER_SLOWDOWN);
    setSpriteTransparency('#');
    // The product is taken in long long so that a huge frame count cannot overflow int before the
    // cap. Four frames give 4 * 45 = 180 steps; zero frames leave the initial 45.
    const long long steps =
        static_cast<long long>(GAME_OVER_STEPS_PER_FRAME) * p_sprite->getFrameCount();
    if (steps > INT_MAX)
      time_to_live = INT_MAX;
    else if (steps > 0)
      time_to_live = static_cast<int>(steps);
  } else {
    qf::LogManager::getInstance().writeLog("GameOver::GameOver(): Warning! Sprite '%s' not found",
                                           "gameover");
  }
  setLocation(qf::CENTER_CENTER);
  registerInterest(qf::STEP_EVENT);
  qf::ResourceManager::getInstance().playSound("game over");
}

GameOver::~GameOver() {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  // At shut-down the world deletes everything itself.
  if (!world.isStarted())
    return;
  // GameStart::start made the start screen inactive, so the list must include inactive objects for
  // bringBack to get it.
  const qf::ObjectList all = world.getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    if (clearedIn(li.currentObject()->getType(), CLEARED_FIRST))
      world.markForDelete(li.currentObject());
  for (li.first(); !li.isDone(); li.next()) {
    qf::Object *p_object = li.currentObject();
    const std::string type = p_object->getType();
    if (clearedIn(type, CLEARED_WITH_ITEMS))
      world.markForDelete(p_object);
    else if (type == GAME_START_TYPE)
      bringBack(p_object);
  }
}

int GameOver::eventHandler(const qf::Event *p_event) {
  if (p_event->getType() != qf::STEP_EVENT)
    return 0;
  time_to_live--;
  if (time_to_live <= 0)
    qf::WorldManager::getInstance().markForDelete(this);
  return 1;
}

void GameOver::draw() { qf::Object::draw(); }

int GameOver::getTimeToLive() const { return time_to_live; }
