#ifndef QF_LIST_WALK_H
#define QF_LIST_WALK_H

// A walk over a list as it was when the walk began, without a copy of the
// list unless one is needed. Items appended during the walk lie past the
// walk's end and do not disturb it; before the list loses an item, its owner
// calls keepWalksOf, and each walk still reading that list copies it then, so
// it goes on through the items it began with.
//
// Walks nest (a handler run during one walk may start another), so each
// owner keeps the innermost of its walks, and each walk the one it started
// inside.

#include <memory>

#include "quillfen/world/ObjectList.h"

namespace qf {

class Object;

class ListWalk {
public:
  // Starts a walk over list, which must outlive the walk; p_innermost is the
  // owner's innermost walk, which this walk becomes until it ends.
  ListWalk(const ObjectList &list, ListWalk *&p_innermost);
  ~ListWalk();

  // The next item of the walk, or null at its end.
  Object *next();

  // The item ahead places after the one next gave last, or null past the
  // walk's end; the walk does not advance.
  Object *peek(int ahead) const;

  // Called by the owner before list loses an item: every walk of the chain
  // from p_innermost still reading list copies it.
  static void keepWalksOf(const ObjectList &list, ListWalk *p_innermost);

  // Called before items of any list may move: every walk copies its list.
  static void keepAll(ListWalk *p_innermost);

private:
  ListWalk(const ListWalk &) = delete;
  ListWalk &operator=(const ListWalk &) = delete;

  void keep();

  // Not owned: the list walked, or the walk's own copy once taken.
  const ObjectList *p_list;
  // Made only when the walk must keep its items.
  std::unique_ptr<ObjectList> p_copy;
  // The next place to read, and the list's count when the walk began.
  int index;
  int end;
  ListWalk *p_outer;
  ListWalk *&p_innermost;
};

} // namespace qf

#endif
