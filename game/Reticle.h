#ifndef WRAITHDRIFT_RETICLE_H
#define WRAITHDRIFT_RETICLE_H

// The aiming mark: a red '+' on the world cell under the mouse pointer, drawn
// over everything else. It never collides.

#include <quillfen/world/Object.h>

class Reticle : public qf::Object {
public:
  // A reticle at the centre of the world, following the mouse from now on.
  Reticle();

  // Moves onto the pointer's world cell when the mouse moves; 1 for a mouse
  // move, 0 for anything else (buttons do not move it).
  int eventHandler(const qf::Event *p_event) override;

  // Draws the red '+'.
  void draw() override;
};

#endif
