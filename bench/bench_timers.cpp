// Measures what timers cost a pass: advancing N running timers (each
// repeating every third pass, so a third of them fire each pass) against the
// countdown a game would otherwise keep itself, N objects counting step
// events to the same rhythm. Prints the median microseconds of one pass of
// each, their ratio, and how a pass of timers grows from 1,000 to 10,000
// (10 when the cost is linear in the timers).
//
//   bench_timers [passes]     (default 300; run from a scratch folder)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Timing.h"

#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/EventTimer.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/Timer.h>
#include <quillfen/world/WorldManager.h>

namespace {

// Every how many passes each object acts.
const int PERIOD = 3;

// Acts every PERIOD passes through a timer of its own.
class TimedObject : public qf::Object {
public:
  TimedObject() { every.start(PERIOD, true); }

  int eventHandler(const qf::Event *p_event) override {
    if (qf::eventAs<qf::EventTimer>(p_event) == nullptr)
      return 0;
    acted++;
    return 1;
  }

  int acted = 0;

private:
  qf::Timer every{this};
};

// Acts every PERIOD passes by counting its step events.
class CountingObject : public qf::Object {
public:
  CountingObject() { registerInterest(qf::STEP_EVENT); }

  int eventHandler(const qf::Event *p_event) override {
    if (qf::eventAs<qf::EventStep>(p_event) == nullptr)
      return 0;
    if (--left == 0) {
      left = PERIOD;
      acted++;
    }
    return 1;
  }

  int acted = 0;

private:
  int left = PERIOD;
};

// The median microseconds of one pass over passes passes.
double medianPassMicroseconds(int passes, const std::function<void()> &pass) {
  std::vector<double> times;
  for (int i = 0; i < passes; i++) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    times.push_back(bench::millisecondsSince(start) * 1000.0);
  }
  return bench::median(times);
}

// A pass of n timed objects' timers.
double timerPass(int n, int passes) {
  for (int i = 0; i < n; i++)
    new TimedObject;
  const double us = medianPassMicroseconds(passes, [] { qf::Timer::advanceAll(); });
  qf::WorldManager::getInstance().shutDown();
  qf::WorldManager::getInstance().startUp();
  return us;
}

// A pass of n counting objects' step events.
double stepPass(int n, int passes) {
  for (int i = 0; i < n; i++)
    new CountingObject;
  int step = 0;
  const double us = medianPassMicroseconds(passes, [&step] {
    const qf::EventStep event(step++);
    qf::GameManager::getInstance().onEvent(&event);
  });
  qf::WorldManager::getInstance().shutDown();
  qf::WorldManager::getInstance().startUp();
  return us;
}

} // namespace

int main(int argc, char **argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  qf::LogManager::getInstance().startUp();
  qf::WorldManager::getInstance().startUp();
  const int sizes[] = {1000, 10000};
  double timer_us[2] = {0, 0};
  std::printf("median microseconds of one pass, %d passes, acting every %d passes\n", passes,
              PERIOD);
  for (int i = 0; i < 2; i++) {
    timer_us[i] = timerPass(sizes[i], passes);
    const double step_us = stepPass(sizes[i], passes);
    std::printf("  %5d objects: timers %8.1f us, step countdowns %8.1f us, ratio %.2f\n",
                sizes[i], timer_us[i], step_us, timer_us[i] / step_us);
  }
  std::printf("timers' growth 1,000 -> 10,000: %.2f\n", timer_us[1] / timer_us[0]);
  qf::WorldManager::getInstance().shutDown();
  qf::LogManager::getInstance().shutDown();
  return 0;
}
