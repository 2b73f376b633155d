#ifndef QF_LIST_EDITS_H
#define QF_LIST_EDITS_H

// Edits of an ObjectList that the scene graph needs beyond the list's own.

namespace qf {

class Object;
class ObjectList;

// Removes p_o, keeping the order; -1 if absent. The list must hold each
// object at most once, as the scene graph's lists do: then it removes what
// remove would, but looks from both ends at once, so that an object added
// lately is found as soon as one added early.
int removeFromEitherEnd(ObjectList &list, Object *p_o);

} // namespace qf

#endif
