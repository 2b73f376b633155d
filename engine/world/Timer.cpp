#include "quillfen/world/Timer.h"

#include "quillfen/core/LogManager.h"
#include "quillfen/world/EventTimer.h"
#include "quillfen/world/Object.h"

namespace qf {

namespace {

// The running timers, a list linked through the timers themselves in the
// order they were started: starting and stopping never allocate. Plain
// data, so that it outlasts every timer however late one is destroyed.
struct RunningTimers {
  Timer *p_first;
  Timer *p_last;
  // The timer advanceAll visits next; unlinking it moves this on, so a
  // handler may stop or destroy any timer during the walk.
  Timer *p_visit_next;
  // Counts starts; each start takes the next number.
  std::uint64_t starts;
  bool advancing;
};

RunningTimers running_timers = {nullptr, nullptr, nullptr, 0, false};

} // namespace

Timer::Timer(Object *p_owner) : p_owner(p_owner) {}

Timer::~Timer() { stop(); }

int Timer::start(int new_passes, bool new_repeating) {
  if (p_owner == nullptr) {
    LogManager::getInstance().writeLog("Timer::start(): Timer has no owner; not started.");
    return -1;
  }
  if (new_passes < 1) {
    LogManager::getInstance().writeLog("Timer::start(): %d passes is fewer than one; not started.",
                                       new_passes);
    return -1;
  }
  stop();
  passes = new_passes;
  passes_left = new_passes;
  repeating = new_repeating;
  link();
  return 0;
}

void Timer::stop() {
  if (!running)
    return;
  unlink();
  passes_left = 0;
}

bool Timer::isRunning() const { return running; }

bool Timer::isRepeating() const { return repeating; }

int Timer::getPasses() const { return passes; }

int Timer::getPassesLeft() const { return passes_left; }

Object *Timer::getOwner() const { return p_owner; }

void Timer::advanceAll() {
  RunningTimers &timers = running_timers;
  if (timers.advancing) {
    LogManager::getInstance().writeLog("Timer::advanceAll(): Already advancing; ignored.");
    return;
  }
  timers.advancing = true;
  // Timers started from here on, by the handlers, wait for the next pass.
  const std::uint64_t last_start = timers.starts;
  Timer *p_timer = timers.p_first;
  while (p_timer != nullptr && p_timer->start_number <= last_start) {
    timers.p_visit_next = p_timer->p_next;
    p_timer->advance();
    p_timer = timers.p_visit_next;
  }
  timers.p_visit_next = nullptr;
  timers.advancing = false;
}

void Timer::advance() {
  if (!p_owner->isActive())
    return;
  if (--passes_left > 0)
    return;
  if (repeating)
    passes_left = passes;
  else
    stop();
  // The handler may stop, start again or destroy this timer: nothing of it
  // is touched after the call.
  Object *p_told = p_owner;
  const EventTimer fired(this);
  p_told->eventHandler(&fired);
}

void Timer::link() {
  RunningTimers &timers = running_timers;
  start_number = ++timers.starts;
  p_previous = timers.p_last;
  p_next = nullptr;
  if (timers.p_last != nullptr)
    timers.p_last->p_next = this;
  else
    timers.p_first = this;
  timers.p_last = this;
  running = true;
}

void Timer::unlink() {
  RunningTimers &timers = running_timers;
  if (timers.p_visit_next == this)
    timers.p_visit_next = p_next;
  if (p_previous != nullptr)
    p_previous->p_next = p_next;
  else
    timers.p_first = p_next;
  if (p_next != nullptr)
    p_next->p_previous = p_previous;
  else
    timers.p_last = p_previous;
  p_previous = nullptr;
  p_next = nullptr;
  running = false;
}

} // namespace qf
