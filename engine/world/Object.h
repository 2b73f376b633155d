#ifndef QF_OBJECT_H
#define QF_OBJECT_H

// The base of everything that lives in the game world. Objects are created with
// new, insert themselves into the world when constructed and are owned by the
// world manager, which deletes them at the end of its update (those marked for
// deletion) and when it shuts down (all that remain).

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "quillfen/world/Box.h"
#include "quillfen/world/Position.h"

namespace qf {

class Event;
class Sprite;
struct ObjectNames;

// Hard and soft objects are solid: they collide. Spectral objects never do.
enum Solidness : int {
  HARD = 0,
  SOFT = 1,
  SPECTRAL = 2,
};

// Altitude is the drawing layer: lower altitudes are drawn first.
const int MIN_ALTITUDE = 0;
const int MAX_ALTITUDE = 4;

// The most event types one object can be registered for.
const int MAX_OBJECT_EVENTS = 100;

// The attribute groups whose changes are tracked for serialization.
enum ObjectAttribute : int {
  ID = 0,
  ACTIVE = 1,
  VISIBLE = 2,
  EVENTS = 3,
  BOX = 4,
  POSITION = 5,
  TYPE = 6,
  SPRITE = 7,
  ALTITUDE = 8,
  SOLIDNESS = 9,
  NO_SOFT = 10,
  VELOCITY = 11,
};

// How many ObjectAttribute values there are.
const int OBJECT_ATTRIBUTE_COUNT = 12;

// The largest number of cells one velocity step moves along one axis. A
// velocity or countdown large enough to ask for more is held to this.
const int MAX_VELOCITY_STEP = INT_MAX;

class Object {
public:
  // Takes the next id and inserts the object into the world.
  Object();

  // Unregisters every interest, last first, and leaves the world.
  virtual ~Object();

  // Handles an event; 1 if handled, 0 if not. The base handles nothing.
  virtual int eventHandler(const Event *p_event);

  // Draws the current sprite frame, then advances the animation.
  virtual void draw();

  // The object's state as one line of key:value items: every attribute group
  // with all, otherwise only the groups changed since the last call. Clears
  // the modified flags, so repeated calls give just the changes.
  virtual std::string serialize(bool all = false);

  // Applies each key present (with a value) in text through the setters, so
  // the world's lists and the managers' interest tables follow. Always 0.
  virtual int deserialize(std::string text);

  // Whether any attribute group changed since the flags were last cleared.
  virtual bool isModified() const;

  // Whether one attribute group changed since the flags were last cleared.
  virtual bool isModified(ObjectAttribute attribute) const;

  // Heads-up-display items answer true: the world draws them wherever they
  // are. The world asks once, at its first draw after the object joins the
  // visible objects of an altitude (when made, shown, woken or moved to
  // another altitude), so the answer must not change while it stays there.
  virtual bool isViewObject() const;

  // The object's unique number: 0 for the first object made, then counting
  // up; never reused.
  int getId() const;

  // The object's kind, which game code tells objects apart by; "Object"
  // unless set.
  std::string getType() const;
  void setType(std::string new_type);

  // The world cell the object stands on; (0, 0) at first.
  Position getPosition() const { return position; }
  // Stores the position; no collision test and no out event (moving with
  // those is the world manager's moveObject).
  void setPosition(Position new_position);

  // The collision and visibility box, relative to the position.
  Box getBox() const { return box; }
  void setBox(Box new_box);

  // Whether the object takes part in the world; true at first.
  bool isActive() const;
  // Inactive objects are not moved, drawn, collided or sent events. 0, or -1
  // (value kept) if the world's lists could not follow.
  int setActive(bool active = true);

  // Whether the object is drawn; true at first.
  bool isVisible() const;
  // Invisible objects are not drawn. 0, or -1 (value kept).
  int setVisible(bool visible = true);

  // Whether the object is hard, soft or spectral; HARD at first.
  Solidness getSolidness() const { return static_cast<Solidness>(solidness); }
  // True for HARD and SOFT: the object takes part in collisions.
  bool isSolid() const { return solidness == HARD || solidness == SOFT; }
  // 0, or -1 (value kept) for a value that is not a Solidness.
  int setSolidness(Solidness new_solidness);

  // The drawing layer, MIN_ALTITUDE to MAX_ALTITUDE; 2 at first.
  int getAltitude() const;
  // 0, or -1 (value kept) outside MIN_ALTITUDE .. MAX_ALTITUDE.
  int setAltitude(int new_altitude);

