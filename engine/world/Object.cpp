/*
 * Holds the state of a world object and keeps the managers and the scene graph in step with it.
 * Construction inserts the object into the world; destruction undoes its registrations, then
 * removes it. Setters that affect the scene graph's lists pass it the change, and where it can
 * refuse, the new value is stored only after it agrees. Registrations go to one of three managers
 * picked by event type, and the object's own list of them is what lets them be undone.
 */
#include "quillfen/world/Object.h"

#include <cmath>
#include <utility>
#include <vector>

#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/graphics/InputManager.h"
#include "quillfen/resources/Sprite.h"
#include "quillfen/world/Event.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

namespace {

// Ids are never reused: the first object gets 0.
int next_id = 0;

// The manager that delivers events of event_type.
Manager &managerFor(const std::string &event_type) {
  // Registering and unregistering both choose their manager here, so a type must map to the same
  // one each time, or its entry would be looked for in the wrong place.
  if (event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT)
    return InputManager::getInstance();
  if (event_type == STEP_EVENT)
    return GameManager::getInstance();
  return WorldManager::getInstance();
}

// The whole cells one axis moves this step at velocity, advancing its
// countdown. The countdown stays in (0, 1] between steps, so the average move
// is exactly the velocity. A step too large for an int is held to
// MAX_VELOCITY_STEP, and a countdown that is no longer a number is re-armed.
int velocityStep(float velocity, float &countdown) {
  if (velocity == 0)
    return 0;
  // A cell is due once the countdown reaches 0 or less. At velocity 0.25 from a countdown of 1 it
  // runs 0.75, 0.5, 0.25, 0: the fourth step moves one cell and re-arms it to 1.
  countdown -= std::fabs(velocity);
  if (countdown > 0)
    return 0;
  const double left = static_cast<double>(countdown);
  if (left > -1.0) {
    // The countdown ran out by less than a cell, as it always does at a
    // cell a step or less: one cell, and the countdown re-armed by a whole
    // cell; exactly what the general case below gives, without its library
    // calls.
    countdown = static_cast<float>(left + 1.0);
    return velocity < 0 ? -1 : 1;
  }
  // A countdown of 1 at velocity 2.5 falls to -1.5: floor(2.5) gives 2 cells and the countdown
  // becomes -0.5 + 1 = 0.5. The next step falls to -2, moves 3 and re-arms to 1, so two steps make
  // 5 cells.
  const double cells = std::floor(1.0 - left);
  // Stays 0 when cells is not a number, since both comparisons below are then false.
  int step = 0;
  if (cells >= static_cast<double>(MAX_VELOCITY_STEP))
    step = MAX_VELOCITY_STEP;
  else if (cells >= 1.0)
    step = static_cast<int>(cells);
  const double rearmed = std::fmod(left, 1.0) + 1.0;
  countdown = std::isfinite(rearmed) ? static_cast<float>(rearmed) : 1.0f;
  return velocity < 0 ? -step : step;
}

// velocity stored with its countdown armed: cleared when still, started at 1
// when it was not running, kept when it was.
void armVelocity(float new_velocity, float &velocity, float &countdown) {
  velocity = new_velocity;
  // Changing from 0.5 to -0.25 midway keeps the part of a cell already counted down.
  if (new_velocity == 0)
    countdown = 0;
  else if (countdown == 0)
    countdown = 1;
}

} // namespace

// The strings most objects never set, kept apart so that a plain object
// stays small.
struct ObjectNames {
  // The registered event types in registration order (never more than
  // MAX_OBJECT_EVENTS).
  std::vector<std::string> event_name;
  std::string sprite_name;
};

