#ifndef QF_LIST_EDITS_H
#define QF_LIST_EDITS_H

// Edits of an ObjectList that the scene graph needs beyond the list's own.

namespace qf {

class Object;
class ObjectList;

// Removes the last occurrence of p_o, keeping the order; -1 if absent. In a
// list that holds each object at most once it removes what remove would,
// and an object added lately is found at once.
int removeNewest(ObjectList &list, Object *p_o);

} // namespace qf

#endif
