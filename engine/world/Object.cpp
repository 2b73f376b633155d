#include "quillfen/world/Object.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/graphics/InputManager.h"
#include "quillfen/resources/ResourceManager.h"
#include "quillfen/resources/Sprite.h"
#include "quillfen/serialization/KeyValueText.h"
#include "quillfen/serialization/Match.h"
#include "quillfen/world/Event.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/WorldManager.h"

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

// The whole cells one axis moves this step at velocity, advancing its
// countdown. The countdown stays in (0, 1] between steps, so the average move
// is exactly the velocity. A step too large for an int is held to
// MAX_VELOCITY_STEP, and a countdown that is no longer a number is re-armed.
int velocityStep(float velocity, float &countdown) {
  if (velocity == 0)
    return 0;
  countdown -= std::fabs(velocity);
  if (countdown > 0)
    return 0;
  const double left = static_cast<double>(countdown);
  const double cells = std::floor(1.0 - left);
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
  if (new_velocity == 0)
    countdown = 0;
  else if (countdown == 0)
    countdown = 1;
}

// The key of the interest at index in the key:value text.
std::string eventNameKey(int index) { return "event_name[" + toString(index) + "]"; }

// The index of an interest key below count ("event_name[7]" gives 7), or -1
// for any other key. Keys are written in plain decimal: no sign, no leading
// zero.
int eventNameIndex(const std::string &key, int count) {
  static const std::string prefix = "event_name[";
  if (key.size() < prefix.size() + 2 || key.compare(0, prefix.size(), prefix) != 0 ||
      key.back() != ']')
    return -1;
  const std::size_t digits_start = prefix.size();
  const std::size_t digits_end = key.size() - 1;
  if (key[digits_start] == '0' && digits_end - digits_start > 1)
    return -1;
  long long index = 0;
  for (std::size_t i = digits_start; i < digits_end; i++) {
    if (key[i] < '0' || key[i] > '9')
      return -1;
    index = index * 10 + (key[i] - '0');
    if (index >= count)
      return -1;
  }
  return static_cast<int>(index);
}

// The interest names of the last parsed text with an index below count, in
// index order, found in one pass over its items. As with a lookup by key, the
// first item of an index wins, even when its name is empty.
std::vector<std::pair<int, std::string>> eventNames(int count) {
  std::vector<std::pair<int, std::string>> names;
  forEachMatchEntry([&names, count](const std::string &key, const std::string &name) {
    const int index = eventNameIndex(key, count);
    if (index >= 0)
      names.emplace_back(index, name);
  });
  std::stable_sort(names.begin(), names.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const auto &a, const auto &b) { return a.first == b.first; }),
              names.end());
  return names;
}

// The transparency character as written: none as the digit 0, the digit 0
// itself twice (the first character is what is read), any other character as
// free text.
void appendTransparencyItem(std::string &text, char transparency) {
  if (transparency == '\0')
    appendItem(text, "sprite_transparency", "0");
  else if (transparency == '0')
    appendItem(text, "sprite_transparency", "00");
  else
    appendTextItem(text, "sprite_transparency", std::string(1, transparency));
}

} // namespace

Object::Object()
    : id(next_id++), is_active(true), is_visible(true), event_count(0),
      box(Position(0, 0), 1, 1), type("Object"), sprite(nullptr), sprite_center(true),
      sprite_transparency(0), sprite_index(0), sprite_slowdown(1), sprite_slowdown_count(0),
      altitude(2), solidness(HARD), no_soft(false), x_velocity(0), x_velocity_countdown(0),
      y_velocity(0), y_velocity_countdown(0), spatial_slot(-1) {
  for (bool &flag : modified)
    flag = true;
  WorldManager::getInstance().insertObject(this);
}

Object::~Object() {
  unregisterAll();
  WorldManager::getInstance().removeObject(this);
}

void Object::unregisterAll() {
  // From the last registration back, so no entry moves.
  while (event_count > 0) {
    const int before = event_count;
    unregisterInterest(std::string(event_name.back()));
    if (event_count == before) { // the manager no longer lists us: forget it
      event_count--;
      event_name.pop_back();
      setModified(EVENTS);
    }
  }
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
  position = new_position;
  setModified(POSITION);
  WorldManager::getInstance().getSceneGraph().updatePlace(this);
}

