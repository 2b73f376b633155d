/*
 * Turns input, steps and collisions into what the player does. eventHandler sorts events by type
 * and hands each to one handler, which moves, turns, fires or picks up through the smaller
 * methods. Two countdowns set the pace: handleStep lowers the player's own and the weapon's, while
 * tryMove and Weapon::canFire refuse to act until theirs is 0 and restart it when they do act.
 * Objects in the world are marked for deletion here, not deleted, and the player's destructor puts
 * up the game-over screen.
 */
#include "Player.h"

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/EventView.h>
#include <quillfen/world/Geometry.h>
#include <quillfen/world/WorldManager.h>

#include "Bullet.h"
#include "GameOver.h"
#include "GameTypes.h"
#include "Ghost.h"
#include "Reticle.h"
#include "Weapon.h"

namespace {

// The player's sprites turn with it; blank cells let the ground show.
const char PLAYER_TRANSPARENCY = ' ';
const int PLAYER_SPRITE_SLOWDOWN = 3;

// The sprite label that faces the world cell (a, b) from (x, y). Within two
// rows of level the player faces sideways.
const char *facingSprite(int a, int b, int x, int y) {
  // Widened to long long so that y - 1 and y + 1 cannot overflow at the ends of int. With y = 10
  // the limits are 9 and 11: a target to the side in rows 9 to 11 gives a sideways sprite, row 8
  // an upper diagonal and row 12 a lower one.
  const long long above = static_cast<long long>(y) - 1;
  const long long below = static_cast<long long>(y) + 1;
  if (a > x) {
    if (b < above)
      return "player-ur";
    if (b > below)
      return "player-dr";
    return "player-r";
  }
  if (a < x) {
    if (b < above)
      return "player-ul";
    if (b > below)
      return "player-dl";
    return "player-l";
  }
  // In the player's own column there is no such band: one row off is enough to turn up or down.
  if (b < y)
    return "player-u";
  if (b > y)
    return "player-d";
  return "player";
}

// Which side of origin value lies on: 1 beyond it, -1 before it, 0 level.
int sideOf(int value, int origin) {
  // Compares instead of subtracting, so values far apart cannot overflow.
  if (value > origin)
    return 1;
  if (value < origin)
    return -1;
  return 0;
}

// The event carries a change to add, not a new total (that is what true says), so it has to be
// sent exactly once for each life won or lost.
void tellLivesDisplay(int change) {
  const qf::EventView event(LIVES_TAG, change, true);
  qf::WorldManager::getInstance().onEvent(&event);
}

void warnSpriteMissing(const char *label) {
  qf::LogManager::getInstance().writeLog("Player::Player(): Warning! Sprite '%s' not found", label);
}

} // namespace

Player::Player() {
  qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite("player");
  move_slowdown = PLAYER_MOVE_SLOWDOWN;
  // Starts at the full count, so the first move has to wait two steps like any later one.
  move_countdown = PLAYER_MOVE_SLOWDOWN;
  p_weapon = std::make_unique<Weapon>();
  lives = PLAYER_LIVES;
  p_reticle = new Reticle;
  // A missing sprite is only logged: the player still gets its interests, type and position below.
  if (p_sprite != nullptr) {
    setSprite(p_sprite);
    setSpriteSlowdown(PLAYER_SPRITE_SLOWDOWN);
    setSpriteTransparency(PLAYER_TRANSPARENCY);
  } else {
    warnSpriteMissing("player");
  }
  registerInterest(qf::KEYBOARD_EVENT);
  registerInterest(qf::STEP_EVENT);
  registerInterest(qf::MOUSE_EVENT);
  setType(PLAYER_TYPE);
  const qf::Box boundary = qf::WorldManager::getInstance().getBoundary();
  setPosition(qf::Position(boundary.getHorizontal() / 2, boundary.getVertical() / 2));
}

Player::~Player() {
  // The ghosts outlive the player until the game-over screen ends: from now
  // on they must not read it.
  Ghost::forgetPlayer(this);
  qf::WorldManager &world = qf::WorldManager::getInstance();
  // Done before the shut-down check, so the view lets go of the player in both cases.
  world.setViewFollowing(nullptr);
  // At shut-down the world deletes everything itself and takes no one new.
  if (!world.isStarted())
    return;
  // The game-over screen, at the centre of the view in world coordinates.
  GameOver *p_game_over = new GameOver;
  // The view's corner is a world cell, so half the view's size is added to it: a view of 80 by 24
  // with its corner at (20, 10) puts the screen at (60, 22).
  const qf::Box view = world.getView();
  p_game_over->setPosition(
      qf::Position(view.getCorner().getX() + view.getHorizontal() / 2,
                   view.getCorner().getY() + view.getVertical() / 2));
  // Not reached at shut-down, when the world removes the reticle itself.
  world.markForDelete(p_reticle);
}

