#include "quillfen/world/internal/ListWalk.h"

namespace qf {

ListWalk::ListWalk(const ObjectList &list, ListWalk *&p_innermost)
    : p_list(&list), index(0), end(list.getCount()), p_outer(p_innermost),
      p_innermost(p_innermost) {
  p_innermost = this;
}

ListWalk::~ListWalk() { p_innermost = p_outer; }

Object *ListWalk::next() {
  if (index >= end)
    return nullptr;
  return p_list->items[index++];
}

Object *ListWalk::peek(int ahead) const {
  const int at = index + ahead - 1;
  return at < end ? p_list->items[at] : nullptr;
}

void ListWalk::keep() {
  if (p_copy)
    return;
  // The list has only gained items at its end since the walk began, so the
  // copy holds the walk's items at the same places.
  p_copy = std::make_unique<ObjectList>(*p_list);
  p_list = p_copy.get();
}

void ListWalk::keepWalksOf(const ObjectList &list, ListWalk *p_innermost) {
  for (ListWalk *p_walk = p_innermost; p_walk != nullptr; p_walk = p_walk->p_outer)
    if (p_walk->p_list == &list)
      p_walk->keep();
}

void ListWalk::keepAll(ListWalk *p_innermost) {
  for (ListWalk *p_walk = p_innermost; p_walk != nullptr; p_walk = p_walk->p_outer)
    p_walk->keep();
}

} // namespace qf
