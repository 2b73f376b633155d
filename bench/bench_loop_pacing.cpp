// Measures how well the game loop holds its frame time: runs the loop headless
// for a number of passes with light work in each, and prints the median, 99th
// percentile and maximum period between passes, and the median oversleep that
// the loop carries into the next pass.
//
//   bench_loop_pacing [passes]     (default 330; run from a scratch folder)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/core/GameManager.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/Object.h>

namespace {

using Clock = std::chrono::steady_clock;

// Records when each pass's step event arrives and what oversleep is carried.
class PaceProbe : public qf::Object {
public:
  explicit PaceProbe(int passes) : passes(passes) {
    registerInterest(qf::STEP_EVENT);
    stamps.reserve(static_cast<std::size_t>(passes));
    adjusts.reserve(static_cast<std::size_t>(passes));
  }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::STEP_EVENT)
      return 0;
    stamps.push_back(Clock::now());
    adjusts.push_back(qf::GameManager::getInstance().getAdjust());
    // Light work: a little arithmetic, as a few objects would do.
    volatile double sum = 0;
    for (int i = 0; i < 20000; i++)
      sum = sum + i * 0.5;
    if (static_cast<int>(stamps.size()) >= passes)
      qf::GameManager::getInstance().setGameOver();
    return 1;
  }

  int passes;
  std::vector<Clock::time_point> stamps;
  std::vector<int> adjusts;
};

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const std::size_t index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[index];
}

} // namespace

int main(int argc, char **argv) {
  const int passes = argc > 1 ? std::atoi(argv[1]) : 330;
  if (passes < 3) {
    std::fprintf(stderr, "bench_loop_pacing: need at least 3 passes\n");
    return 1;
  }
  qf::Config::getInstance().setHeadless(true);
  qf::GameManager &game = qf::GameManager::getInstance();
  if (game.startUp() != 0)
    return 1;
  // The probe is left to the engine, as game objects are.
  PaceProbe *probe = new PaceProbe(passes);
  game.run();

  std::vector<double> periods;
  for (std::size_t i = 1; i < probe->stamps.size(); i++)
    periods.push_back(
        std::chrono::duration<double, std::milli>(probe->stamps[i] - probe->stamps[i - 1]).count());
  std::vector<double> oversleeps;
  for (std::size_t i = 1; i < probe->adjusts.size(); i++)
    oversleeps.push_back(probe->adjusts[i] / 1000.0);

  std::printf("passes %zu, frame time %d ms\n", periods.size() + 1,
              qf::Config::getInstance().getFrameTime());
  std::printf("period: median %.3f ms, p99 %.3f ms, max %.3f ms\n", percentile(periods, 0.5),
              percentile(periods, 0.99), percentile(periods, 1.0));
  std::printf("oversleep carried: median %.3f ms\n", percentile(oversleeps, 0.5));
  game.shutDown();
  return 0;
}
