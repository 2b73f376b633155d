#ifndef QF_PLATFORM_H
#define QF_PLATFORM_H

// The few operating-system services the engine needs, behind one small layer:
// the UTC time of day with milliseconds, sleeping, the timer-resolution
// request and release, and where the running program is.

#include <cstdint>
#include <string>

namespace qf {

// The UTC time of day, to the millisecond, with the microseconds within that
// millisecond for callers that time short spans.
struct SystemTime {
  // Hours 0 to 23, minutes and seconds 0 to 59, milliseconds 0 to 999.
  int hour = 0;
  int minute = 0;
  int second = 0;
  int milliseconds = 0;
  int microseconds = 0; // 0 to 999, within the millisecond
};

// What the timer-resolution calls answer.
const unsigned int TIMERR_NOERROR = 0;
const unsigned int TIMERR_NOCANDO = 97;

// Reads the current UTC time of day.
SystemTime getSystemTime();

// Sleeps at least the given number of milliseconds; nothing for 0 or less.
void sleepMilliseconds(int milliseconds);

// Sleeps at least the given number of microseconds; nothing for 0 or less.
void sleepMicroseconds(std::int64_t microseconds);

// Asks for a timer resolution of the given milliseconds. Linux timers are
// already fine-grained, so this always answers TIMERR_NOERROR.
unsigned int timeBeginPeriod(unsigned int milliseconds);

// Releases a resolution asked for with timeBeginPeriod; TIMERR_NOERROR here.
unsigned int timeEndPeriod(unsigned int milliseconds);

// The absolute path of the running program's file; empty if unknown.
std::string getProgramPath();

} // namespace qf

#endif
