#include "quillfen/world/internal/ListEdits.h"

#include <cstring>

#include "quillfen/world/ObjectList.h"

namespace qf {

int removeNewest(ObjectList &list, Object *p_o) {
  for (int i = list.count - 1; i >= 0; i--) {
    if (list.items[i] != p_o)
      continue;
    std::memmove(list.items + i, list.items + i + 1,
                 sizeof(Object *) * static_cast<std::size_t>(list.count - i - 1));
    list.count--;
    return 0;
  }
  return -1;
}

} // namespace qf
