// An object's key:value text: serialize and deserialize, driven by one table
// of the object's keys.

#include <algorithm>
#include <utility>
#include <vector>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/resources/ResourceManager.h"
#include "quillfen/serialization/internal/KeyTable.h"
#include "quillfen/serialization/KeyValueText.h"
#include "quillfen/serialization/Match.h"
#include "quillfen/serialization/internal/MatchEntries.h"
#include "quillfen/world/Object.h"

namespace qf {

namespace {

// What the object's entries pass on while one text is read: the box the text
// carries, which stands after sprite_center has fitted the box to the sprite.
struct ObjectReading : KeyReading {
  bool box_carried = false;
  Box carried_box;
};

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

// The float under key of the last parsed text; false when the text has none
// or it is not a finite float, which is logged with the value escaped.
bool readLoggedFloat(const char *key, float &number) {
  const std::string value = match("", key);
  if (value.empty())
    return false;
  if (!readFloat(value, number)) {
    LogManager::getInstance().writeLog(
        "Object::deserialize(): %s '%s' is not a finite number, so ignoring.", key,
        escapeText(value).c_str());
    return false;
  }
  return true;
}

} // namespace

// The object's keys and their special rules. Entries are written in table
// order and read in the same order, except that sprite_name is read with the
// entries before the box (those marked to be read first): setting a sprite
// fits the box to it, and the box the text carries must stand after that.
struct ObjectKeys {
  static void readId(Object &object, const char *key, ObjectReading &) {
    if (!readLoggedInt("Object", key, object.id))
      return;
    object.setModified(ID);
  }

  // The count, then each registered event type as free text.
  static void writeEvents(const Object &object, const char *key, std::string &text) {
    const int count = object.getEventCount();
    appendItem(text, key, toString(count));
    for (int i = 0; i < count; i++)
      appendTextItem(text, eventNameKey(i), object.getEventName(i));
  }

  // A count present replaces every interest with the names the text holds.
  // Only those names are read, however large the count, and those past what
  // an object holds are counted, not registered one by one.
  static void readEvents(Object &object, const char *key, ObjectReading &) {
    LogManager &log = LogManager::getInstance();
    const std::string value = match("", key);
    if (value.empty())
      return;
    object.unregisterAll();
    const int count = readInt(value);
    log.writeLog(10, "Object::deserialize(): event_count is %d", count);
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
      if (object.registerInterest(name) == 0)
        held++;
    }
    if (refused > 0)
      log.writeLog("Object::deserialize(): maximum (%d) reached, %d more event names refused",
                   MAX_OBJECT_EVENTS, refused);
  }

  // Four keys, in this order: the corner's x and y, the horizontal and the
  // vertical extent. The box changes only when all four are present.
  static constexpr const char *BOX_KEYS[4] = {"box-corner-x", "box-corner-y", "box-horizontal",
                                              "box-vertical"};

  static void writeBox(const Object &object, const char *, std::string &text) {
    const int values[4] = {object.box.getCorner().getX(), object.box.getCorner().getY(),
                           object.box.getHorizontal(), object.box.getVertical()};
    for (int i = 0; i < 4; i++)
      appendItem(text, BOX_KEYS[i], toString(values[i]));
  }

  static void readBox(Object &object, const char *, ObjectReading &reading) {
    // Each key is read (and logged) if present, even when another is missing.
    int values[4] = {0, 0, 0, 0};
    bool complete = true;
    for (int i = 0; i < 4; i++)
      complete = readLoggedInt("Object", BOX_KEYS[i], values[i]) && complete;
    if (!complete) {
      LogManager::getInstance().writeLog(10, "Object::deserialize(): box not complete, so ignoring.");
      return;
    }
    object.setBox(Box(Position(values[0], values[1]), values[2], values[3]));
    reading.box_carried = true;
    reading.carried_box = object.box;
  }

  // Two keys; the position changes only when both are present.
  static void writePosition(const Object &object, const char *, std::string &text) {
    appendItem(text, "pos-x", toString(object.position.getX()));
    appendItem(text, "pos-y", toString(object.position.getY()));
  }

  static void readPosition(Object &object, const char *, ObjectReading &) {
    int x = 0;
    int y = 0;
    bool complete = readLoggedInt("Object", "pos-x", x);
    complete = readLoggedInt("Object", "pos-y", y) && complete;
    if (!complete) {
      LogManager::getInstance().writeLog(
          10, "Object::deserialize(): position not complete, so ignoring.");
      return;
    }
    object.setPosition(Position(x, y));
  }

  // The sprite is looked up by its label; the label is kept even when no
  // sprite has it.
  static void readSprite(Object &object, const char *key, ObjectReading &) {
    LogManager &log = LogManager::getInstance();
    const std::string label = matchText("", key);
    if (label.empty())
      return;
    log.writeLog(10, "Object::deserialize(): sprite_name is '%s'", escapeText(label).c_str());
    Sprite *p_sprite = ResourceManager::getInstance().getSprite(label);
    if (p_sprite == nullptr)
      log.writeLog("Object::Match(): Object %d (%s), Sprite '%s' not found", object.id,
                   escapeText(object.type).c_str(), escapeText(label).c_str());
    else
      object.setSprite(p_sprite);
    object.setSpriteName(label);
  }

