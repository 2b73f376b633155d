// The cost of drawing a large world of which little is in view: the world
// manager's draw of 100,000 objects with 300 of them in the view, against
// its draw of a world of those 300 alone, and against the crowd drawn by
// testing every visible object against the view (the plain way, kept as an
// engine switch). The three are timed in rounds, one after another, so a
// machine that gets busier or quieter during the run weighs on all alike;
// the figures that count are the ratios of the medians.
//
// Frames drawn one after another find the view's objects still in the
// caches. In a game, the update of a large world passes over far more
// memory than the caches hold before each draw, so the crowd and the 300
// are also timed with the caches emptied before each frame.
//
// The pictures must not differ: the crowd drawn through the index, the
// crowd drawn the plain way and the 300 alone give the same screen, and the
// program checks that they do (exit status 1 otherwise).
//
// Needs a display: under the suite's virtual display,
//
//   tests/support/xvfb.sh start /tmp/qf-display
//   DISPLAY=$(cat /tmp/qf-display/xvfb-display) build/bench/bench_world_draw
//   tests/support/xvfb.sh stop /tmp/qf-display

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/core/internal/EngineSwitches.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

#include "Timing.h"
#include "WindowStart.h"

namespace {

const int CROWD = 100000;
const int IN_VIEW = 300;
const int ROUNDS = 5;
const int WARM_UP_FRAMES = 5;
const int FRAMES_PER_ROUND = 40;
// The world's side in cells: the crowd outside the view is as dense as a
// busy game's.
const int WORLD_SIDE = 2000;
// More than any cache of the machines this runs on holds.
const std::size_t CACHE_EMPTYING_BYTES = std::size_t(64) << 20;

// Where each object stands and at what altitude; the first IN_VIEW are in
// the view.
struct Place {
  qf::Position at;
  int altitude;
};

std::vector<Place> places(qf::Box view) {
  std::srand(4242);
  std::vector<Place> all;
  const int vx = view.getCorner().getX();
  const int vy = view.getCorner().getY();
  for (int i = 0; i < IN_VIEW; i++)
    all.push_back({qf::Position(vx + std::rand() % view.getHorizontal(),
                                vy + std::rand() % view.getVertical()),
                   std::rand() % (qf::MAX_ALTITUDE + 1)});
  while (static_cast<int>(all.size()) < CROWD) {
    const qf::Position at(std::rand() % WORLD_SIDE, std::rand() % WORLD_SIDE);
    // One cell beyond the view on every side, so no sprite of the crowd
    // reaches into it.
    if (at.getX() >= vx - 1 && at.getX() <= vx + view.getHorizontal() && at.getY() >= vy - 1 &&
        at.getY() <= vy + view.getVertical())
      continue;
    all.push_back({at, std::rand() % (qf::MAX_ALTITUDE + 1)});
  }
  return all;
}

// A new world holding the first count places, each a one-cell sprite.
void fill(const std::vector<Place> &all, int count, qf::Sprite *p_sprite) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  const qf::Box view = world.getView();
  const qf::Box boundary = world.getBoundary();
  world.shutDown();
  world.startUp();
  world.setView(view);
  world.setBoundary(boundary);
  for (int i = 0; i < count; i++) {
    auto *p_o = new qf::Object;
    p_o->setSolidness(qf::SPECTRAL);
    p_o->setSprite(p_sprite);
    p_o->setAltitude(all[static_cast<std::size_t>(i)].altitude);
    p_o->setPosition(all[static_cast<std::size_t>(i)].at);
  }
}

// The time of one world draw, and of that draw and showing it.
struct Times {
  std::vector<double> draws;
  std::vector<double> frames;
};

// Writes over more memory than the caches hold, as a game's update of a
// large world does between two draws.
void emptyCaches() {
  static std::vector<char> bytes(CACHE_EMPTYING_BYTES, 0);
  for (std::size_t i = 0; i < bytes.size(); i += 64)
    bytes[i]++;
}

// Times frames draws, after a few untimed ones; when emptied, the caches
// are emptied before each draw.
void timeFrames(Times &times, int frames, bool emptied = false) {
  qf::WorldManager &world = qf::WorldManager::getInstance();
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  for (int frame = 0; frame < WARM_UP_FRAMES + frames; frame++) {
    if (emptied)
      emptyCaches();
    const auto start = std::chrono::steady_clock::now();
    world.draw();
    const double drawn = bench::millisecondsSince(start);
    graphics.swapBuffers();
    const double shown = bench::millisecondsSince(start);
    if (frame < WARM_UP_FRAMES)
      continue;
    times.draws.push_back(drawn);
    times.frames.push_back(shown);
  }
}

