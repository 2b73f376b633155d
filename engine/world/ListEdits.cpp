#include "quillfen/world/internal/ListEdits.h"

#include <cstring>

#include "quillfen/world/ObjectList.h"

namespace qf {

namespace {

// Takes the item at place i out of list, the later ones moving down.
void removeAt(Object **items, int &count, int i) {
  std::memmove(items + i, items + i + 1, sizeof(Object *) * static_cast<std::size_t>(count - i - 1));
  count--;
}

} // namespace

int removeFromEitherEnd(ObjectList &list, Object *p_o) {
  for (int front = 0, back = list.count - 1; front <= back; front++, back--) {
    if (list.items[front] == p_o) {
      removeAt(list.items, list.count, front);
      return 0;
    }
    if (list.items[back] == p_o) {
      removeAt(list.items, list.count, back);
      return 0;
    }
  }
  return -1;
}

} // namespace qf