// The type string alone justifies each static_cast, so a branch must cast to the event class that
// goes with its type. An event of these four types counts as handled even when its handler finds
// nothing to do, as for a key without a meaning.
int Player::eventHandler(const qf::Event *p_event) {
  const std::string type = p_event->getType();
  if (type == qf::KEYBOARD_EVENT) {
    handleKeyboard(*static_cast<const qf::EventKeyboard *>(p_event));
    return 1;
  }
  if (type == qf::STEP_EVENT) {
    handleStep();
    return 1;
  }
  if (type == qf::MOUSE_EVENT) {
    handleMouse(*static_cast<const qf::EventMouse *>(p_event));
    return 1;
  }
  if (type == qf::COLLISION_EVENT) {
    handleCollision(*static_cast<const qf::EventCollision *>(p_event));
    return 1;
  }
  return 0;
}

void Player::handleKeyboard(const qf::EventKeyboard &event) {
  const qf::KeyboardAction action = event.getKeyboardAction();
  if (action == qf::KEY_PRESSED && event.getKey() == qf::KEY_Q) {
    // Marking the player is enough to give up: its destructor does the rest when the world deletes
    // it.
    qf::WorldManager::getInstance().markForDelete(this);
    return;
  }
  if (action != qf::KEY_DOWN)
    return;
  // A held key may ask for a move more often than the cooldown allows; tryMove drops the requests
  // that come too early. A sideways move covers two columns, an upward or downward one a single
  // row.
  switch (event.getKey()) {
  case qf::KEY_A:
    tryMove(-2, 0);
    break;
  case qf::KEY_D:
    tryMove(2, 0);
    break;
  case qf::KEY_W:
    tryMove(0, -1);
    break;
  case qf::KEY_S:
    tryMove(0, 1);
    break;
  default:
    break;
  }
}

void Player::handleStep() {
  if (move_countdown > 0)
    move_countdown--;
  p_weapon->coolDown();
}

void Player::handleMouse(const qf::EventMouse &event) {
  // The event gives a cell of the view, while firing and turning compare the target with the
  // player's position, a world cell.
  const qf::Position target = qf::viewToWorld(event.getMousePosition());
  if (event.getMouseAction() == qf::PRESSED && event.getMouseButton() == qf::MOUSE_LEFT)
    fire(target.getX(), target.getY());
  if (event.getMouseAction() == qf::MOVED)
    turnTowards(target);
}

void Player::handleCollision(const qf::EventCollision &event) {
  // The player may be either of the two objects, so every type is looked for on both sides, and
  // the ghost is handed on from whichever side it is on.
  qf::Object *p_first = event.getObject1();
  qf::Object *p_second = event.getObject2();
  const std::string t1 = p_first->getType();
  const std::string t2 = p_second->getType();
  if (t1 == RIFLE_TYPE || t2 == RIFLE_TYPE)
    takeRifle();
  if (t1 == SHOTGUN_TYPE || t2 == SHOTGUN_TYPE)
    takeShotgun();
  if (t1 == HEALTH_PACK_TYPE || t2 == HEALTH_PACK_TYPE)
    takeHealthPack();
  if (t1 == AMMO_TYPE || t2 == AMMO_TYPE)
    takeAmmo();
  if (t1 == GHOST_TYPE || t2 == GHOST_TYPE)
    touchGhost(t1 == GHOST_TYPE ? p_first : p_second);
}

void Player::tryMove(int dx, int dy) {
  if (move_countdown > 0)
    return;
  move_countdown = move_slowdown;
  const qf::Position here = getPosition();
  const qf::Position target(qf::addClamped(here.getX(), dx), qf::addClamped(here.getY(), dy));
  // The play area: columns 1 to W - 2 and rows 4 to H - 2 of the world.
  const qf::Box boundary = qf::WorldManager::getInstance().getBoundary();
  const long long w = boundary.getHorizontal();
  const long long h = boundary.getVertical();
  // A move that would leave the area is refused whole, not shortened. In a world 80 columns wide,
  // columns 1 to 78 are allowed: from column 2, a move of -2 aims at column 0, so the player stays
  // in column 2.
  const bool inside = 3 < target.getY() && target.getY() < h - 1 && 0 < target.getX() &&
                      target.getX() < w - 1;
  if (!inside)
    return;
  qf::WorldManager::getInstance().moveObject(this, target);
}

void Player::turnTowards(qf::Position target) {
  const qf::Position here = getPosition();
  const char *label = facingSprite(target.getX(), target.getY(), here.getX(), here.getY());
  qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite(label);
  // Without the new sprite the player keeps the one it has.
  if (p_sprite == nullptr) {
    warnSpriteMissing(label);
    return;
  }
  setSprite(p_sprite);
  setSpriteTransparency(PLAYER_TRANSPARENCY);
}

