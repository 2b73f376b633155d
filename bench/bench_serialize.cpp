// Measures what an object's key:value text costs: serialize(true) of an object
// with a few interests, deserialize of that text into another object,
// deserialize of a text claiming 2000000000 interests while naming two, and
// deserialize of texts naming 20,000 and 80,000 interests. Prints the mean
// time of each in microseconds, and how the cost of one name grows from the
// short list to the long one (1 when reading is linear in the text).
//
//   bench_serialize [repetitions]     (default 20000; run from a scratch folder)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <quillfen/core/LogManager.h>
#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/WorldManager.h>

namespace {

using Clock = std::chrono::steady_clock;

// Mean microseconds of one call of work over repetitions calls.
double meanMicroseconds(int repetitions, const std::function<void()> &work) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < repetitions; i++)
    work();
  const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
  return spent.count() / repetitions;
}

// A text naming count interests.
std::string manyInterests(int count) {
  std::string text = "event_count:" + std::to_string(count) + ",";
  for (int i = 0; i < count; i++)
    text += "event_name[" + std::to_string(i) + "]:game::e" + std::to_string(i) + ",";
  return text;
}

} // namespace

int main(int argc, char **argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  qf::LogManager::getInstance().startUp();
  qf::WorldManager &world = qf::WorldManager::getInstance();
  world.startUp();
  world.setView(qf::Box(qf::Position(0, 0), 80, 24));

  auto *p_a = new qf::ViewObject;
  p_a->registerInterest(qf::STEP_EVENT);
  p_a->registerInterest("game::boom");
  p_a->setViewString("POINTS");
  p_a->setValue(120);
  p_a->setXVelocity(0.5f);
  auto *p_b = new qf::ViewObject;
  const std::string text = p_a->serialize(true);
  const std::string absurd =
      "event_count:2000000000,event_name[0]:qf::step,event_name[1]:qf::view,";

  std::string written;
  const double serialize_us =
      meanMicroseconds(repetitions, [&] { written = p_a->serialize(true); });
  const double deserialize_us = meanMicroseconds(repetitions, [&] { p_b->deserialize(text); });
  const double absurd_us = meanMicroseconds(repetitions, [&] { p_b->deserialize(absurd); });
  const int short_list = 20000;
  const int long_list = 80000;
  const std::string short_text = manyInterests(short_list);
  const std::string long_text = manyInterests(long_list);
  const int list_repetitions = std::max(1, repetitions / 4000);
  const double short_us =
      meanMicroseconds(list_repetitions, [&] { p_b->deserialize(short_text); });
  const double long_us = meanMicroseconds(list_repetitions, [&] { p_b->deserialize(long_text); });

  std::printf("text of %zu characters, %d repetitions\n", text.size(), repetitions);
  std::printf("serialize(true):                  %8.2f us\n", serialize_us);
  std::printf("deserialize(full text):           %8.2f us\n", deserialize_us);
  std::printf("deserialize(event_count 2e9):     %8.2f us\n", absurd_us);
  std::printf("deserialize(%d names):         %8.2f us\n", short_list, short_us);
  std::printf("deserialize(%d names):         %8.2f us\n", long_list, long_us);
  std::printf("cost of one name, long / short:   %8.2f\n",
              (long_us / long_list) / (short_us / short_list));
  world.shutDown();
  qf::LogManager::getInstance().shutDown();
  return written == text ? 0 : 1;
}
