#ifndef WRAITHDRIFT_WEAPON_H
#define WRAITHDRIFT_WEAPON_H

// The weapon the player carries: the revolver, which never runs dry, or a
// rifle or shotgun, which use ammunition. Its name is its identity: every
// rule about what a weapon does looks at the name.

#include <string>

// The three weapons' names, also shown on the weapon display.
const char *const REVOLVER_NAME = "Space Revolver";
const char *const RIFLE_NAME = "Space Rifle";
const char *const SHOTGUN_NAME = "Space Shotgun";

// Steps between two shots of each weapon.
const int REVOLVER_FIRE_RATE = 14;
const int RIFLE_FIRE_RATE = 5;
const int SHOTGUN_FIRE_RATE = 17;

// Ammunition a picked-up weapon or ammunition box adds to what is carried.
const int RIFLE_AMMO = 40;
const int SHOTGUN_AMMO = 30;
const int AMMO_BOX = 10;

class Weapon {
public:
  // The revolver, which cannot fire until its first cooldown has passed.
  Weapon();

  // A weapon that fires every fire_rate steps, once fire_rate steps have
  // passed, with ammo rounds.
  Weapon(int fire_rate, int ammo, std::string name);

  std::string getName() const;

  int getFireRate() const;

  // Steps left before the next shot may be fired.
  int getFireCountdown() const;
  void setFireCountdown(int new_fire_countdown);

  // Lowers the cooldown by one step, never below 0; the player calls it once
  // per step whether or not it fires.
  void coolDown();

  // Rounds carried. The revolver keeps picked-up ammunition without using it.
  int getAmmo() const;
  void setAmmo(int new_ammo);

  // Whether a shot is fired now. A shot restarts the cooldown and uses one
  // round (the revolver uses none), and the weapon display is told. A rifle
  // or shotgun found empty turns back into the revolver and fires nothing.
  bool canFire();

  // Adds rounds to the ammunition (a negative count uses them) and tells the
  // weapon display through a view event under the weapon's name.
  void addAmmo(int rounds);

  // Shows this weapon on every weapon display: its name, and its ammunition
  // through a view event under that name. Used when a weapon is taken.
  void showOnDisplays() const;

private:
  // Turns an empty rifle or shotgun into the revolver, displays included.
  void becomeRevolver();

  int fire_rate;
  int fire_countdown;
  std::string name;
  int ammo;
};

#endif
