#ifndef QF_TEST_OBJECT_TESTING_H
#define QF_TEST_OBJECT_TESTING_H

// Helpers for the tests of objects, view objects and their key:value text:
// positions and boxes as short text, new objects with their modified flags
// cleared, and texts naming many interests.

#include <string>

#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/Position.h>

namespace qftest {

// A position as "(x,y)".
std::string positionText(qf::Position p);

// A box as "(x,y) HxV": its corner, then its extents.
std::string boxText(qf::Box b);

// A new object of class T (an object, a view object, a text view) with its
// modified flags cleared, so a test sees only what it changes. The world
// manager owns it, as it owns every object.
template <class T> T *quiet() {
  auto *p_new = new T;
  p_new->serialize();
  return p_new;
}

// A view object on the world's view with its flags cleared.
inline qf::ViewObject *quietViewObject() { return quiet<qf::ViewObject>(); }

// The items of a text naming count interests game::e0, game::e1, ...: the
// event_count item, then an event_name item for each.
std::string manyInterests(int count);

} // namespace qftest

#endif
