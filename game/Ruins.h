#ifndef WRAITHDRIFT_RUINS_H
#define WRAITHDRIFT_RUINS_H

// An obstacle: a broken wall in one of three pictures at a random cell of
// the world. Hard, so it blocks the player and stops bullets; ghosts, being
// soft, drift through it.

#include <quillfen/world/Object.h>

// The number of pictures ruins are drawn from ("ruins1" to "ruins3").
const int RUINS_VARIANTS = 3;

class Ruins : public qf::Object {
public:
  // Ruins of a random variant at a random cell of the world.
  Ruins();

  // 1 to RUINS_VARIANTS: which picture.
  int getVariant() const;

private:
  int variant;
};

#endif
