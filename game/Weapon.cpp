/*
 * Decides when a shot goes off and tells the weapon displays about it. The player calls coolDown
 * once per step and canFire for each shot; a shot restarts the countdown and, for a rifle or
 * shotgun, takes a round through addAmmo. View events go out under the weapon's name, so a display
 * must bear that name before an event can reach it. setAmmo changes the count without telling the
 * displays.
 */
#include "Weapon.h"

#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/EventView.h>
#include <quillfen/world/Geometry.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "GameTypes.h"

namespace {

// Renames every weapon display, inactive ones included; with set_value also
// sets the number it shows.
void updateWeaponDisplays(const std::string &name, bool set_value, int value) {
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) {
    if (li.currentObject()->getType() != WEAPON_VIEW_TYPE)
      continue;
    auto *p_display = dynamic_cast<qf::ViewObject *>(li.currentObject());
    if (p_display == nullptr)
      continue;
    p_display->setViewString(name);
    if (set_value)
      p_display->setValue(value);
  }
}

} // namespace

Weapon::Weapon()
    : fire_rate(REVOLVER_FIRE_RATE), fire_countdown(REVOLVER_FIRE_RATE), name(REVOLVER_NAME),
      ammo(0) {}

Weapon::Weapon(int fire_rate, int ammo, std::string name)
    : fire_rate(fire_rate), fire_countdown(fire_rate), name(std::move(name)), ammo(ammo) {}

std::string Weapon::getName() const { return name; }

int Weapon::getFireRate() const { return fire_rate; }

int Weapon::getFireCountdown() const { return fire_countdown; }

void Weapon::setFireCountdown(int new_fire_countdown) { fire_countdown = new_fire_countdown; }

void Weapon::coolDown() {
  if (fire_countdown > 0)
    fire_countdown--;
}

int Weapon::getAmmo() const { return ammo; }

void Weapon::setAmmo(int new_ammo) { ammo = new_ammo; }

bool Weapon::canFire() {
  if (name == REVOLVER_NAME) {
    if (fire_countdown >= 1)
      return false;
    fire_countdown = fire_rate;
    return true;
  }
  // Checked before the cooldown, so an empty weapon changes at once. The shot is refused all the
  // same, and the revolver then needs its full 14 steps.
  if (ammo < 1) {
    becomeRevolver();
    return false;
  }
  if (fire_countdown >= 1)
    return false;
  fire_countdown = fire_rate;
  addAmmo(-1);
  return true;
}

void Weapon::addAmmo(int rounds) {
  ammo = qf::addClamped(ammo, rounds);
  const qf::EventView event(name, rounds, true);
  qf::WorldManager::getInstance().onEvent(&event);
}

void Weapon::showOnDisplays() const {
  // Renaming comes first: the event below is sent under the new name, which displays still showing
  // the old one would not answer to.
  updateWeaponDisplays(name, false, 0);
  const qf::EventView event(name, ammo, false);
  qf::WorldManager::getInstance().onEvent(&event);
}

void Weapon::becomeRevolver() {
  name = REVOLVER_NAME;
  // Sets the number directly, so no view event is needed.
  updateWeaponDisplays(name, true, 0);
  fire_rate = REVOLVER_FIRE_RATE;
  fire_countdown = REVOLVER_FIRE_RATE;
}
