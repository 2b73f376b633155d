#ifndef QF_EVENT_COLLISION_H
#define QF_EVENT_COLLISION_H

#include "quillfen/world/Event.h"
#include "quillfen/world/Position.h"

namespace qf {

class Object;

// Sent to both sides when a solid object's move meets another solid object.
class EventCollision : public Event {
public:
  // p_obj1 moved towards pos and ran into p_obj2. Neither is owned; both are
  // alive while the event is delivered.
  EventCollision(Object *p_obj1, Object *p_obj2, Position pos)
      : pos(pos), p_obj1(p_obj1), p_obj2(p_obj2) {
    setType(COLLISION_EVENT);
  }

  // The object that moved.
  Object *getObject1() const { return p_obj1; }
  // The object it ran into.
  Object *getObject2() const { return p_obj2; }
  // Where the moving object was moving to, even when the move was refused.
  Position getPosition() const { return pos; }

private:
  Position pos;
  Object *p_obj1;
  Object *p_obj2;
};

} // namespace qf

#endif