void Object::setBox(Box new_box) {
  box = new_box;
  setModified(BOX);
  WorldManager::getInstance().getSceneGraph().updatePlace(this);
}

bool Object::isActive() const { return is_active; }

int Object::setActive(bool active) {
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
  if (new_solidness != HARD && new_solidness != SOFT && new_solidness != SPECTRAL) {
    LogManager::getInstance().writeLog(
        "Object::setSolidness(): Solidness %d not one of HARD, SOFT or SPECTRAL.",
        static_cast<int>(new_solidness));
    return -1;
  }
  if (WorldManager::getInstance().getSceneGraph().updateSolidness(this, new_solidness) != 0)
    return -1;
  solidness = new_solidness;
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
  altitude = new_altitude;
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
  sprite = p_sprite;
  sprite_index = 0;
  setModified(SPRITE);
  if (p_sprite == nullptr)
    return;
  // Centred whatever sprite_center says.
  fitBoxToSprite(true, 0);
  setSpriteName(p_sprite->getLabel());
}

void Object::fitBoxToSprite(bool centred, int shrink) {
  const int width = sprite->getWidth();
  const int height = sprite->getHeight();
  const Position corner = centred ? Position(clampToInt(-static_cast<long long>(width / 2)),
                                             clampToInt(-static_cast<long long>(height / 2)))
                                  : Position(0, 0);
  setBox(Box(corner, clampToInt(static_cast<long long>(width) - shrink),
             clampToInt(static_cast<long long>(height) - shrink)));
}

std::string Object::getSpriteName() const { return sprite_name; }

void Object::setSpriteName(std::string new_sprite_name) {
  if (new_sprite_name == sprite_name)
    return;
  sprite_name = std::move(new_sprite_name);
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
  if (event_count == MAX_OBJECT_EVENTS) {
    LogManager::getInstance().writeLog(
        "Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'",
        MAX_OBJECT_EVENTS, event_type.c_str());
    return -1;
  }
  if (managerFor(event_type).registerInterest(this, event_type) != 0)
    return -1;
  event_name.push_back(std::move(event_type));
  event_count++;
  setModified(EVENTS);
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
  // The later entries move down one place, keeping their order.
  event_name.erase(event_name.begin() + index);
  event_count--;
  setModified(EVENTS);
  return 0;
}

int Object::getEventCount() const { return event_count; }

std::string Object::getEventName(int index) const {
  if (index < 0 || index >= event_count)
    return "";
  return event_name[static_cast<std::size_t>(index)];
}

std::string Object::serialize(bool all) {
  std::string text;
  const auto wanted = [this, all](ObjectAttribute attribute) { return all || modified[attribute]; };
  if (wanted(ID))
    appendItem(text, "id", toString(id));
  if (wanted(ACTIVE))
    appendItem(text, "is_active", boolToString(is_active));
  if (wanted(VISIBLE))
    appendItem(text, "is_visible", boolToString(is_visible));
  if (wanted(EVENTS)) {
    appendItem(text, "event_count", toString(event_count));
    for (int i = 0; i < event_count; i++)
      appendTextItem(text, eventNameKey(i), event_name[i]);
  }
  if (wanted(BOX)) {
    appendItem(text, "box-corner-x", toString(box.getCorner().getX()));
    appendItem(text, "box-corner-y", toString(box.getCorner().getY()));
    appendItem(text, "box-horizontal", toString(box.getHorizontal()));
    appendItem(text, "box-vertical", toString(box.getVertical()));
  }
  if (wanted(POSITION)) {
    appendItem(text, "pos-x", toString(position.getX()));
    appendItem(text, "pos-y", toString(position.getY()));
  }
  if (wanted(TYPE))
    appendTextItem(text, "type", type);
  if (wanted(SPRITE)) {
    appendTextItem(text, "sprite_name", sprite_name);
    appendItem(text, "sprite_center", boolToString(sprite_center));
    appendTransparencyItem(text, sprite_transparency);
    appendItem(text, "sprite_index", toString(sprite_index));
    appendItem(text, "sprite_slowdown", toString(sprite_slowdown));
    appendItem(text, "sprite_slowdown_count", toString(sprite_slowdown_count));
  }
  if (wanted(ALTITUDE))
    appendItem(text, "altitude", toString(altitude));
  if (wanted(SOLIDNESS))
    appendItem(text, "solidness", toString(static_cast<int>(solidness)));
  if (wanted(NO_SOFT))
    appendItem(text, "no_soft", boolToString(no_soft));
  if (wanted(VELOCITY)) {
    appendItem(text, "x_velocity", toString(x_velocity));
    appendItem(text, "x_velocity_countdown", toString(x_velocity_countdown));
    appendItem(text, "y_velocity", toString(y_velocity));
    appendItem(text, "y_velocity_countdown", toString(y_velocity_countdown));
  }
  for (bool &flag : modified)
    flag = false;
  return text;
}

