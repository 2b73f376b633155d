#ifndef WRAITHDRIFT_PLANT_H
#define WRAITHDRIFT_PLANT_H

// Decoration: one green character on the lowest drawing layer, at a random
// cell of the world. Nothing collides with it.

#include <quillfen/world/Object.h>

// Kinds run from 0 to PLANT_KINDS - 1; from PLANT_TALL_KIND up a plant is
// drawn tall ('^'), below it low ('~').
const int PLANT_KINDS = 20;
const int PLANT_TALL_KIND = 15;

class Plant : public qf::Object {
public:
  // A plant at a random cell of the world, of kind 0 until its creator sets
  // one.
  Plant();

  // Draws the plant's character at its cell.
  void draw() override;

  int getKind() const;
  void setKind(int new_kind);

private:
  int kind;
};

#endif
