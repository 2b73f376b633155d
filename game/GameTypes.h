#ifndef WRAITHDRIFT_GAME_TYPES_H
#define WRAITHDRIFT_GAME_TYPES_H

// The names the game's objects go by, and the table of what the game's rules
// need to know about each type. Objects tell each other apart by their type
// strings, and the heads-up displays by their view strings, so every class
// spells them from here.

#include <string>

// Type strings of the game's world objects.
const char *const PLAYER_TYPE = "Player";
const char *const RETICLE_TYPE = "Reticle";
const char *const BULLET_TYPE = "Bullet";
const char *const GHOST_TYPE = "ghost";
const char *const HEALTH_PACK_TYPE = "HealthPack";
const char *const RIFLE_TYPE = "Rifle";
const char *const SHOTGUN_TYPE = "Shotgun";
const char *const AMMO_TYPE = "Ammo";
const char *const RUINS_TYPE = "Ruins";
const char *const PLANT_TYPE = "Plant";
const char *const GAME_START_TYPE = "GameStart";
const char *const GAME_OVER_TYPE = "GameOver";
const char *const WEAPON_VIEW_TYPE = "WeaponView";

// The type string of plain displays (the lives), which keep the engine's.
const char *const DISPLAY_TYPE = "ViewObject";

// Whether the end of a game clears objects of a type away, and in which of
// its two sweeps.
enum GameOverClearing {
  KEPT_AT_GAME_OVER,
  // First, with the ghosts, the displays and the scenery.
  CLEARED_FIRST,
  // Then the items still lying about.
  CLEARED_WITH_ITEMS,
};

// What a bullet does when it meets an object of a type.
enum BulletMeeting {
  // Both go: ghosts, and any type not in the table.
  BULLET_DESTROYS,
  // Nothing happens: the player is never hit by a bullet.
  BULLET_PASSES,
  // The bullet flies over it: items.
  BULLET_FLIES_OVER,
  // The bullet stops and goes; the object stays: ruins.
  BULLET_STOPS,
};

// What the game's rules need to know about one type of world object.
struct GameObjectType {
  const char *type;
  GameOverClearing at_game_over;
  BulletMeeting bullet;
};

// Every type the game makes. A new kind of object is one more line here.
const GameObjectType GAME_OBJECT_TYPES[] = {
    {PLAYER_TYPE, KEPT_AT_GAME_OVER, BULLET_PASSES},
    {RETICLE_TYPE, KEPT_AT_GAME_OVER, BULLET_DESTROYS},
    {BULLET_TYPE, KEPT_AT_GAME_OVER, BULLET_DESTROYS},
    {GHOST_TYPE, CLEARED_FIRST, BULLET_DESTROYS},
    {HEALTH_PACK_TYPE, CLEARED_WITH_ITEMS, BULLET_FLIES_OVER},
    {RIFLE_TYPE, CLEARED_WITH_ITEMS, BULLET_FLIES_OVER},
    {SHOTGUN_TYPE, CLEARED_WITH_ITEMS, BULLET_FLIES_OVER},
    {AMMO_TYPE, CLEARED_WITH_ITEMS, BULLET_FLIES_OVER},
    {RUINS_TYPE, CLEARED_FIRST, BULLET_STOPS},
    {PLANT_TYPE, CLEARED_FIRST, BULLET_DESTROYS},
    {GAME_START_TYPE, KEPT_AT_GAME_OVER, BULLET_DESTROYS},
    {GAME_OVER_TYPE, KEPT_AT_GAME_OVER, BULLET_DESTROYS},
    {WEAPON_VIEW_TYPE, CLEARED_FIRST, BULLET_DESTROYS},
    {DISPLAY_TYPE, CLEARED_FIRST, BULLET_DESTROYS},
};

// The table's entry for a type string; a type not in it is kept at game
// over and destroyed by bullets.
GameObjectType gameObjectType(const std::string &type);

// View strings (and view event tags) of the displays that are found by them.
const char *const LIVES_TAG = "LIVES";
const char *const POINTS_TAG = "Points";

// The side of the square world a game is played in, in cells.
const int WORLD_SIZE = 250;

#endif
