#include "world/Object.h"

#include "core/GameManager.h"
#include "core/LogManager.h"
#include "graphics/InputManager.h"
#include "world/Event.h"
#include "world/WorldManager.h"

namespace qf {

namespace {

// Ids are never reused: the first object gets 0.
int next_id = 0;

// The manager that delivers events of event_type.
Manager &managerFor(const std::string &event_type) {
  if (event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT)
    return InputManager::getInstance();
  if (event_type == STEP_EVENT)
    return GameManager::getInstance();
  return WorldManager::getInstance();
}

} // namespace

Object::Object()
    : id(next_id++), is_active(true), event_count(0), box(Position(0, 0), 1, 1),
      type("Object") {}

Object::~Object() {
  // From the last registration back, so no entry moves.
  while (event_count > 0) {
    const int before = event_count;
    unregisterInterest(std::string(event_name[event_count - 1]));
    if (event_count == before) { // the manager no longer lists us: forget it
      event_count--;
    }
  }
}

int Object::eventHandler(const Event *) { return 0; }

int Object::getId() const { return id; }

std::string Object::getType() const { return type; }

void Object::setType(std::string new_type) { type = std::move(new_type); }

Position Object::getPosition() const { return position; }

void Object::setPosition(Position new_position) { position = new_position; }

Box Object::getBox() const { return box; }

void Object::setBox(Box new_box) { box = new_box; }

bool Object::isActive() const { return is_active; }

int Object::setActive(bool active) {
  is_active = active;
  return 0;
}

int Object::registerInterest(std::string event_type) {
  if (event_count == MAX_OBJECT_EVENTS) {
    LogManager::getInstance().writeLog(
        "Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'",
        MAX_OBJECT_EVENTS, event_type.c_str());
    return -1;
  }
  if (managerFor(event_type).registerInterest(this, event_type) != 0)
    return -1;
  event_name[event_count] = event_type;
  event_count++;
  return 0;
}

int Object::unregisterInterest(std::string event_type) {
  int index = 0;
  while (index < event_count && event_name[index] != event_type)
    index++;
  if (index == event_count) {
    LogManager::getInstance().writeLog(
        "Object::unregisterInterest(): event '%s' not previously registered", event_type.c_str());
    return -1;
  }
  if (managerFor(event_type).unregisterInterest(this, event_type) != 0)
    return -1;
  for (int i = index; i < event_count - 1; i++)
    event_name[i] = std::move(event_name[i + 1]);
  event_count--;
  event_name[event_count].clear();
  return 0;
}

} // namespace qf
