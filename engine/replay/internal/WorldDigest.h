#ifndef QF_WORLD_DIGEST_H
#define QF_WORLD_DIGEST_H

// A digest of the world's state as it is now, for a recording to hold and a
// replay to compare: how many objects there are; the view; and, walking every
// object in the world's order, their types, activity, visibility, solidness
// and altitude; positions and boxes; velocities; sprites, animation frames
// and slowdown counts; and the heads-up displays' labels, values, colours,
// borders and places. Object ids are left out: they come from a counter of
// the whole process, so two programs playing the same game may number their
// objects differently.

#include "quillfen/replay/internal/Recording.h"

namespace qf {

// The digest of the world manager's objects and view now.
Digest digestWorld();

} // namespace qf

#endif