Object::Object()
    : id(next_id++), box(Position(0, 0), 1, 1), spatial_slot(-1), type("Object"),
      sprite(nullptr), sprite_index(0), sprite_slowdown(1), sprite_slowdown_count(0),
      x_velocity(0), x_velocity_countdown(0), y_velocity(0), y_velocity_countdown(0),
      visible_slot(-1), is_active(true), is_visible(true), sprite_center(true), no_soft(false),
      sprite_transparency(0), solidness(HARD), altitude(2) {
  for (bool &flag : modified)
    flag = true;
  // Last, because the world receives the object with its fields already set. A derived class's
  // constructor has not run yet, so virtual calls made from here reach Object's own versions.
  WorldManager::getInstance().insertObject(this);
}

// Needs ObjectNames complete, since destroying names deletes one; the header only declares that
// type.
Object::~Object() {
  unregisterAll();
  WorldManager::getInstance().removeObject(this);
}

void Object::unregisterAll() {
  // From the last registration back, so no entry moves.
  while (getEventCount() > 0) {
    std::vector<std::string> &event_name = names->event_name;
    // unregisterInterest drops the entry itself only when the manager agrees, so an unchanged size
    // means a refusal. Either way each pass shortens the list by one and the loop ends.
    const std::size_t before = event_name.size();
    unregisterInterest(std::string(event_name.back()));
    if (event_name.size() == before) { // the manager no longer lists us: forget it
      event_name.pop_back();
      setModified(EVENTS);
    }
  }
}

ObjectNames &Object::namesMade() {
  if (!names)
    names = std::make_unique<ObjectNames>();
  return *names;
}

int Object::eventHandler(const Event *) { return 0; }

void Object::draw() {
  if (sprite == nullptr)
    return;
  GraphicsManager::getInstance().drawFrame(position, sprite->frameAt(sprite_index), sprite_center,
                                           sprite->getColor(), sprite_transparency);
  if (sprite_slowdown == 0)
    return;
  // Wide arithmetic: the count and index are stored unchecked.
  if (static_cast<long long>(sprite_slowdown_count) + 1 < sprite_slowdown) {
    // With a slowdown of 3 the count goes 0, 1, 2, and the third draw resets it and changes the
    // frame; with 1 every draw does.
    sprite_slowdown_count++;
  } else {
    sprite_slowdown_count = 0;
    // An index at or past the last frame (also one set beyond the frames)
    // wraps to the first.
    if (sprite_index >= sprite->getFrameCount() - 1)
      sprite_index = 0;
    else
      sprite_index++;
  }
  setModified(SPRITE);
}

bool Object::isModified() const {
  for (int i = 0; i < OBJECT_ATTRIBUTE_COUNT; i++) {
    if (modified[i]) {
      LogManager::getInstance().writeLog(10, "Object::isModified(): %d is true", i);
      return true;
    }
    LogManager::getInstance().writeLog(10, "Object::isModified(): %d is false", i);
  }
  return false;
}

bool Object::isModified(ObjectAttribute attribute) const {
  if (attribute < 0 || attribute >= OBJECT_ATTRIBUTE_COUNT)
    return false;
  return modified[attribute];
}

bool Object::isViewObject() const { return false; }

void Object::setModified(ObjectAttribute attribute) { modified[attribute] = true; }

int Object::getId() const { return id; }

std::string Object::getType() const { return type; }

void Object::setType(std::string new_type) {
  type = std::move(new_type);
  setModified(TYPE);
}

void Object::setPosition(Position new_position) {
  // Taken first, as worldBox reads the position about to be replaced; updatePlace gets this old
  // box once the object holds its new place. setBox follows the same order.
  const Box old_world_box = worldBox(this);
  position = new_position;
  setModified(POSITION);
  WorldManager::getInstance().getSceneGraph().updatePlace(this, old_world_box);
}

void Object::setBox(Box new_box) {
  const Box old_world_box = worldBox(this);
  box = new_box;
  setModified(BOX);
  WorldManager::getInstance().getSceneGraph().updatePlace(this, old_world_box);
}

bool Object::isActive() const { return is_active; }

