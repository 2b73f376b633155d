// The world's cost at scale, with the collision search through the spatial
// index and by the scan of every solid object, side by side in one run:
//
// - one world update with N moving solid objects at constant density (about
//   25 cells per object; an object that leaves the world turns back, so the
//   crowd stays as dense however long the benchmark runs);
// - marking N objects for deletion in one pass;
// - the heap bytes one object takes, as the allocator counts them.
//
// After the tables it prints the ratios: the growth of an update from 1,000
// to 10,000 objects, and what the scan costs against the index. Ratios are of
// the median CPU time of several repetitions, which a machine shared with
// other work disturbs less than a single time on the clock.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <quillfen/core/internal/EngineSwitches.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

namespace {

const float SPEEDS[] = {-1.0f, -0.5f, 0.5f, 1.0f};

// A soft object that reverses when it leaves the world.
class Wanderer : public qf::Object {
public:
  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::OUT_EVENT)
      return 0;
    setXVelocity(-getXVelocity());
    setYVelocity(-getYVelocity());
    return 1;
  }
};

// n wanderers scattered over a world of about 25 cells each, each registered
// for interests event types.
void populate(int n, int interests) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  const int side = static_cast<int>(std::sqrt(25.0 * n)) + 1;
  world.setBoundary(qf::Box(qf::Position(0, 0), side, side));
  world.setView(qf::Box(qf::Position(0, 0), 80, 24));
  std::srand(12345);
  for (int i = 0; i < n; i++) {
    auto *p_o = new Wanderer;
    p_o->setSolidness(qf::SOFT);
    p_o->setPosition(qf::Position(std::rand() % side, std::rand() % side));
    p_o->setXVelocity(SPEEDS[std::rand() % 4]);
    p_o->setYVelocity(SPEEDS[std::rand() % 4]);
    for (int k = 0; k < interests; k++)
      p_o->registerInterest("bench::event" + std::to_string(k));
  }
}

// Deletes every object and starts an empty world.
void emptyWorld() {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.shutDown();
  world.startUp();
}

// The heap bytes in use.
double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// The heap bytes per object that populate(n, interests) adds.
double bytesPerObject(int n, int interests) {
  const double before = heapInUse();
  populate(n, interests);
  const double after = heapInUse();
  emptyWorld();
  return (after - before) / n;
}

// Registered first, so that its first count runs in a fresh process: that
// count includes the growth of the world's lists and of the index. The others
// run with those already grown and count what the objects themselves take.
void BM_BytesPerObject(benchmark::State &state) {
  qf::WorldManager::getInstance().startUp();
  const int n = 10000;
  for (auto _ : state) {
    state.counters["with_world_growth"] = bytesPerObject(n, 0);
    state.counters["bytes_per_object"] = bytesPerObject(n, 0);
    state.counters["with_2_interests"] = bytesPerObject(n, 2);
  }
  qf::WorldManager::getInstance().shutDown();
}

void BM_WorldUpdate(benchmark::State &state) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.startUp();
  qf::engineSwitches().scan_every_solid = state.range(1) == 0;
  const int n = static_cast<int>(state.range(0));
  populate(n, 0);
  for (auto _ : state)
    world.update();
  qf::engineSwitches().scan_every_solid = false;
  world.shutDown();
}

void BM_MarkForDelete(benchmark::State &state) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.startUp();
  const int n = static_cast<int>(state.range(0));
  populate(n, 0);
  const qf::ObjectList all = world.getAllObjects();
  for (auto _ : state) {
    qf::ObjectListIterator li(&all);
    for (li.first(); !li.isDone(); li.next())
      world.markForDelete(li.currentObject());
    state.PauseTiming();
    world.startUp(); // forgets the marks
    state.ResumeTiming();
  }
  world.shutDown();
}

// One line of the closing summary: the time of top over the time of bottom.
struct Ratio {
  const char *what;
  const char *top;
  const char *bottom;
};

const Ratio RATIOS[] = {
    {"update growth 1,000 -> 10,000 objects, index", "BM_WorldUpdate/objects:10000/index:1",
     "BM_WorldUpdate/objects:1000/index:1"},
    {"update growth 1,000 -> 10,000 objects, scan", "BM_WorldUpdate/objects:10000/index:0",
     "BM_WorldUpdate/objects:1000/index:0"},
    {"update scan / index, 100 objects", "BM_WorldUpdate/objects:100/index:0",
     "BM_WorldUpdate/objects:100/index:1"},
    {"update scan / index, 1,000 objects", "BM_WorldUpdate/objects:1000/index:0",
     "BM_WorldUpdate/objects:1000/index:1"},
    {"update scan / index, 10,000 objects", "BM_WorldUpdate/objects:10000/index:0",
     "BM_WorldUpdate/objects:10000/index:1"},
    {"marking growth 1,000 -> 10,000 objects", "BM_MarkForDelete/objects:10000",
     "BM_MarkForDelete/objects:1000"},
};

// The console table, then the ratios between its rows.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\nRatios\n");
    for (const Ratio &r : RATIOS) {
      const auto top = times.find(r.top);
      const auto bottom = times.find(r.bottom);
      if (top == times.end() || bottom == times.end() || bottom->second <= 0)
        continue;
      std::printf("  %-48s %10.2f\n", r.what, top->second / bottom->second);
    }
  }

private:
  std::map<std::string, double> times;
};

} // namespace

BENCHMARK(BM_BytesPerObject)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each timing is repeated; the ratios take the medians.
const int REPETITIONS = 5;

BENCHMARK(BM_WorldUpdate)
    ->ArgNames({"objects", "index"})
    ->ArgsProduct({{100, 1000, 10000}, {1, 0}})
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_MarkForDelete)
    ->ArgNames({"objects"})
    ->Arg(1000)
    ->Arg(10000)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
