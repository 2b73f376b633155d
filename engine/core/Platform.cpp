/*
 * Supplies the UTC wall clock, sleeping and the program's own path on Linux. A failed system call
 * gives a default SystemTime or an empty path. Both sleep functions share one loop that resumes
 * after signals, and the timer period functions do nothing but report success.
 */
#include "quillfen/core/internal/Platform.h"

#include <cerrno>
#include <ctime>
#include <filesystem>

namespace qf {

SystemTime getSystemTime() {
  SystemTime result;
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0)
    return result;
  std::tm utc{};
  if (gmtime_r(&now.tv_sec, &utc) == nullptr)
    return result;
  result.hour = utc.tm_hour;
  result.minute = utc.tm_min;
  result.second = utc.tm_sec;
  // The nanoseconds are split into two fields: 123456789 gives 123 milliseconds and 456
  // microseconds.
  result.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
  result.microseconds = static_cast<int>(now.tv_nsec / 1000 % 1000);
  return result;
}

void sleepMicroseconds(std::int64_t microseconds) {
  if (microseconds <= 0)
    return;
  timespec request{};
  request.tv_sec = static_cast<time_t>(microseconds / 1000000);
  request.tv_nsec = static_cast<long>((microseconds % 1000000) * 1000);
  // A signal may cut the sleep short: sleep on for what remains.
  timespec remaining{};
  while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
    request = remaining;
}

void sleepMilliseconds(int milliseconds) {
  // Widened before multiplying, since a 32-bit int would overflow above 2147483 milliseconds.
  sleepMicroseconds(static_cast<std::int64_t>(milliseconds) * 1000);
}

unsigned int timeBeginPeriod(unsigned int) { return TIMERR_NOERROR; }

unsigned int timeEndPeriod(unsigned int) { return TIMERR_NOERROR; }

std::string getProgramPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.string();
}

} // namespace qf