int Object::setActive(bool active) {
  // The scene graph is asked while is_active still holds the old value, and a refusal returns
  // before the field or its flag changes. setVisible, setSolidness and setAltitude keep this order
  // too.
  if (WorldManager::getInstance().getSceneGraph().updateActive(this, active) != 0)
    return -1;
  is_active = active;
  setModified(ACTIVE);
  return 0;
}

bool Object::isVisible() const { return is_visible; }

int Object::setVisible(bool visible) {
  if (WorldManager::getInstance().getSceneGraph().updateVisible(this, visible) != 0)
    return -1;
  is_visible = visible;
  setModified(VISIBLE);
  return 0;
}

int Object::setSolidness(Solidness new_solidness) {
  // A cast can bring in a number outside the enum; past this test the value is 0 to 2 and fits the
  // one-byte field.
  if (new_solidness != HARD && new_solidness != SOFT && new_solidness != SPECTRAL) {
    LogManager::getInstance().writeLog(
        "Object::setSolidness(): Solidness %d not one of HARD, SOFT or SPECTRAL.",
        static_cast<int>(new_solidness));
    return -1;
  }
  if (WorldManager::getInstance().getSceneGraph().updateSolidness(this, new_solidness) != 0)
    return -1;
  solidness = static_cast<std::int8_t>(new_solidness);
  setModified(SOLIDNESS);
  return 0;
}

int Object::getAltitude() const { return altitude; }

int Object::setAltitude(int new_altitude) {
  if (new_altitude < MIN_ALTITUDE || new_altitude > MAX_ALTITUDE) {
    LogManager::getInstance().writeLog(
        "Object::setAltitude(): Altitude %d not in range [%d,%d].  Ignored.", new_altitude,
        MIN_ALTITUDE, MAX_ALTITUDE);
    return -1;
  }
  if (WorldManager::getInstance().getSceneGraph().updateAltitude(this, new_altitude) != 0)
    return -1;
  altitude = static_cast<std::int8_t>(new_altitude);
  setModified(ALTITUDE);
  return 0;
}

bool Object::getNoSoft() const { return no_soft; }

void Object::setNoSoft(bool new_no_soft) {
  no_soft = new_no_soft;
  setModified(NO_SOFT);
}

Sprite *Object::getSprite() const { return sprite; }

void Object::setSprite(Sprite *p_sprite) {
  // Stored before fitBoxToSprite, which reads the field and not the parameter. With null, the box
  // and the stored label stay as they were.
  sprite = p_sprite;
  sprite_index = 0;
  setModified(SPRITE);
  if (p_sprite == nullptr)
    return;
  // Centred whatever sprite_center says.
  fitBoxToSprite(true, 0);
  setSpriteName(p_sprite->getLabel());
}

// sprite must not be null: it is read untested. A 5 by 3 sprite, centred, puts the corner at (-2,
// -1); a shrink of 0 gives a 5 by 3 box, a shrink of 1 a 4 by 2 one.
void Object::fitBoxToSprite(bool centred, int shrink) {
  const int width = sprite->getWidth();
  const int height = sprite->getHeight();
  const Position corner = centred ? Position(clampToInt(-static_cast<long long>(width / 2)),
                                             clampToInt(-static_cast<long long>(height / 2)))
                                  : Position(0, 0);
  setBox(Box(corner, clampToInt(static_cast<long long>(width) - shrink),
             clampToInt(static_cast<long long>(height) - shrink)));
}

std::string Object::getSpriteName() const { return names ? names->sprite_name : std::string(); }

void Object::setSpriteName(std::string new_sprite_name) {
  // An equal name sets no flag, and an empty one on a plain object makes no ObjectNames.
  if (new_sprite_name == getSpriteName())
    return;
  namesMade().sprite_name = std::move(new_sprite_name);
  setModified(SPRITE);
}

bool Object::getSpriteCenter() const { return sprite_center; }

void Object::setSpriteCenter(bool new_sprite_center) {
  sprite_center = new_sprite_center;
  setModified(SPRITE);
  if (sprite != nullptr)
    fitBoxToSprite(new_sprite_center, 1);
}