// The picture one world draw gives.
sf::Image picture() {
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  graphics.swapBuffers();
  qf::WorldManager::getInstance().draw();
  return bench::windowPicture();
}

bool samePicture(const sf::Image &a, const sf::Image &b) {
  if (a.getSize() != b.getSize())
    return false;
  const std::size_t bytes = 4u * a.getSize().x * a.getSize().y;
  return std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

void report(const char *what, const Times &times, const Times &base) {
  std::printf("  %-44s draw median %8.3f ms  frame median %8.3f ms  draw ratio %6.2f\n", what,
              bench::median(times.draws), bench::median(times.frames),
              bench::median(times.draws) / bench::median(base.draws));
}

} // namespace

int main() {
  if (!bench::startWindow("bench_world_draw"))
    return 1;
  qf::GraphicsManager &graphics = qf::GraphicsManager::getInstance();
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.startUp();
  const qf::Box view(qf::Position(900, 900), graphics.getHorizontal(), graphics.getVertical());
  world.setView(view);
  world.setBoundary(qf::Box(qf::Position(0, 0), WORLD_SIDE, WORLD_SIDE));

  qf::Sprite sprite(1);
  sprite.setWidth(1);
  sprite.setHeight(1);
  sprite.setLabel("dot");
  sprite.setColor(qf::GREEN);
  sprite.addFrame(qf::Frame(1, 1, "*"));
  const std::vector<Place> all = places(view);

  Times crowd;
  Times crowd_scanned;
  Times alone;
  Times crowd_emptied;
  Times alone_emptied;
  for (int round = 0; round < ROUNDS; round++) {
    fill(all, CROWD, &sprite);
    qf::engineSwitches().scan_every_visible = false;
    timeFrames(crowd, FRAMES_PER_ROUND);
    timeFrames(crowd_emptied, FRAMES_PER_ROUND, true);
    qf::engineSwitches().scan_every_visible = true;
    timeFrames(crowd_scanned, FRAMES_PER_ROUND);
    qf::engineSwitches().scan_every_visible = false;
    fill(all, IN_VIEW, &sprite);
    timeFrames(alone, FRAMES_PER_ROUND);
    timeFrames(alone_emptied, FRAMES_PER_ROUND, true);
  }

  // The pictures, each from a fresh world so every animation starts alike.
  fill(all, CROWD, &sprite);
  const sf::Image crowd_picture = picture();
  fill(all, CROWD, &sprite);
  qf::engineSwitches().scan_every_visible = true;
  const sf::Image scanned_picture = picture();
  qf::engineSwitches().scan_every_visible = false;
  fill(all, IN_VIEW, &sprite);
  const sf::Image alone_picture = picture();
  const bool same =
      samePicture(crowd_picture, alone_picture) && samePicture(scanned_picture, alone_picture);

  std::printf("Drawing %d objects with %d in a view of %d x %d cells, %d rounds of %d frames:\n",
              CROWD, IN_VIEW, view.getHorizontal(), view.getVertical(), ROUNDS, FRAMES_PER_ROUND);
  report("the 300 alone", alone, alone);
  report("100,000, only the view's through the index", crowd, alone);
  report("100,000, each tested against the view", crowd_scanned, alone);
  std::printf("With the caches emptied before each frame:\n");
  report("the 300 alone", alone_emptied, alone_emptied);
  report("100,000, only the view's through the index", crowd_emptied, alone_emptied);
  std::printf("\nRatio\n  %-48s %10.2f\n", "draw 100,000 with 300 in view / 300 alone",
              bench::median(crowd.draws) / bench::median(alone.draws));
  std::printf("  %-48s %10.2f\n", "frame 100,000 with 300 in view / 300 alone",
              bench::median(crowd.frames) / bench::median(alone.frames));
  std::printf("  %-48s %10.2f\n", "draw, the caches emptied before each frame",
              bench::median(crowd_emptied.draws) / bench::median(alone_emptied.draws));
  std::printf("  pictures of the three: %s\n", same ? "equal" : "DIFFERENT");

  world.shutDown();
  graphics.shutDown();
  qf::LogManager::getInstance().shutDown();
  return same ? 0 : 1;
}