int Object::deserialize(std::string text) {
  // An empty text would look the keys up in whatever was parsed last.
  if (text.empty())
    return 0;
  LogManager &log = LogManager::getInstance();
  match(text, "");

  std::string value = match("", "id");
  if (!value.empty()) {
    id = readInt(value);
    setModified(ID);
    log.writeLog(10, "Object::deserialize(): id is %d", id);
  }
  value = match("", "is_active");
  if (!value.empty()) {
    log.writeLog(10, "Object::deserialize(): is_active is %s", value.c_str());
    setActive(readBool(value));
  }
  value = match("", "is_visible");
  if (!value.empty()) {
    log.writeLog(10, "Object::deserialize(): is_visible is %s", value.c_str());
    setVisible(readBool(value));
  }
  readEvents();
  readSprite();
  const bool box_carried = readBoxAndPosition();
  const Box carried_box = box;
  value = matchText("", "type");
  if (!value.empty()) {
    log.writeLog(10, "Object::deserialize(): type is %s", escapeText(value).c_str());
    setType(value);
  }
  value = match("", "sprite_center");
  if (!value.empty()) {
    log.writeLog(10, "Object::deserialize(): sprite_center is %s", value.c_str());
    setSpriteCenter(readBool(value));
    // The centre flag fits the box to the sprite again; a box the text
    // carries stands, so what was written is what comes back.
    if (box_carried)
      setBox(carried_box);
  }
  value = matchText("", "sprite_transparency");
  if (!value.empty()) {
    log.writeLog(10, "Object::deserialize(): sprite_transparency is '%c'", value[0]);
    // "0" is how no transparency character is written.
    setSpriteTransparency(value == "0" ? '\0' : value[0]);
  }
  value = match("", "sprite_index");
  if (!value.empty()) {
    const int index = readInt(value);
    log.writeLog(10, "Object::deserialize(): sprite_index is %d", index);
    setSpriteIndex(index);
  }
  value = match("", "sprite_slowdown");
  if (!value.empty()) {
    const int slowdown = readInt(value);
    log.writeLog(10, "Object::deserialize(): sprite_slowdown is %d", slowdown);
    setSpriteSlowdown(slowdown);
  }
  value = match("", "sprite_slowdown_count");
  if (!value.empty()) {
    const int slowdown_count = readInt(value);
    log.writeLog(10, "Object::deserialize(): sprite_slowdown_count is %d", slowdown_count);
    setSpriteSlowdownCount(slowdown_count);
  }
  value = match("", "altitude");
  if (!value.empty()) {
    const int new_altitude = readInt(value);
    log.writeLog(10, "Object::deserialize(): altitude is %d", new_altitude);
    setAltitude(new_altitude);
  }
  value = match("", "solidness");
  if (!value.empty()) {
    const int new_solidness = readInt(value);
    log.writeLog(10, "Object::deserialize(): solidness is %d", new_solidness);
    setSolidness(static_cast<Solidness>(new_solidness));
  }
  value = match("", "no_soft");
  if (!value.empty()) {
    log.writeLog(10, "Object::deserialize(): no_soft is %s", value.c_str());
    setNoSoft(readBool(value));
  }
  readVelocity(false);
  readVelocity(true);
  return 0;
}

void Object::readEvents() {
  LogManager &log = LogManager::getInstance();
  const std::string value = match("", "event_count");
  if (value.empty())
    return;
  unregisterAll();
  const int count = readInt(value);
  log.writeLog(10, "Object::deserialize(): event_count is %d", count);
  // Only the names the text holds are read, however large the count, and
  // those past what an object holds are counted, not registered one by one.
  int held = 0; // unregisterAll left none
  int refused = 0;
  for (const auto &[index, name] : eventNames(count)) {
    if (name.empty())
      continue;
    if (held == MAX_OBJECT_EVENTS) {
      refused++;
      continue;
    }
    log.writeLog(10, "Object::deserialize(): event_name[%d] is '%s'", index,
                 escapeText(name).c_str());
    if (registerInterest(name) == 0)
      held++;
  }
  if (refused > 0)
    log.writeLog("Object::deserialize(): maximum (%d) reached, %d more event names refused",
                 MAX_OBJECT_EVENTS, refused);
}

