/*
 * Keeps a table from event types to interested objects and delivers events through it. The first
 * event_list_count entries of event_name and obj_list are in use, with matching indexes and no
 * gaps. registerInterest appends rows, unregisterInterest closes up emptied ones and onEvent walks
 * them. p_deliveries ties running deliveries to the table, so a handler can change it during a
 * walk.
 */
#include "quillfen/core/Manager.h"

#include "quillfen/core/LogManager.h"
#include "quillfen/world/Event.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/internal/ListWalk.h"

namespace qf {

Manager::Manager()
    : type("Manager"), event_list_count(0), is_started(false), p_deliveries(nullptr) {}

Manager::~Manager() { is_started = false; }

// With this answer registerInterest refuses every type, so a manager that takes events must
// override it.
bool Manager::isValid(std::string) const { return false; }

int Manager::startUp() {
  if (is_started)
    LogManager::getInstance().writeLog(1, "Manager::startUp(): Warning! %s already started.",
                                       type.c_str());
  is_started = true;
  return 0;
}

void Manager::shutDown() {
  if (!is_started)
    LogManager::getInstance().writeLog(1, "Manager::shutDown(): Warning! %s not started.",
                                       type.c_str());
  is_started = false;
}

std::string Manager::getType() const { return type; }

bool Manager::isStarted() const { return is_started; }

void Manager::setType(std::string new_type) { type = std::move(new_type); }

int Manager::registerInterest(Object *p_o, std::string event_type) {
  if (!isValid(event_type)) {
    LogManager::getInstance().writeLog(
        "Manager(%s)::registerInterest(): Event '%s' not valid for this Manager", type.c_str(),
        event_type.c_str());
    return -1;
  }
  // Looking for an existing row first keeps the names unique and lets a known type gain objects
  // even when the table is full.
  for (int i = 0; i < event_list_count; i++) {
    if (event_name[i] == event_type)
      return obj_list[i].insert(p_o);
  }
  if (event_list_count == MAX_EVENTS)
    return -1;
  ObjectList &row = obj_list[event_list_count];
  row.clear();
  // The name and count are set only after the insert succeeds, so a refused object leaves no empty
  // row in use.
  if (row.insert(p_o) != 0)
    return -1;
  event_name[event_list_count] = event_type;
  event_list_count++;
  return 0;
}

int Manager::unregisterInterest(Object *p_o, std::string event_type) {
  int row = 0;
  while (row < event_list_count && event_name[row] != event_type)
    row++;
  if (row == event_list_count)
    return -1;
  // Removing moves items, and an emptied row moves the rows after it.
  ListWalk::keepAll(p_deliveries);
  if (obj_list[row].remove(p_o) != 0)
    return -1;
  if (!obj_list[row].isEmpty())
    return 0;
  // The row is empty: later rows move down one place, keeping their order.
  for (int i = row; i < event_list_count - 1; i++) {
    // With rows A, B, C and B emptied, C moves to index 1, the count falls to 2 and slot 2 is
    // cleared.
    event_name[i] = std::move(event_name[i + 1]);
    obj_list[i] = obj_list[i + 1];
  }
  event_list_count--;
  event_name[event_list_count].clear();
  obj_list[event_list_count].clear();
  return 0;
}

int Manager::onEvent(const Event *p_event) const {
  int count = 0;
  const std::string event_type = p_event->getType();
  for (int i = 0; i < event_list_count; i++) {
    if (event_name[i] != event_type)
      continue;
    ListWalk row(obj_list[i], p_deliveries);
    for (Object *p_o = row.next(); p_o != nullptr; p_o = row.next()) {
      // Tested just before the call, so an object that an earlier handler made inactive is skipped
      // and not counted.
      if (!p_o->isActive())
        continue;
      p_o->eventHandler(p_event);
      count++;
    }
  }
  return count;
}

} // namespace qf
