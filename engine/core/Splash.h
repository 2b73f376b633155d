#ifndef QF_SPLASH_H
#define QF_SPLASH_H

// The engine's splash screen: the name in large character-art letters slides
// in from the right of the view and stops, then the emblem rises from below
// and lands; the splash ends by itself about three seconds later, or at once
// on any key.

#include <initializer_list>
#include <memory>
#include <string>

#include "quillfen/graphics/Color.h"
#include "quillfen/world/Object.h"

namespace qf {

class Event;
class Sprite;

// Shows the splash screen by running the game loop until the splash ends. 0,
// or -1 (logged, nothing shown) when the game manager is not started.
int splash();

// A sprite built from character art: each frame is height rows, each row
// padded with spaces (or cut) to width. The caller owns it.
std::unique_ptr<Sprite> buildSprite(const std::string &label, Color color, int width, int height,
                                    std::initializer_list<const char *const *> frames);

// The engine's name, slanted while it slides in, upright once it stops; it
// brings in the emblem when it stops.
class Splash : public Object {
public:
  // Places the name just beyond the right edge of the view, centred
  // vertically, moving left so that it stops after 15 steps.
  Splash();

  // Deletes the lettering; the base object unregisters the interests.
  ~Splash() override;

  // Step: counts down, stops and brings in the emblem, later leaves.
  // Keyboard: ends the splash. 1 for a step, 0 otherwise.
  int eventHandler(const Event *p_event) override;

private:
  // Stops the name, shows it upright and brings in the emblem under it.
  void arrive();

  // Owned; drawn through the base object's sprite pointer.
  std::unique_ptr<Sprite> p_lettering;
  int countdown;
  // A key ended the splash: no emblem is brought in after that.
  bool ended;
};

} // namespace qf

#endif
