/*
 * Measures loop time in microseconds within the hour and works out how long a frame should sleep.
 * loopElapsed turns two loopStamp values into a duration. FramePacer works in the same unit: slept
 * records any oversleep in adjust, which the next sleepTime subtracts.
 */
#include "quillfen/core/internal/LoopClock.h"

#include <cstdint>

#include "quillfen/core/internal/Platform.h"

namespace qf {

namespace {

// The int32 that a 32-bit wrapping computation would give.
std::int32_t asInt32(std::uint32_t value) {
  if (value <= static_cast<std::uint32_t>(INT32_MAX))
    return static_cast<std::int32_t>(value);
  // The value is shifted down before the cast so that it fits: 4294967295 becomes 2147483647, then
  // -1.
  return static_cast<std::int32_t>(value - 2147483648u) - INT32_MAX - 1;
}

} // namespace

std::uint32_t loopStamp() {
  const SystemTime now = getSystemTime();
  const std::uint32_t milliseconds = (static_cast<std::uint32_t>(now.minute) * 60u +
                                      static_cast<std::uint32_t>(now.second)) * 1000u +
                                     static_cast<std::uint32_t>(now.milliseconds);
  return milliseconds * 1000u + static_cast<std::uint32_t>(now.microseconds);
}

std::int32_t loopElapsed(std::uint32_t from, std::uint32_t to) {
  from %= MICROSECONDS_PER_HOUR;
  to %= MICROSECONDS_PER_HOUR;
  // A smaller to means the hour turned over: 400 before the hour and 250 after it give 650.
  const std::uint32_t elapsed = to >= from ? to - from : MICROSECONDS_PER_HOUR - from + to;
  if (elapsed > static_cast<std::uint32_t>(INT32_MAX))
    return INT32_MAX;
  return static_cast<std::int32_t>(elapsed);
}

FramePacer::FramePacer(int frame_time) : frame_time(frame_time), adjust(0) {}

std::int32_t FramePacer::sleepTime(std::int32_t loop_time) const {
  const std::uint32_t target = static_cast<std::uint32_t>(frame_time) * 1000u;
  // With frame_time 33, loop_time 5000 and adjust 200 this gives 27800; a loop longer than the
  // frame gives a negative result.
  return asInt32(target - static_cast<std::uint32_t>(loop_time) - static_cast<std::uint32_t>(adjust));
}

void FramePacer::slept(std::int32_t sleep_time, std::int32_t slept) {
  const std::int32_t over =
      asInt32(static_cast<std::uint32_t>(slept) - static_cast<std::uint32_t>(sleep_time));
  adjust = over > 0 ? over : 0;
}

bool FramePacer::overran() {
  if (adjust != 0) {
    // A pending oversleep excuses one overrun, and the correction is dropped with it.
    adjust = 0;
    return false;
  }
  return frame_time > 0;
}

std::int32_t FramePacer::getAdjust() const { return adjust; }

} // namespace qf
