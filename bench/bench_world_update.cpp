// Time of one world update with N moving solid objects.
//
// The objects are soft, so every move is tested against every other solid
// object and goes ahead; they are scattered over a world whose area grows with
// N (about 25 cells per object), so the number of collisions per object stays
// roughly the same as N grows and the cost left is that of the tests.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

namespace {

const float SPEEDS[] = {-1.0f, -0.5f, 0.5f, 1.0f};

void populate(int n) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  const int side = static_cast<int>(std::sqrt(25.0 * n)) + 1;
  world.setBoundary(qf::Box(qf::Position(0, 0), side, side));
  world.setView(qf::Box(qf::Position(0, 0), 80, 24));
  std::srand(12345);
  for (int i = 0; i < n; i++) {
    auto *p_o = new qf::Object;
    p_o->setSolidness(qf::SOFT);
    p_o->setPosition(qf::Position(std::rand() % side, std::rand() % side));
    p_o->setXVelocity(SPEEDS[std::rand() % 4]);
    p_o->setYVelocity(SPEEDS[std::rand() % 4]);
  }
}

void BM_WorldUpdate(benchmark::State &state) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.startUp();
  const int n = static_cast<int>(state.range(0));
  populate(n);
  for (auto _ : state)
    world.update();
  state.SetComplexityN(n);
  world.shutDown();
}

} // namespace

BENCHMARK(BM_WorldUpdate)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

BENCHMARK_MAIN();
