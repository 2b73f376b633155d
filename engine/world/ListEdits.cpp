/*
 * Removes one entry for an object, testing from both ends inwards so early and late entries are
 * found soon.
 */
#include "quillfen/world/internal/ListEdits.h"

#include "quillfen/world/ObjectList.h"

namespace qf {

int removeFromEitherEnd(ObjectList &list, Object *p_o) {
  for (int front = 0, back = list.count - 1; front <= back; front++, back--) {
    if (list.items[front] == p_o) {
      list.removeAt(front);
      return 0;
    }
    if (list.items[back] == p_o) {
      list.removeAt(back);
      return 0;
    }
  }
  return -1;
}

} // namespace qf
