#include "Ghost.h"

#include <cstdlib>
#include <string>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/EventView.h>
#include <quillfen/world/Geometry.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "GameTypes.h"
#include "ItemDrop.h"

namespace {

// One ghost in MEGAGHOST_ODDS is a megaghost: the one drawing
// MEGAGHOST_DRAW.
const int MEGAGHOST_ODDS = 5;
const int MEGAGHOST_DRAW = 3;

// One ghost shot in ITEM_DROP_ODDS leaves an item behind.
const int ITEM_DROP_ODDS = 6;

const int GHOST_SPRITE_SLOWDOWN = 5;

// rand() % n for n > 0; 0 for an empty range. The draw is made either way,
// so the sequence of draws does not depend on the world's size.
int drawBelow(int n) {
  const int r = std::rand();
  return n > 0 ? r % n : 0;
}

// The speed towards target from here along one axis: +speed if target lies
// beyond, -speed if before, 0 if level.
float towards(int here, int target, float speed) {
  if (target > here)
    return speed;
  if (target < here)
    return -speed;
  return 0;
}

} // namespace

Ghost::Ghost(qf::Object *p_player)
    : spawn_side(SIDE_TOP), p_player(p_player), is_mega(false), has_target(false),
      is_taken_down(false) {
  is_mega = std::rand() % MEGAGHOST_ODDS == MEGAGHOST_DRAW;
  const char *label = is_mega ? "megaghost" : "ghost";
  qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite(label);
  if (p_sprite != nullptr) {
    setSprite(p_sprite);
    setSpriteSlowdown(GHOST_SPRITE_SLOWDOWN);
  } else {
    qf::LogManager::getInstance().writeLog("Ghost::Ghost(): Warning! Sprite '%s' not found",
                                           label);
  }
  setType(GHOST_TYPE);
  setSolidness(qf::SOFT);
  spawn_side = std::rand() % 4;
  spawn();
  registerInterest(qf::STEP_EVENT);
}

Ghost::~Ghost() {
  const qf::EventView points(POINTS_TAG, GHOST_POINTS, true);
  qf::WorldManager::getInstance().onEvent(&points);
}

int Ghost::eventHandler(const qf::Event *p_event) {
  const std::string type = p_event->getType();
  if (type == qf::COLLISION_EVENT) {
    handleCollision(*static_cast<const qf::EventCollision *>(p_event));
    return 1;
  }
  if (type == qf::STEP_EVENT) {
    chase();
    return 1;
  }
  return 0;
}

void Ghost::spawn() {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  const qf::Box boundary = world.getBoundary();
  const int w = boundary.getHorizontal();
  const int h = boundary.getVertical();
  // The x value is drawn first on every side.
  int x = 0;
  int y = 0;
  switch (spawn_side) {
  case SIDE_TOP:
    x = drawBelow(w);
    y = -drawBelow(GHOST_SPAWN_DEPTH);
    break;
  case SIDE_RIGHT:
    x = qf::addClamped(w, drawBelow(GHOST_SPAWN_DEPTH));
    y = drawBelow(h);
    break;
  case SIDE_BOTTOM:
    x = drawBelow(w);
    y = qf::addClamped(h, drawBelow(GHOST_SPAWN_DEPTH));
    break;
  default:
    x = -drawBelow(GHOST_SPAWN_DEPTH);
    y = drawBelow(h);
    break;
  }
  chase();
  // Slide right past whatever solid stands on the starting cell. There are
  // finitely many solid objects, so a free cell comes.
  while (!world.getCollisions(this, qf::Position(x, y)).isEmpty())
    x = qf::addClamped(x, 1);
  world.moveObject(this, qf::Position(x, y));
}

void Ghost::chase() {
  if (p_player != nullptr) {
    target = p_player->getPosition();
    has_target = true;
  }
  if (!has_target) {
    setXVelocity(0);
    setYVelocity(0);
    return;
  }
  const qf::Position here = getPosition();
  setXVelocity(towards(here.getX(), target.getX(), GHOST_X_SPEED));
  setYVelocity(towards(here.getY(), target.getY(), is_mega ? MEGAGHOST_Y_SPEED : GHOST_Y_SPEED));
}

void Ghost::handleCollision(const qf::EventCollision &event) {
  const std::string t1 = event.getObject1()->getType();
  const std::string t2 = event.getObject2()->getType();
  if (t1 == GHOST_TYPE && t2 == GHOST_TYPE)
    return;
  if (t1 != BULLET_TYPE && t2 != BULLET_TYPE)
    return;
  // The bullet removes the ghost; the ghost does the rest, once.
  if (!takeDown())
    return;
  qf::ResourceManager::getInstance().playSound(is_mega ? "ghost2" : "ghost1");
  if (std::rand() % ITEM_DROP_ODDS == 0) {
    ItemDrop *p_item = new ItemDrop;
    p_item->setPosition(getPosition());
  }
  Ghost *p_next = new Ghost(p_player);
  if (p_player == nullptr && has_target)
    p_next->setTarget(target);
}

bool Ghost::takeDown() {
  if (is_taken_down)
    return false;
  is_taken_down = true;
  return true;
}

bool Ghost::isTakenDown() const { return is_taken_down; }

bool Ghost::isMega() const { return is_mega; }

int Ghost::getSpawnSide() const { return spawn_side; }

qf::Object *Ghost::getPlayer() const { return p_player; }

qf::Position Ghost::getTarget() const { return target; }

bool Ghost::hasTarget() const { return has_target; }

void Ghost::setTarget(qf::Position new_target) {
  target = new_target;
  has_target = true;
}

void Ghost::forgetPlayer(const qf::Object *p_player) {
  if (p_player == nullptr)
    return;
  const qf::Position last = p_player->getPosition();
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) {
    auto *p_ghost = dynamic_cast<Ghost *>(li.currentObject());
    if (p_ghost == nullptr || p_ghost->p_player != p_player)
      continue;
    p_ghost->p_player = nullptr;
    p_ghost->setTarget(last);
  }
}