void Player::fire(int a, int b) {
  // canFire does more than answer: a yes restarts the cooldown and uses a round of a rifle or
  // shotgun, and an empty one becomes the revolver. Call it once per shot, and read the weapon's
  // name and ammunition only afterwards.
  if (!p_weapon->canFire())
    return;
  shootAt(a, b);
  // canFire has already used one round, so the two side bullets need two more. A shotgun with 30
  // rounds fires three bullets and keeps 27; one with 2 rounds has 1 left here, so it fires a
  // single bullet and keeps that 1.
  if (p_weapon->getName() == SHOTGUN_NAME && p_weapon->getAmmo() >= 2) {
    shootAt(qf::addClamped(a, -3), qf::addClamped(b, -1));
    shootAt(qf::addClamped(a, 3), qf::addClamped(b, 1));
    p_weapon->addAmmo(-2);
  }
  qf::ResourceManager::getInstance().playSound("fire");
}

void Player::shootAt(int a, int b) {
  const qf::Position here = getPosition();
  const int x = here.getX();
  const int y = here.getY();
  Bullet *p_bullet = new Bullet(bulletStart(a, b));
  // A target in the player's own column is handled apart, as the slope would divide by a run of 0.
  if (a != x) {
    // The bullet moves one column per step and as many rows as the slope
    // says: steep shots are fast ones.
    const float rise = static_cast<float>(static_cast<long long>(b) - y);
    const float run = static_cast<float>(static_cast<long long>(a) - x);
    p_bullet->setYVelocity(rise / run);
  } else {
    p_bullet->setYVelocity(b < y ? -1.0f : 1.0f);
    p_bullet->setXVelocity(0);
  }
  // The slope holds for a bullet flying right, so for a target on the left both parts change sign.
  // From (10, 10) towards (0, 15), a rise of 5 over a run of -10 gives -0.5; negated, the bullet
  // flies left and sinks half a row per step.
  if (a < x) {
    p_bullet->setXVelocity(-p_bullet->getXVelocity());
    p_bullet->setYVelocity(-p_bullet->getYVelocity());
  }
}

qf::Position Player::bulletStart(int a, int b) const {
  const qf::Position here = getPosition();
  // Two columns to the side the target is on, one row up or down likewise.
  const int dx = 2 * sideOf(a, here.getX());
  // A direction in which the target is level adds nothing: from (10, 10), a target at (30, 10)
  // gives a start at (12, 10), and one at (30, 4) gives (12, 9).
  const int dy = sideOf(b, here.getY());
  return qf::Position(qf::addClamped(here.getX(), dx), qf::addClamped(here.getY(), dy));
}

void Player::takeRifle() {
  // The old weapon's rounds are read before takeWeapon destroys it. A revolver that holds 10
  // rounds from a box gives a rifle with 10 + 40 = 50.
  takeWeapon(std::make_unique<Weapon>(RIFLE_FIRE_RATE,
                                      qf::addClamped(p_weapon->getAmmo(), RIFLE_AMMO), RIFLE_NAME));
}

void Player::takeShotgun() {
  takeWeapon(std::make_unique<Weapon>(
      SHOTGUN_FIRE_RATE, qf::addClamped(p_weapon->getAmmo(), SHOTGUN_AMMO), SHOTGUN_NAME));
}

void Player::takeAmmo() { p_weapon->addAmmo(AMMO_BOX); }

void Player::takeHealthPack() {
  lives = qf::addClamped(lives, 1);
  tellLivesDisplay(1);
}

void Player::touchGhost(qf::Object *p_ghost) {
  // A ghost already ended this step (shot, or felt once already) costs
  // nothing more and has its successor already.
  auto *p_real_ghost = dynamic_cast<Ghost *>(p_ghost);
  // An object of the ghost type that is not a Ghost gives null here and still costs a life.
  if (p_real_ghost != nullptr && !p_real_ghost->takeDown())
    return;
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.markForDelete(p_ghost);
  // The successor keeps the number of ghosts the same.
  new Ghost(this);
  lives = qf::addClamped(lives, -1);
  // Several ghosts can touch the player in one step, before a marked player is gone. With one life
  // left, the first takes lives to 0, tells the display and marks the player; the second takes
  // lives to -1, which changes no display, plays nothing and does not mark again.
  if (lives >= 0) {
    tellLivesDisplay(-1);
    qf::ResourceManager::getInstance().playSound("fire");
  }
  if (lives == 0)
    world.markForDelete(this);
}

int Player::getLives() const { return lives; }

int Player::getMoveSlowdown() const { return move_slowdown; }

int Player::getMoveCountdown() const { return move_countdown; }

Weapon *Player::getWeapon() const { return p_weapon.get(); }

Reticle *Player::getReticle() const { return p_reticle; }

void Player::takeWeapon(std::unique_ptr<Weapon> p_new_weapon) {
  p_weapon = std::move(p_new_weapon);
  p_weapon->showOnDisplays();
}