void Object::readSprite() {
  LogManager &log = LogManager::getInstance();
  const std::string label = matchText("", "sprite_name");
  if (label.empty())
    return;
  log.writeLog(10, "Object::deserialize(): sprite_name is '%s'", escapeText(label).c_str());
  Sprite *p_sprite = ResourceManager::getInstance().getSprite(label);
  if (p_sprite == nullptr)
    log.writeLog("Object::Match(): Object %d (%s), Sprite '%s' not found", id,
                 escapeText(type).c_str(), escapeText(label).c_str());
  else
    setSprite(p_sprite);
  setSpriteName(label);
}

bool Object::readBoxAndPosition() {
  LogManager &log = LogManager::getInstance();
  // Each coordinate is read (and logged) if present; a missing one leaves the
  // whole box, or position, as it was.
  const auto readNumber = [](const char *key, int &number) {
    const std::string value = match("", key);
    if (value.empty())
      return false;
    number = readInt(value);
    return true;
  };
  int corner_x = 0;
  int corner_y = 0;
  int horizontal = 0;
  int vertical = 0;
  bool complete = true;
  if (readNumber("box-corner-x", corner_x))
    log.writeLog(10, "Object::deserialize(): box-corner-x is %d", corner_x);
  else
    complete = false;
  if (readNumber("box-corner-y", corner_y))
    log.writeLog(10, "Object::deserialize(): box-corner-y is %d", corner_y);
  else
    complete = false;
  if (readNumber("box-horizontal", horizontal))
    log.writeLog(10, "Object::deserialize(): box-horizontal is %d", horizontal);
  else
    complete = false;
  if (readNumber("box-vertical", vertical))
    log.writeLog(10, "Object::deserialize(): box-vertical is %d", vertical);
  else
    complete = false;
  const bool box_complete = complete;
  if (box_complete)
    setBox(Box(Position(corner_x, corner_y), horizontal, vertical));
  else
    log.writeLog(10, "Object::deserialize(): box not complete, so ignoring.");

  int x = 0;
  int y = 0;
  complete = true;
  if (readNumber("pos-x", x))
    log.writeLog(10, "Object::deserialize(): pos-x is %d", x);
  else
    complete = false;
  if (readNumber("pos-y", y))
    log.writeLog(10, "Object::deserialize(): pos-y is %d", y);
  else
    complete = false;
  if (complete)
    setPosition(Position(x, y));
  else
    log.writeLog(10, "Object::deserialize(): position not complete, so ignoring.");
  return box_complete;
}

void Object::readVelocity(bool along_y) {
  LogManager &log = LogManager::getInstance();
  const char *const velocity_key = along_y ? "y_velocity" : "x_velocity";
  std::string value = match("", velocity_key);
  if (!value.empty()) {
    float velocity = 0;
    if (!readFloat(value, velocity)) {
      log.writeLog("Object::deserialize(): %s '%s' is not a finite number, so ignoring.",
                   velocity_key, escapeText(value).c_str());
    } else if (along_y) {
      log.writeLog(10, "Object::deserialize(): y_velocity is %.2f", static_cast<double>(velocity));
      setYVelocity(velocity);
    } else {
      log.writeLog(10, "Object::deserialize(): x_velocity is %.2f", static_cast<double>(velocity));
      setXVelocity(velocity);
    }
  }
  // The countdown is read as the number it was written as, fraction and all,
  // and stored without a flag.
  const char *const countdown_key = along_y ? "y_velocity_countdown" : "x_velocity_countdown";
  value = match("", countdown_key);
  if (value.empty())
    return;
  float countdown = 0;
  if (!readFloat(value, countdown)) {
    log.writeLog("Object::deserialize(): %s '%s' is not a finite number, so ignoring.",
                 countdown_key, value.c_str());
    return;
  }
  log.writeLog(10, "Object::deserialize(): %s is %g", countdown_key,
               static_cast<double>(countdown));
  (along_y ? y_velocity_countdown : x_velocity_countdown) = countdown;
}

} // namespace qf
