#ifndef WRAITHDRIFT_BULLET_H
#define WRAITHDRIFT_BULLET_H

// One shot in flight: flies straight at the velocity its shot gave it, dies
// with the first ghost it meets, stops at ruins, passes over items and
// through the player, and vanishes when it leaves the world.

#include <quillfen/world/Object.h>
#include <quillfen/world/Position.h>

namespace qf {
class EventCollision;
}

class Bullet : public qf::Object {
public:
  // A bullet at start, flying one column right per step until the shot aims
  // it.
  explicit Bullet(qf::Position start);

  // Collisions, and leaving the world; 1 for those, 0 for anything else.
  int eventHandler(const qf::Event *p_event) override;

  // What the bullet does to, and suffers from, what it has run into.
  void handleCollision(const qf::EventCollision &event);
};

#endif
