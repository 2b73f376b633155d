#ifndef WRAITHDRIFT_GAME_TYPES_H
#define WRAITHDRIFT_GAME_TYPES_H

// The names the game's objects go by. Objects tell each other apart by their
// type strings, and the heads-up displays by their view strings, so every
// class spells them from here.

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

// View strings (and view event tags) of the displays that are found by them.
const char *const LIVES_TAG = "LIVES";
const char *const POINTS_TAG = "Points";

// The side of the square world a game is played in, in cells.
const int WORLD_SIZE = 250;

#endif
