// The world's cost at scale, with the collision search through the spatial
// index and by the scan of every solid object, side by side in one run:
//
// - one world update with N moving solid objects at constant density (about
//   25 cells per object; an object that leaves the world turns back, so the
//   crowd stays as dense however long the benchmark runs), for N up to
//   100,000 (the scan, whose cost grows with the square of N, up to 10,000);
// - the same update with objects that are in neither index (spectral and
//   invisible), for N of 10,000 and 100,000: the walk and the moves alone,
//   with nothing to find or keep listed. Its growth is that of the work
//   every move does whatever the indexes, on this machine's caches and
//   memory; the growth of the indexed update is read against it;
// - marking N objects for deletion in one pass;
// - deleting a whole world of N objects at once, as a game that ends does;
// - the heap bytes one object takes, as the allocator counts them.
//
// Before the tables it checks that the index and the scan give the same
// collision and out events in the same order, in worlds of 1,000, 10,000 and
// 100,000 moving objects (exit status 1 if they do not). After the tables it
// prints the ratios: the growth of an update from 1,000 to 10,000 and from
// 10,000 to 100,000 objects (for the latter also with no index), what the
// scan costs against the index, and the growth of marking and of deleting.
// Ratios are of the median CPU time of several repetitions, which a machine
// shared with other work disturbs less than a single time on the clock.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <quillfen/core/internal/EngineSwitches.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/EventCollision.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

namespace {

const float SPEEDS[] = {-1.0f, -0.5f, 0.5f, 1.0f};

// The events the wanderers hear, folded into a digest in the order heard,
// while a check is running.
struct Hearing {
  bool on = false;
  // Ids are told relative to the world's first object, so worlds built one
  // after another compare.
  int first_id = 0;
  long long events = 0;
  std::uint64_t digest = 14695981039346656037ULL;

  void add(long long value) {
    events++;
    for (int i = 0; i < 8; i++) {
      digest ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xff;
      digest *= 1099511628211ULL;
    }
  }
};

Hearing hearing;

// A soft object that reverses when it leaves the world.
class Wanderer : public qf::Object {
public:
  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() == qf::COLLISION_EVENT) {
      if (hearing.on) {
        const auto *p_collision = static_cast<const qf::EventCollision *>(p_event);
        hearing.add(getId() - hearing.first_id);
        hearing.add(p_collision->getObject1()->getId() - hearing.first_id);
        hearing.add(p_collision->getObject2()->getId() - hearing.first_id);
        hearing.add(p_collision->getPosition().getX());
        hearing.add(p_collision->getPosition().getY());
      }
      return 1;
    }
    if (p_event->getType() != qf::OUT_EVENT)
      return 0;
    if (hearing.on)
      hearing.add(-1 - (getId() - hearing.first_id));
    setXVelocity(-getXVelocity());
    setYVelocity(-getYVelocity());
    return 1;
  }
};

// n wanderers scattered over a world of about 25 cells each, each registered
// for interests event types; the id of the first. Unindexed wanderers are
// spectral and invisible, so neither index holds them.
int populate(int n, int interests, bool indexed = true) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  const int side = static_cast<int>(std::sqrt(25.0 * n)) + 1;
  world.setBoundary(qf::Box(qf::Position(0, 0), side, side));
  world.setView(qf::Box(qf::Position(0, 0), 80, 24));
  std::srand(12345);
  int first_id = 0;
  for (int i = 0; i < n; i++) {
    auto *p_o = new Wanderer;
    if (i == 0)
      first_id = p_o->getId();
    p_o->setSolidness(indexed ? qf::SOFT : qf::SPECTRAL);
    if (!indexed)
      p_o->setVisible(false);
    p_o->setPosition(qf::Position(std::rand() % side, std::rand() % side));
    p_o->setXVelocity(SPEEDS[std::rand() % 4]);
    p_o->setYVelocity(SPEEDS[std::rand() % 4]);
    for (int k = 0; k < interests; k++)
      p_o->registerInterest("bench::event" + std::to_string(k));
  }
  return first_id;
}

// Deletes every object and starts an empty world.
void emptyWorld() {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.shutDown();
  world.startUp();
}

// What passes updates of a world of n wanderers make them hear, with the
// collisions found through the index or by the scan.
Hearing hear(int n, int passes, bool index) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.startUp();
  qf::engineSwitches().scan_every_solid = !index;
  hearing = Hearing();
  hearing.first_id = populate(n, 0);
  hearing.on = true;
  for (int pass = 0; pass < passes; pass++)
    world.update();
  const Hearing heard = hearing;
  hearing.on = false;
  qf::engineSwitches().scan_every_solid = false;
  world.shutDown();
  return heard;
}

