#ifndef QF_OBJECT_H
#define QF_OBJECT_H

// The base of everything that lives in the game world. Objects are created with
// new and owned by the world manager, which deletes them.

#include <string>

#include "world/Box.h"
#include "world/Position.h"

namespace qf {

class Event;
class Manager;

// The most event types one object can be registered for.
const int MAX_OBJECT_EVENTS = 100;

class Object {
public:
  Object();
  virtual ~Object();

  // Handles an event; 1 if handled, 0 if not. The base handles nothing.
  virtual int eventHandler(const Event *p_event);

  int getId() const;

  std::string getType() const;
  void setType(std::string new_type);

  Position getPosition() const;
  // Stores the position; no collision test (moving with one is the world's).
  void setPosition(Position new_position);

  // The collision and visibility box, relative to the position.
  Box getBox() const;
  void setBox(Box new_box);

  bool isActive() const;
  // Inactive objects are not moved, drawn, collided or sent events.
  int setActive(bool active = true);

  // Registers for event_type with the manager that delivers it: the input
  // manager for keyboard and mouse, the game manager for step, the world
  // manager for every other type. 0, or -1 if refused.
  int registerInterest(std::string event_type);

  // Undoes one registration for event_type; 0, or -1 if there was none.
  int unregisterInterest(std::string event_type);

private:
  Object(const Object &) = delete;
  Object &operator=(const Object &) = delete;

  int id;
  bool is_active;
  int event_count;
  std::string event_name[MAX_OBJECT_EVENTS];
  Box box;
  Position position;
  std::string type;
};

} // namespace qf

#endif
