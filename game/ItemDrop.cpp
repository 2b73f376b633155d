/*
 * Makes a random item and removes it when the player touches it. One draw picks a row of KINDS,
 * which sets both the type string other objects see and the picture.
 */
#include "ItemDrop.h"

#include <cstdlib>
#include <string>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/WorldManager.h>

#include "GameTypes.h"

namespace {

// The kinds, by the highest draw of 1 to 99 that gives each: 9 in 99 health
// packs, 25 rifles, 15 shotguns and 50 boxes of ammunition.
struct Kind {
  int last_draw;
  const char *type;
  const char *sprite;
};

const Kind KINDS[] = {
    {9, HEALTH_PACK_TYPE, "healthpack"},
    {34, RIFLE_TYPE, "rifle"},
    {49, SHOTGUN_TYPE, "shotgun"},
    {99, AMMO_TYPE, "ammo"},
};

const int ITEM_DRAW_RANGE = 99;
const int ITEM_SPRITE_SLOWDOWN = 5;

const Kind &kindOf(int r) {
  // The first row whose last_draw reaches r wins, so the rows must stay in ascending order: 10 is
  // past 9 but within 34, a rifle.
  for (const Kind &kind : KINDS)
    if (r <= kind.last_draw)
      return kind;
  // Reached only by a draw above the last row's 99, which the constructor never makes.
  return KINDS[sizeof(KINDS) / sizeof(KINDS[0]) - 1];
}

} // namespace

ItemDrop::ItemDrop() {
  const Kind &kind = kindOf(std::rand() % ITEM_DRAW_RANGE + 1);
  setType(kind.type);
  qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite(kind.sprite);
  if (p_sprite != nullptr) {
    setSprite(p_sprite);
    setSpriteSlowdown(ITEM_SPRITE_SLOWDOWN);
  } else {
    qf::LogManager::getInstance().writeLog("ItemDrop::ItemDrop(): Warning! Sprite '%s' not found",
                                           kind.type);
  }
  setSolidness(qf::SOFT);
}

int ItemDrop::eventHandler(const qf::Event *p_event) {
  if (p_event->getType() != qf::COLLISION_EVENT)
    return 0;
  const auto *p_collision = static_cast<const qf::EventCollision *>(p_event);
  qf::Object *p_first = p_collision->getObject1();
  qf::Object *p_second = p_collision->getObject2();
  qf::WorldManager &world = qf::WorldManager::getInstance();
  // The item can be either object of the collision, so both sides are tested and the one opposite
  // the player goes.
  if (p_first->getType() == PLAYER_TYPE)
    world.markForDelete(p_second);
  if (p_second->getType() == PLAYER_TYPE)
    world.markForDelete(p_first);
  return 1;
}