// Whether the index and the scan give the same events in the same order in
// worlds of each size; prints what each heard.
bool indexAndScanAgree() {
  const struct {
    int objects;
    int passes;
  } worlds[] = {{1000, 20}, {10000, 5}, {100000, 1}};
  bool agree = true;
  std::printf("Collision and out events, index and scan:\n");
  for (const auto &w : worlds) {
    const Hearing indexed = hear(w.objects, w.passes, true);
    const Hearing scanned = hear(w.objects, w.passes, false);
    const bool same = indexed.events == scanned.events && indexed.digest == scanned.digest;
    std::printf("  %7d objects, %2d passes: %9lld events, digest %016llx; scan %9lld events, "
                "digest %016llx: %s\n",
                w.objects, w.passes, indexed.events, static_cast<unsigned long long>(indexed.digest),
                scanned.events, static_cast<unsigned long long>(scanned.digest),
                same ? "same events in the same order" : "DIFFERENT");
    agree = agree && same && indexed.events > 0;
  }
  std::printf("\n");
  return agree;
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

// Registered first, so that its first count runs with the world's lists and
// indexes not yet grown to the size counted: that count includes their
// growth. The others run with those already grown and count what the
// objects themselves take.
void BM_BytesPerObject(benchmark::State &state) {
  qf::WorldManager::getInstance().startUp();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.counters["with_world_growth"] = bytesPerObject(n, 0);
    state.counters["bytes_per_object"] = bytesPerObject(n, 0);
    state.counters["with_2_interests"] = bytesPerObject(n, 2);
  }
  qf::WorldManager::getInstance().shutDown();
}

// Times updates of a world of state.range(0) wanderers, in the indexes or
// in neither.
void timeUpdates(benchmark::State &state, bool indexed) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.startUp();
  populate(static_cast<int>(state.range(0)), 0, indexed);
  for (auto _ : state)
    world.update();
  world.shutDown();
}

void BM_WorldUpdate(benchmark::State &state) {
  qf::engineSwitches().scan_every_solid = state.range(1) == 0;
  timeUpdates(state, true);
  qf::engineSwitches().scan_every_solid = false;
}

void BM_UnindexedUpdate(benchmark::State &state) { timeUpdates(state, false); }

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

// Deleting a whole world at once, as a game that ends does: every object
// goes in the order of the lists, the first of each list first.
void BM_DeleteWorld(benchmark::State &state) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    world.startUp();
    populate(n, 0);
    state.ResumeTiming();
    world.shutDown();
  }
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
    {"update growth 10,000 -> 100,000 objects, index", "BM_WorldUpdate/objects:100000/index:1",
     "BM_WorldUpdate/objects:10000/index:1"},
    {"update growth 10,000 -> 100,000 objects, no index",
     "BM_UnindexedUpdate/objects:100000", "BM_UnindexedUpdate/objects:10000"},
    {"update growth 1,000 -> 10,000 objects, scan", "BM_WorldUpdate/objects:10000/index:0",
     "BM_WorldUpdate/objects:1000/index:0"},
    {"update scan / index, 1,000 objects", "BM_WorldUpdate/objects:1000/index:0",
     "BM_WorldUpdate/objects:1000/index:1"},
    {"update scan / index, 10,000 objects", "BM_WorldUpdate/objects:10000/index:0",
     "BM_WorldUpdate/objects:10000/index:1"},
    {"marking growth 1,000 -> 10,000 objects", "BM_MarkForDelete/objects:10000",
     "BM_MarkForDelete/objects:1000"},
    {"marking growth 10,000 -> 100,000 objects", "BM_MarkForDelete/objects:100000",
     "BM_MarkForDelete/objects:10000"},
    {"deletion growth 10,000 -> 100,000 objects", "BM_DeleteWorld/objects:100000",
     "BM_DeleteWorld/objects:10000"},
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
      std::printf("  %-50s %10.2f\n", r.what, top->second / bottom->second);
    }
  }

private:
  std::map<std::string, double> times;
};

} // namespace

BENCHMARK(BM_BytesPerObject)
    ->ArgNames({"objects"})
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Each timing is repeated; the ratios take the medians.
const int REPETITIONS = 5;

BENCHMARK(BM_WorldUpdate)
    ->ArgNames({"objects", "index"})
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->Args({100000, 1})
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_UnindexedUpdate)
    ->ArgNames({"objects"})
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_MarkForDelete)
    ->ArgNames({"objects"})
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_DeleteWorld)
    ->ArgNames({"objects"})
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  const bool agree = indexAndScanAgree();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return agree ? 0 : 1;
}
