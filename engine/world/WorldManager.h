#ifndef QF_WORLD_MANAGER_H
#define QF_WORLD_MANAGER_H

// Owns the game objects: moves them, collides them, deletes them and draws them.

#include "core/Manager.h"
#include "world/Box.h"

namespace qf {

class WorldManager : public Manager {
public:
  static WorldManager &getInstance();

  // Every event type except step, keyboard and mouse (other managers deliver
  // those) and collision and out (handed straight to the objects concerned).
  bool isValid(std::string event_type) const override;

  // The part of the world shown in the window, in world cells.
  Box getView() const;
  void setView(Box new_view);

private:
  WorldManager();

  Box view;
};

} // namespace qf

#endif