  static void readSpriteCenter(Object &object, const char *key, ObjectReading &reading) {
    bool centred = false;
    if (!readLoggedTruth("Object", key, centred))
      return;
    object.setSpriteCenter(centred);
    // The centre flag fits the box to the sprite again; a box the text
    // carries stands, so what was written is what comes back.
    if (reading.box_carried)
      object.setBox(reading.carried_box);
  }

  // No transparency is written as the digit 0, the digit 0 itself twice (the
  // first character is what is read), any other character as free text.
  static void writeTransparency(const Object &object, const char *key, std::string &text) {
    const char transparency = object.sprite_transparency;
    if (transparency == '\0')
      appendItem(text, key, "0");
    else if (transparency == '0')
      appendItem(text, key, "00");
    else
      appendTextItem(text, key, std::string(1, transparency));
  }

  static void readTransparency(Object &object, const char *key, ObjectReading &) {
    const std::string value = matchText("", key);
    if (value.empty())
      return;
    LogManager::getInstance().writeLog(10, "Object::deserialize(): sprite_transparency is '%s'",
                                       escapeText(value.substr(0, 1)).c_str());
    object.setSpriteTransparency(value == "0" ? '\0' : value[0]);
  }

  template <void (Object::*set)(float)>
  static void readVelocity(Object &object, const char *key, ObjectReading &) {
    float velocity = 0;
    if (!readLoggedFloat(key, velocity))
      return;
    LogManager::getInstance().writeLog(10, "Object::deserialize(): %s is %.2f", key,
                                       static_cast<double>(velocity));
    (object.*set)(velocity);
  }

  // The countdown is read as the number it was written as, fraction and all,
  // and stored without a flag.
  template <float Object::*countdown>
  static void readCountdown(Object &object, const char *key, ObjectReading &) {
    float number = 0;
    if (!readLoggedFloat(key, number))
      return;
    LogManager::getInstance().writeLog(10, "Object::deserialize(): %s is %g", key,
                                       static_cast<double>(number));
    object.*countdown = number;
  }

  using Entry = KeyEntry<Object, ObjectReading>;

  // In the order the text is written.
  static constexpr Entry TABLE[] = {
      {ID, "id", writeNumber<&Object::id>, readId, true},
      {ACTIVE, "is_active", writeTruth<&Object::isActive>, readTruth<&Object::setActive>, true},
      {VISIBLE, "is_visible", writeTruth<&Object::isVisible>, readTruth<&Object::setVisible>,
       true},
      {EVENTS, "event_count", writeEvents, readEvents, true},
      {BOX, "box", writeBox, readBox},
      {POSITION, "pos", writePosition, readPosition},
      {TYPE, "type", writeFreeText<&Object::type>, readFreeText<&Object::setType>},
      {SPRITE, "sprite_name", writeFreeText<&Object::getSpriteName>, readSprite, true},
      {SPRITE, "sprite_center", writeTruth<&Object::getSpriteCenter>, readSpriteCenter},
      {SPRITE, "sprite_transparency", writeTransparency, readTransparency},
      {SPRITE, "sprite_index", writeNumber<&Object::sprite_index>,
       readNumber<&Object::setSpriteIndex>},
      {SPRITE, "sprite_slowdown", writeNumber<&Object::sprite_slowdown>,
       readNumber<&Object::setSpriteSlowdown>},
      {SPRITE, "sprite_slowdown_count", writeNumber<&Object::sprite_slowdown_count>,
       readNumber<&Object::setSpriteSlowdownCount>},
      {ALTITUDE, "altitude", writeNumber<&Object::getAltitude>, readNumber<&Object::setAltitude>},
      {SOLIDNESS, "solidness", writeNumber<&Object::getSolidness>,
       readNumber<&Object::setSolidness>},
      {NO_SOFT, "no_soft", writeTruth<&Object::getNoSoft>, readTruth<&Object::setNoSoft>},
      {VELOCITY, "x_velocity", writeNumber<&Object::x_velocity>,
       readVelocity<&Object::setXVelocity>},
      {VELOCITY, "x_velocity_countdown", writeNumber<&Object::x_velocity_countdown>,
       readCountdown<&Object::x_velocity_countdown>},
      {VELOCITY, "y_velocity", writeNumber<&Object::y_velocity>,
       readVelocity<&Object::setYVelocity>},
      {VELOCITY, "y_velocity_countdown", writeNumber<&Object::y_velocity_countdown>,
       readCountdown<&Object::y_velocity_countdown>},
  };
};

std::string Object::serialize(bool all) {
  std::string text;
  writeKeys(ObjectKeys::TABLE, *this, modified, all, text);
  return text;
}

int Object::deserialize(std::string text) {
  // An empty text would look the keys up in whatever was parsed last.
  if (text.empty())
    return 0;
  match(text, "");
  ObjectReading reading;
  reading.reader = "Object";
  readKeys(ObjectKeys::TABLE, *this, reading);
  return 0;
}

} // namespace qf
