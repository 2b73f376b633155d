/*
 * Finds a type's rules by scanning the table for equal text.
 */
#include "GameTypes.h"

GameObjectType gameObjectType(const std::string &type) {
  for (const GameObjectType &entry : GAME_OBJECT_TYPES)
    if (type == entry.type)
      return entry;
  return {"", KEPT_AT_GAME_OVER, BULLET_DESTROYS};
}
