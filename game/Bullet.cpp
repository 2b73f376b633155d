#include "Bullet.h"

#include <string>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/WorldManager.h>

#include "GameTypes.h"

namespace {

// Whether a bullet flies over an object of this type, or (ruins) stops at it.
bool isItemOrRuins(const std::string &type) {
  return type == HEALTH_PACK_TYPE || type == RIFLE_TYPE || type == AMMO_TYPE ||
         type == RUINS_TYPE || type == SHOTGUN_TYPE;
}

} // namespace

Bullet::Bullet(qf::Position start) {
  qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite("bullet");
  if (p_sprite != nullptr) {
    setSprite(p_sprite);
    setSpriteSlowdown(5);
  } else {
    qf::LogManager::getInstance().writeLog("Bullet::Bullet(): Warning! Sprite '%s' not found",
                                           "bullet");
  }
  setType(BULLET_TYPE);
  setSolidness(qf::SOFT);
  setXVelocity(1);
  setPosition(start);
}

int Bullet::eventHandler(const qf::Event *p_event) {
  const std::string type = p_event->getType();
  if (type == qf::COLLISION_EVENT) {
    handleCollision(*static_cast<const qf::EventCollision *>(p_event));
    return 1;
  }
  if (type == qf::OUT_EVENT) {
    qf::WorldManager::getInstance().markForDelete(this);
    return 1;
  }
  return 0;
}

void Bullet::handleCollision(const qf::EventCollision &event) {
  qf::Object *p_first = event.getObject1();
  qf::Object *p_second = event.getObject2();
  const std::string t1 = p_first->getType();
  const std::string t2 = p_second->getType();
  if (t1 == PLAYER_TYPE || t2 == PLAYER_TYPE)
    return;
  if (t1 == BULLET_TYPE && t2 == BULLET_TYPE)
    return;
  qf::WorldManager &world = qf::WorldManager::getInstance();
  if (isItemOrRuins(t1) || isItemOrRuins(t2)) {
    if (t1 == RUINS_TYPE || t2 == RUINS_TYPE)
      world.markForDelete(t1 == BULLET_TYPE ? p_first : p_second);
    return;
  }
  // Anything else a bullet meets is a ghost: both go.
  world.markForDelete(p_first);
  world.markForDelete(p_second);
}
