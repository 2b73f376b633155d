#ifndef QF_BENCH_TIMING_H
#define QF_BENCH_TIMING_H

// Times and their summaries, shared by the benchmark programs that time
// frames or passes themselves.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Milliseconds since start.
inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

inline double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

inline double percentile90(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() * 9 / 10];
}

} // namespace bench

#endif
