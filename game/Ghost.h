#ifndef WRAITHDRIFT_GHOST_H
#define WRAITHDRIFT_GHOST_H

// An enemy: enters just outside one edge of the world and drifts towards the
// player, slowly, and more slowly still up and down. One in five is a
// megaghost, with its own picture and death sound, that closes in vertically
// twice as fast. A bullet or the player's touch ends a ghost and brings a new
// one in, so the number in play stays the same; every ghost that goes scores.

#include <quillfen/world/Object.h>
#include <quillfen/world/Position.h>

namespace qf {
class EventCollision;
}

// Cells per step a ghost moves towards the player along each axis.
const float GHOST_X_SPEED = 0.5f;
const float GHOST_Y_SPEED = 0.125f;
const float MEGAGHOST_Y_SPEED = 0.25f;

// Points scored by every ghost that leaves the world.
const int GHOST_POINTS = 10;

// The farthest outside the world's edge, in cells, a ghost starts.
const int GHOST_SPAWN_DEPTH = 15;

// The edges a ghost can enter from.
enum GhostSide : int {
  SIDE_TOP = 0,
  SIDE_RIGHT = 1,
  SIDE_BOTTOM = 2,
  SIDE_LEFT = 3,
};

class Ghost : public qf::Object {
public:
  // A ghost of a random kind, already placed outside a random edge and
  // moving towards p_player (none: it stands still until given a target).
  explicit Ghost(qf::Object *p_player);

  // Scores: the points display adds GHOST_POINTS.
  ~Ghost() override;

  // Step events chase, collision events may end the ghost; 1 for those, 0
  // for anything else.
  int eventHandler(const qf::Event *p_event) override;

  // Picks a starting cell outside the ghost's edge, slides it right past
  // every solid object there, and moves the ghost in.
  void spawn();

  // Sets the velocity towards the player, or towards the cell where the
  // player was last seen once it has gone; still along an axis where level.
  void chase();

  // A bullet ends the ghost: its death sound, sometimes an item left behind,
  // and a new ghost in its place. Anything else passes through.
  void handleCollision(const qf::EventCollision &event);

  // Ends the ghost's part in the game. True the first time; false once it
  // has been ended, so one ghost is never shot or felt twice before the
  // world deletes it. Whoever gets true removes the ghost and replaces it.
  bool takeDown();

  // Whether takeDown has been called.
  bool isTakenDown() const;

  bool isMega() const;
  int getSpawnSide() const;

  // The player chased; none once it has left the world.
  qf::Object *getPlayer() const;

  // The cell the ghost heads for, and whether it has one.
  qf::Position getTarget() const;
  bool hasTarget() const;

  // Heads for a cell while there is no player to chase.
  void setTarget(qf::Position new_target);

  // Tells every ghost in the world that chases p_player that the player is
  // leaving: they forget it and head for where it stands now. The player
  // calls this as it is destroyed, so no ghost reads it afterwards.
  static void forgetPlayer(const qf::Object *p_player);

private:
  int spawn_side;
  // Owned by the world manager. Cleared by forgetPlayer before the player is
  // deleted, so while set it points at a live player.
  qf::Object *p_player;
  bool is_mega;
  // Where the player was at the last chase (or at its leaving).
  qf::Position target;
  bool has_target;
  bool is_taken_down;
};

#endif
