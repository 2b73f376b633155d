/*
 * Sets up one obstacle: a random picture, a solid body and a random cell. All of it happens in the
 * constructor, and without a sprite the ruins are still placed and still hard.
 */
#include "Ruins.h"

#include <cstdlib>
#include <string>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>

#include "GameTypes.h"

Ruins::Ruins() : variant(1) {
  setType(RUINS_TYPE);
  // The remainder is 0 to 2, so adding 1 gives the labels "ruins1" to "ruins3".
  variant = std::rand() % RUINS_VARIANTS + 1;
  const std::string label = "ruins" + std::to_string(variant);
  qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite(label);
  if (p_sprite != nullptr)
    setSprite(p_sprite);
  else
    qf::LogManager::getInstance().writeLog("Ruins::Ruins(): Warning! Sprite '%s' not found",
                                           label.c_str());
  setSolidness(qf::HARD);
  setAltitude(qf::MIN_ALTITUDE);
  // The row is drawn first.
  const int y = std::rand() % WORLD_SIZE;
  const int x = std::rand() % WORLD_SIZE;
  setPosition(qf::Position(x, y));
}

int Ruins::getVariant() const { return variant; }
