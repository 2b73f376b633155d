#ifndef WRAITHDRIFT_PLAYER_H
#define WRAITHDRIFT_PLAYER_H

// The character the user steers: walks with W, A, S and D inside the play
// area, turns to face the mouse pointer, fires its weapon at the pointer
// while the left button is held, picks up the items it walks over and loses
// a life to every ghost that touches it. Q gives up; so does losing the last
// life: the player leaves the world, and the game ends.

#include <memory>
#include <string>

#include <quillfen/world/Object.h>
#include <quillfen/world/Position.h>

namespace qf {
class EventCollision;
class EventKeyboard;
class EventMouse;
} // namespace qf

class Reticle;
class Weapon;

// Lives at the start of a game.
const int PLAYER_LIVES = 3;

// Steps between two moves of the player.
const int PLAYER_MOVE_SLOWDOWN = 2;

class Player : public qf::Object {
public:
  // A player at the centre of the world with three lives, the revolver and
  // its own reticle.
  Player();

  // Stops the view following, removes the reticle and ends the game.
  ~Player() override;

  // Keyboard, step, mouse and collision events; 1 for those, 0 otherwise.
  int eventHandler(const qf::Event *p_event) override;

  // W, A, S and D move while held; Q pressed gives up.
  void handleKeyboard(const qf::EventKeyboard &event);

  // One step passes: the move and fire cooldowns run down.
  void handleStep();

  // The left button held fires at the pointer; a moving pointer turns the
  // player towards it.
  void handleMouse(const qf::EventMouse &event);

  // Items picked up, and ghosts that cost a life.
  void handleCollision(const qf::EventCollision &event);

  // Moves by (dx, dy) if the move cooldown allows it and the target lies in
  // the play area; the cooldown restarts either way.
  void tryMove(int dx, int dy);

  // Turns to the sprite that faces the world cell target.
  void turnTowards(qf::Position target);

  // Fires the weapon at world cell (a, b), if it may fire now: one bullet,
  // or three for a shotgun with rounds to spare, and the shot's sound.
  void fire(int a, int b);

  // Sends one bullet from the player towards world cell (a, b).
  void shootAt(int a, int b);

  // The cell beside the player where a bullet aimed at (a, b) starts.
  qf::Position bulletStart(int a, int b) const;

  // Pick-ups: a rifle or shotgun replaces the weapon held, carrying its
  // ammunition over; an ammunition box adds rounds to the weapon held; a
  // health pack adds a life.
  void takeRifle();
  void takeShotgun();
  void takeAmmo();
  void takeHealthPack();

  // A ghost has touched the player: the ghost goes and a life is lost.
  void touchGhost(qf::Object *p_ghost);

  int getLives() const;
  int getMoveSlowdown() const;
  int getMoveCountdown() const;

  // The weapon held; owned by the player, valid until it is replaced by a
  // pick-up or the player is destroyed.
  Weapon *getWeapon() const;

  // The player's reticle; owned by the world, removed with the player.
  Reticle *getReticle() const;

private:
  // Makes weapon the one held and shows it on the weapon display.
  void takeWeapon(std::unique_ptr<Weapon> p_new_weapon);

  int move_slowdown;
  int move_countdown;
  // Owned by the world manager; the player marks it for deletion when it is
  // destroyed, so it lives exactly as long as the player.
  Reticle *p_reticle;
  int lives;
  std::unique_ptr<Weapon> p_weapon;
};

#endif