  // Whether the object refuses to move onto soft objects; false at first.
  bool getNoSoft() const;
  // When set, the object will not move onto soft objects.
  void setNoSoft(bool new_no_soft = true);

  // The sprite drawn, or null.
  Sprite *getSprite() const;
  // Draws p_sprite from its first frame; a sprite also sizes the box to it,
  // centred, and names it. p_sprite is not owned: it belongs to the resource
  // manager (or whoever built it) and must outlive its use here.
  void setSprite(Sprite *p_sprite);

  // The label of the current sprite; empty until a sprite is set.
  std::string getSpriteName() const;
  // Stores the label of the current sprite.
  void setSpriteName(std::string new_sprite_name);

  // Whether frames are drawn centred on the position; true at first.
  bool getSpriteCenter() const;
  // Whether frames are drawn centred on the position; re-fits the box to the
  // sprite, one cell smaller each way.
  void setSpriteCenter(bool new_sprite_center);

  // The frame character left undrawn, or 0 for none (at first).
  char getSpriteTransparency() const;
  // Frame cells holding this character are not drawn (0: none).
  void setSpriteTransparency(char new_sprite_transparency);

  // The frame drawn next, counted from 0.
  int getSpriteIndex() const;
  void setSpriteIndex(int new_sprite_index);

  // Frames advance every this many draws; 0 freezes the animation.
  int getSpriteSlowdown() const;
  void setSpriteSlowdown(int new_sprite_slowdown);

  // Draws counted since the last frame advance.
  int getSpriteSlowdownCount() const;
  void setSpriteSlowdownCount(int new_sprite_slowdown_count);

  // Cells per step along x, signed; fractions move whole cells now and then.
  float getXVelocity() const;
  void setXVelocity(float new_x_velocity);

  // Cells per step along y, signed (down is positive).
  float getYVelocity() const;
  void setYVelocity(float new_y_velocity);

  // The whole cells to move along x this step; advances the x countdown.
  int getXVelocityStep();

  // The whole cells to move along y this step; advances the y countdown.
  int getYVelocityStep();

  // Registers for event_type with the manager that delivers it: the input
  // manager for keyboard and mouse, the game manager for step, the world
  // manager for every other type. 0, or -1 if refused.
  int registerInterest(std::string event_type);

  // Undoes one registration for event_type; 0, or -1 if there was none.
  int unregisterInterest(std::string event_type);

  // How many registrations the object holds.
  int getEventCount() const;

  // The event type of registration index (0 is the earliest), or an empty
  // string outside 0 .. getEventCount() - 1.
  std::string getEventName(int index) const;

private:
  // Keep spatial_slot and visible_slot.
  friend class SolidIndex;
  friend class VisibleIndex;
  // The key:value text: serialize, deserialize and their table of keys.
  friend struct ObjectKeys;

  Object(const Object &) = delete;
  Object &operator=(const Object &) = delete;

  void setModified(ObjectAttribute attribute);
  // Undoes every registration, the last first.
  void unregisterAll();
  // The object's names, made if it has none yet.
  ObjectNames &namesMade();
  // The box the sprite gives: centred or from the position, extents less one.
  void fitBoxToSprite(bool centred, int shrink);

  // The fields are ordered so that a plain object packs tightly: a world
  // holds many of them.
  int id;
  Box box;
  Position position;
  // Where the scene graph's index of solid objects lists the object, or -1
  // while it is not among the solid objects.
  int spatial_slot;
  std::string type;
  // The registered event types and the sprite's label, made on first use:
  // most objects register for nothing.
  std::unique_ptr<ObjectNames> names;
  // Not owned: belongs to the resource manager or the object's builder.
  Sprite *sprite;
  int sprite_index;
  int sprite_slowdown;
  int sprite_slowdown_count;
  float x_velocity;
  float x_velocity_countdown;
  float y_velocity;
  float y_velocity_countdown;
  // The object's record in the scene graph's index of the visible objects
  // of its altitude, or -1 while it is in no visible list.
  int visible_slot;
  bool is_active : 1;
  bool is_visible : 1;
  bool sprite_center : 1;
  bool no_soft : 1;
  char sprite_transparency;
  // A Solidness and an altitude, each held in one byte.
  std::int8_t solidness;
  std::int8_t altitude;
  bool modified[OBJECT_ATTRIBUTE_COUNT];
};

} // namespace qf

#endif
