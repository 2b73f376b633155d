/*
 * Places a plant on a random world cell and draws it as one green character, chosen from its kind
 * at each draw.
 */
#include "Plant.h"

#include <cstdlib>

#include <quillfen/graphics/Color.h>
#include <quillfen/graphics/GraphicsManager.h>

#include "GameTypes.h"

Plant::Plant() : kind(0) {
  setType(PLANT_TYPE);
  setSolidness(qf::SPECTRAL);
  setAltitude(qf::MIN_ALTITUDE);
  // The row is drawn first.
  const int y = std::rand() % WORLD_SIZE;
  // The remainder runs from 0 to 249, inside the world's 250-cell side.
  const int x = std::rand() % WORLD_SIZE;
  setPosition(qf::Position(x, y));
}

void Plant::draw() {
  const char ch = kind >= PLANT_TALL_KIND ? '^' : '~';
  qf::GraphicsManager::getInstance().drawCh(getPosition(), ch, qf::GREEN);
}

int Plant::getKind() const { return kind; }

void Plant::setKind(int new_kind) { kind = new_kind; }
