/*
 * Reduces the world to a few short strings, so that two runs can be compared and a difference
 * traced to its kind. digestWorld() walks the object list once, feeding separate hashes, then adds
 * the object count and the view as plain text. Fields go in without labels, so the order of
 * objects and of fields is part of the result: changing either makes existing recordings stop
 * matching.
 */
#include "quillfen/replay/internal/WorldDigest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "quillfen/hud/ViewObject.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/ObjectList.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

namespace {

// A 64-bit FNV-1a hash, fed field by field.
class Hash {
public:
  // Feeds the low byte first, whatever the machine's byte order: 258 goes in as 2, 1 and six
  // zeros. Callers cast ints to int64_t because a plain int would be ambiguous between the
  // integer, bool and float overloads.
  void add(std::int64_t value) {
    for (int i = 0; i < 8; i++)
      addByte(static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i)));
  }

  void add(bool value) { addByte(value ? 1 : 0); }

  // By its bits: a replay must give exactly the same float.
  void add(float value) {
    // Comparing bits is stricter than ==: 0.0f and -0.0f are equal as floats but hash differently.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    add(static_cast<std::int64_t>(bits));
  }

  // Its length first, so that neighbouring strings cannot trade characters.
  void add(const std::string &text) {
    // "ab" then "c" feeds the lengths 2 and 1, "a" then "bc" feeds 1 and 2, so the two pairs
    // differ although their letters run together alike.
    add(static_cast<std::int64_t>(text.size()));
    for (char c : text)
      addByte(static_cast<unsigned char>(c));
  }

  void add(Position position) {
    add(static_cast<std::int64_t>(position.getX()));
    add(static_cast<std::int64_t>(position.getY()));
  }

  void add(const Box &box) {
    add(box.getCorner());
    add(static_cast<std::int64_t>(box.getHorizontal()));
    add(static_cast<std::int64_t>(box.getVertical()));
  }

  std::string text() const {
    // Sixteen digits and the terminating zero. Padding keeps the length fixed: 255 becomes
    // 00000000000000ff.
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(value));
    return hex;
  }

private:
  void addByte(unsigned char byte) {
    // FNV-1a mixes the byte in before multiplying; the other order would be a different hash. The
    // product wraps at 64 bits, which is well defined for unsigned values.
    value ^= byte;
    value *= 1099511628211ull;
  }

  std::uint64_t value = 14695981039346656037ull;
};

// Kept readable rather than hashed: a corner at 0,0 with 80 by 24 cells gives "0,0,80,24".
std::string boxText(const Box &box) {
  return std::to_string(box.getCorner().getX()) + "," + std::to_string(box.getCorner().getY()) +
         "," + std::to_string(box.getHorizontal()) + "," + std::to_string(box.getVertical());
}

void addDisplay(Hash &hash, const Object &object) {
  const auto *p_view_object = dynamic_cast<const ViewObject *>(&object);
  // An object that calls itself a view object but is not derived from ViewObject adds nothing.
  if (p_view_object == nullptr)
    return;
  hash.add(p_view_object->getViewString());
  hash.add(static_cast<std::int64_t>(p_view_object->getValue()));
  hash.add(static_cast<std::int64_t>(p_view_object->getColor()));
  hash.add(p_view_object->getBorder());
  hash.add(static_cast<std::int64_t>(p_view_object->getLocation()));
}

} // namespace

Digest digestWorld() {
  // One hash for each kind of state, so an object that only moved changes the positions and leaves
  // the types as they were.
  Hash types;
  Hash positions;
  Hash velocities;
  Hash sprites;
  Hash displays;
  const ObjectList all = WorldManager::getInstance().getAllObjects(true);
  ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) {
    const Object &object = *li.currentObject();
    types.add(object.getType());
    types.add(object.isActive());
    types.add(object.isVisible());
    types.add(static_cast<std::int64_t>(object.getSolidness()));
    types.add(static_cast<std::int64_t>(object.getAltitude()));
    types.add(object.getNoSoft());
    positions.add(object.getPosition());
    positions.add(object.getBox());
    velocities.add(object.getXVelocity());
    velocities.add(object.getYVelocity());
    sprites.add(object.getSpriteName());
    sprites.add(static_cast<std::int64_t>(object.getSpriteIndex()));
    sprites.add(static_cast<std::int64_t>(object.getSpriteSlowdown()));
    sprites.add(static_cast<std::int64_t>(object.getSpriteSlowdownCount()));
    if (object.isViewObject())
      addDisplay(displays, object);
  }
  Digest digest;
  // An empty world gives "0" here, and its hashes keep their starting value.
  digest.parts[DIGEST_OBJECTS] = std::to_string(all.getCount());
  digest.parts[DIGEST_VIEW] = boxText(WorldManager::getInstance().getView());
  digest.parts[DIGEST_TYPES] = types.text();
  digest.parts[DIGEST_POSITIONS] = positions.text();
  digest.parts[DIGEST_VELOCITIES] = velocities.text();
  digest.parts[DIGEST_SPRITES] = sprites.text();
  digest.parts[DIGEST_DISPLAYS] = displays.text();
  return digest;
}

} // namespace qf
