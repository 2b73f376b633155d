#ifndef WRAITHDRIFT_ITEM_DROP_H
#define WRAITHDRIFT_ITEM_DROP_H

// Something lying on the ground for the player to take: a health pack, a
// rifle, a shotgun or a box of ammunition. Its type string is its kind. It
// stays until the player walks over it or the game ends; ghosts and bullets
// pass over it.

#include <quillfen/world/Object.h>

class ItemDrop : public qf::Object {
public:
  // An item of a random kind at (0, 0); the creator puts it in its place.
  ItemDrop();

  // The player's touch removes the item (the player applies what it gives).
  // 1 for every collision event, 0 for anything else.
  int eventHandler(const qf::Event *p_event) override;
};

#endif
