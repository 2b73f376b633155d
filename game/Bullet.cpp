/*
 * Sets up a shot and decides how it ends. The constructor gives it a type, a soft body and a
 * starting velocity. After that, eventHandler marks it for deletion when it leaves the world and
 * hands collisions to handleCollision, which picks what to remove from the bullet entry of both
 * objects' types.
 */
#include "Bullet.h"

#include <string>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/WorldManager.h>

#include "GameTypes.h"

Bullet::Bullet(qf::Position start) {
  qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite("bullet");
  if (p_sprite != nullptr) {
    setSprite(p_sprite);
    setSpriteSlowdown(5);
  } else {
    // A missing sprite is only logged; the shot still gets its type, velocity and position below.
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
  const BulletMeeting m1 = gameObjectType(t1).bullet;
  const BulletMeeting m2 = gameObjectType(t2).bullet;
  if (m1 == BULLET_PASSES || m2 == BULLET_PASSES)
    return;
  if (t1 == BULLET_TYPE && t2 == BULLET_TYPE)
    return;
  qf::WorldManager &world = qf::WorldManager::getInstance();
  if (m1 == BULLET_STOPS || m2 == BULLET_STOPS) {
    // The event may list the bullet first or second, so its type decides which object goes; the
    // other one stays.
    world.markForDelete(t1 == BULLET_TYPE ? p_first : p_second);
    return;
  }
  if (m1 == BULLET_FLIES_OVER || m2 == BULLET_FLIES_OVER)
    return;
  // Anything else a bullet meets (a ghost) goes with it.
  world.markForDelete(p_first);
  world.markForDelete(p_second);
}
