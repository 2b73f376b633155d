#ifndef WRAITHDRIFT_POINTS_H
#define WRAITHDRIFT_POINTS_H

// The score at the top right of the screen: ghosts add to it through view
// events tagged "Points", and every thirtieth pass of the game loop adds one
// for as long as a player is alive.

#include <quillfen/hud/ViewObject.h>

// A survival point comes at every step count that is a multiple of this.
const int SURVIVAL_STEPS = 30;

class Points : public qf::ViewObject {
public:
  // "Points" 0 at the top right, in white.
  Points();

  // View events tagged "Points" change the score; a step event whose count
  // is a multiple of SURVIVAL_STEPS adds one if a player is in play. 1 when
  // handled, 0 otherwise.
  int eventHandler(const qf::Event *p_event) override;
};

#endif
