#ifndef QF_TIMER_H
#define QF_TIMER_H

// A count of passes of the game loop that ends in a timer event to its owner,
// once or over and over. An object holds its timers as members, so they stop
// and are gone with it: nothing else needs to be told.

#include <cstdint>

namespace qf {

class Object;

class Timer {
public:
  // A stopped timer whose events go to p_owner's eventHandler. p_owner is
  // not owned and must outlive the timer: make the timer a member of the
  // owner (`qf::Timer turn{this};`), and it goes when the owner does.
  explicit Timer(Object *p_owner);

  // Stops the timer.
  ~Timer();

  Timer(const Timer &) = delete;
  Timer &operator=(const Timer &) = delete;

  // Starts the timer, or starts it again from the beginning: started in
  // pass p, it fires in pass p + passes and, when repeating, every passes
  // passes after that. 0, or -1 (logged, the timer unchanged) for fewer than
  // one pass or a timer with no owner.
  int start(int passes, bool repeating = false);

  // Stops the timer; it fires no more until it is started again.
  void stop();

  // Whether the timer is counting towards firing.
  bool isRunning() const;

  // Whether the timer starts again each time it fires.
  bool isRepeating() const;

  // The passes it was last started with; 0 before the first start.
  int getPasses() const;

  // The passes until it fires next: passes in the pass it was started in,
  // one less at each pass after; 0 when stopped.
  int getPassesLeft() const;

  // The object told when the timer fires.
  Object *getOwner() const;

  // Counts one pass on every running timer, in the order they were started
  // (a timer started again counts as started then), and sends a timer event
  // to the owner of each timer whose count ends. Timers of inactive objects
  // wait, as their owners' step events stop. A handler may start, stop or
  // destroy any timer meanwhile; a timer started during the call counts
  // from the next pass on. The game loop calls this once a pass, before the
  // input; a game that steps passes by hand calls it in the same place.
  static void advanceAll();

private:
  // Counts this timer's pass; fires it when the count ends. The timer may
  // be gone when this returns.
  void advance();

  // Appends the timer to the running timers; takes it out of them.
  void link();
  void unlink();

  // Not owned: the object that holds this timer as a member.
  Object *p_owner;
  int passes = 0;
  int passes_left = 0;
  bool repeating = false;
  bool running = false;
  // When the timer was last started, in the running timers' counting; the
  // running timers are in this order.
  std::uint64_t start_number = 0;
  // Neighbours among the running timers; null at the ends and when stopped.
  Timer *p_previous = nullptr;
  Timer *p_next = nullptr;
};

} // namespace qf

#endif
