#ifndef QF_SPLASH_QUILLFEN_H
#define QF_SPLASH_QUILLFEN_H

// The engine's emblem on the splash screen: a winged quill that rises from
// below the view, beating its wings, settles at its destination, lands on the
// line it has just written and ends the splash.

#include <memory>

#include "quillfen/world/Object.h"
#include "quillfen/world/Position.h"

namespace qf {

class Event;
class Sprite;

class SplashQuillfen : public Object {
public:
  // Starts six rows below the view in column x, rising to row y in about 30
  // steps.
  SplashQuillfen(int x, int y);

  // Deletes the current picture; the base object unregisters the interests.
  ~SplashQuillfen() override;

  // Step: counts down, stops at the destination, lands, later ends the
  // splash. Keyboard: ends the splash. 1 for either, 0 otherwise.
  int eventHandler(const Event *p_event) override;

  // Where the rise ends.
  Position getDestination() const;

private:
  // Replaces the flying quill by the landed one, one column further left.
  void land();

  // Owned; drawn through the base object's sprite pointer.
  std::unique_ptr<Sprite> p_picture;
  Position destination;
  int countdown;
};

} // namespace qf

#endif
