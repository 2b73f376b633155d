#ifndef QF_MANAGER_H
#define QF_MANAGER_H

// The base of every engine service: a named singleton with a started flag and a
// table of which objects want which event types.

#include <string>

#include "quillfen/world/ObjectList.h"

namespace qf {

class Event;
class ListWalk;
class Object;

// The most distinct event types one manager's interest table holds.
const int MAX_EVENTS = 100;

class Manager {
public:
  Manager();
  virtual ~Manager();

  // Whether objects may register with this manager for event_type. The base
  // answers false for every type.
  virtual bool isValid(std::string event_type) const;

  // Marks the manager started (warning at level 1 if it already was); 0.
  virtual int startUp();

  // Marks the manager stopped (warning at level 1 if it already was).
  virtual void shutDown();

  // The manager's name, used in messages.
  std::string getType() const;

  // Whether the manager is started: between startUp and shutDown.
  bool isStarted() const;

  // Adds p_o to the objects interested in event_type; 0, or -1 if the type is
  // not valid here, the table is full or p_o is null.
  int registerInterest(Object *p_o, std::string event_type);

  // Removes the first occurrence of p_o from the row of event_type; 0, or -1
  // if the type or the object is not there. An emptied row is removed.
  int unregisterInterest(Object *p_o, std::string event_type);

  // Hands p_event to every active object interested in its type, walking the
  // row as it was when delivery began, so handlers may register and
  // unregister freely. Returns how many handlers were called.
  int onEvent(const Event *p_event) const;

protected:
  // Names the manager; each concrete manager uses its class name.
  void setType(std::string type);

private:
  Manager(const Manager &) = delete;
  Manager &operator=(const Manager &) = delete;

  std::string type;
  int event_list_count;
  std::string event_name[MAX_EVENTS];
  ObjectList obj_list[MAX_EVENTS];
  bool is_started;
  // The innermost delivery in progress, or none. A row is walked in place;
  // before the table loses an item, each delivery copies the row it walks.
  mutable ListWalk *p_deliveries;
};

} // namespace qf

#endif
