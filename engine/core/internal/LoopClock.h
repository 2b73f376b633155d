#ifndef QF_LOOP_CLOCK_H
#define QF_LOOP_CLOCK_H

// The game loop's clock and its pacing arithmetic.
//
// Stamps are the microseconds since the start of the current UTC hour, taken
// from the minute, second, millisecond and microsecond of the time of day. All arithmetic
// on them is done in unsigned types and converted back, so it wraps like
// 32-bit integers without relying on signed overflow.

#include <cstdint>

namespace qf {

// Microseconds in one hour: stamps run from 0 to this minus one.
const std::uint32_t MICROSECONDS_PER_HOUR = 3600u * 1000u * 1000u;

// The current stamp.
std::uint32_t loopStamp();

// Microseconds from stamp `from` to stamp `to`. When `to` is smaller, the UTC
// hour changed between the two readings: the hour that the stamps drop is
// added back, so the answer is the real elapsed time for any span under an
// hour. Spans too long for an int32 read as INT32_MAX.
std::int32_t loopElapsed(std::uint32_t from, std::uint32_t to);

// Keeps a pass at frame_time milliseconds: from how long the pass's work took,
// how long to sleep, and how much the last sleep overslept (carried into the
// next pass's sleep as a correction).
class FramePacer {
public:
  // Paces passes of frame_time milliseconds, with no correction carried yet.
  explicit FramePacer(int frame_time);

  // Microseconds to sleep after a pass whose work took loop_time:
  // frame_time x 1000 - loop_time - correction, wrapping as int32 does.
  // Zero or less means: do not sleep.
  std::int32_t sleepTime(std::int32_t loop_time) const;

  // After a sleep of sleep_time that really lasted slept: the oversleep
  // becomes the correction (never negative).
  void slept(std::int32_t sleep_time, std::int32_t slept);

  // After a pass that left no time to sleep. Answers whether to report it:
  // not when a correction was carried (that pass may only look late), nor
  // when frame_time is 0 or less. The correction is cleared.
  bool overran();

  // The oversleep correction carried into the next pass, in microseconds.
  std::int32_t getAdjust() const;

private:
  int frame_time;
  std::int32_t adjust;
};

} // namespace qf

#endif