char Object::getSpriteTransparency() const { return sprite_transparency; }

void Object::setSpriteTransparency(char new_sprite_transparency) {
  sprite_transparency = new_sprite_transparency;
  setModified(SPRITE);
}

int Object::getSpriteIndex() const { return sprite_index; }

void Object::setSpriteIndex(int new_sprite_index) {
  sprite_index = new_sprite_index;
  setModified(SPRITE);
}

int Object::getSpriteSlowdown() const { return sprite_slowdown; }

void Object::setSpriteSlowdown(int new_sprite_slowdown) {
  sprite_slowdown = new_sprite_slowdown;
  setModified(SPRITE);
}

int Object::getSpriteSlowdownCount() const { return sprite_slowdown_count; }

void Object::setSpriteSlowdownCount(int new_sprite_slowdown_count) {
  sprite_slowdown_count = new_sprite_slowdown_count;
  setModified(SPRITE);
}

float Object::getXVelocity() const { return x_velocity; }

void Object::setXVelocity(float new_x_velocity) {
  armVelocity(new_x_velocity, x_velocity, x_velocity_countdown);
  setModified(VELOCITY);
}

float Object::getYVelocity() const { return y_velocity; }

void Object::setYVelocity(float new_y_velocity) {
  armVelocity(new_y_velocity, y_velocity, y_velocity_countdown);
  setModified(VELOCITY);
}

int Object::getXVelocityStep() {
  const float before = x_velocity_countdown;
  const int step = velocityStep(x_velocity, x_velocity_countdown);
  // At velocity 1 the countdown goes from 1 to 0 and back to 1 within the call, so the flag is
  // left alone; at 0.5 it ends elsewhere and the flag is set.
  if (!(x_velocity_countdown == before))
    setModified(VELOCITY);
  return step;
}

int Object::getYVelocityStep() {
  const float before = y_velocity_countdown;
  const int step = velocityStep(y_velocity, y_velocity_countdown);
  if (!(y_velocity_countdown == before))
    setModified(VELOCITY);
  return step;
}

int Object::registerInterest(std::string event_type) {
  if (getEventCount() == MAX_OBJECT_EVENTS) {
    LogManager::getInstance().writeLog(
        "Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'",
        MAX_OBJECT_EVENTS, event_type.c_str());
    return -1;
  }
  // The manager goes first, so a type it refuses never joins the object's list. event_type is
  // still needed for this call and can be moved only afterwards.
  if (managerFor(event_type).registerInterest(this, event_type) != 0)
    return -1;
  namesMade().event_name.push_back(std::move(event_type));
  setModified(EVENTS);
  return 0;
}

int Object::unregisterInterest(std::string event_type) {
  const int count = getEventCount();
  int index = 0;
  // With no registrations count is 0, and the loop ends before names, which may be null, is read.
  // For a type listed twice the earliest entry is found.
  while (index < count && names->event_name[static_cast<std::size_t>(index)] != event_type)
    index++;
  if (index == count) {
    LogManager::getInstance().writeLog(
        "Object::unregisterInterest(): event '%s' not previously registered", event_type.c_str());
    return -1;
  }
  // A refusal leaves the entry in place, which is how unregisterAll notices it.
  if (managerFor(event_type).unregisterInterest(this, event_type) != 0)
    return -1;
  // The later entries move down one place, keeping their order.
  names->event_name.erase(names->event_name.begin() + index);
  setModified(EVENTS);
  return 0;
}

int Object::getEventCount() const {
  return names ? static_cast<int>(names->event_name.size()) : 0;
}

std::string Object::getEventName(int index) const {
  // The count is 0 while names is null, so this test also guards the dereference below.
  if (index < 0 || index >= getEventCount())
    return "";
  return names->event_name[static_cast<std::size_t>(index)];
}

} // namespace qf
