/*
 * Runs the engine without a window in a scratch folder and checks how it starts, loops and shuts
 * down. Probe objects receive the step events, note them and set game over at a chosen step, which
 * is how run() comes to return. The tests then compare the noted steps, the time taken and the
 * lines of the log. The managers are single shared objects, so each test has to shut down what it
 * started, and settings changed through Config after startUp() apply to the next run().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/hud/ViewObject.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/EventTimer.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/Timer.h>
#include <quillfen/world/WorldManager.h>

#include "support/ScratchDir.h"

using qftest::ScratchDir;

namespace {

// Records the step events it receives; sets game over at a chosen step and
// can make chosen passes slow.
class StepProbe : public qf::Object {
public:
  // Without this the world would not pass step events on to the probe, and run() would have
  // nothing to end it.
  StepProbe() { registerInterest(qf::STEP_EVENT); }

  // Returns 1 for an event it used and 0 for one it ignored. The step is noted before the sleep
  // and before game over, so the last step is in the list too.
  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::STEP_EVENT)
      return 0;
    const int step = static_cast<const qf::EventStep *>(p_event)->getStepCount();
    steps.push_back(step);
    if (step == slow_step)
      std::this_thread::sleep_for(std::chrono::milliseconds(slow_ms));
    if (step == last_step)
      qf::GameManager::getInstance().setGameOver();
    return 1;
  }

  std::vector<int> steps;
  // With the default of 0 the loop ends after its first pass, unless a test sets a later step.
  int last_step = 0;
  // Steps count from 0, so -1 matches none and no pass is slowed.
  int slow_step = -1;
  int slow_ms = 0;
};

// A headless engine started in a scratch folder, with the log flushed.
class GameManagerTest : public testing::Test {
protected:
  void SetUp() override {
    // Has to be there before startUp(), which reads it; otherwise the engine would try to open a
    // window.
    dir.writeFile("qf-config.txt", "headless:true,\n");
    ASSERT_EQ(0, qf::GameManager::getInstance().startUp());
    qf::LogManager::getInstance().setFlush(true);
  }
  void TearDown() override {
    // Some tests shut the engine down themselves to read the finished log.
    if (qf::GameManager::getInstance().isStarted())
      qf::GameManager::getInstance().shutDown();
  }

  ScratchDir dir;
};

} // namespace

TEST_F(GameManagerTest, BannerAndVersionOpenTheLog) {
  EXPECT_TRUE(qf::GameManager::getInstance().isStarted());
  qf::GameManager::getInstance().shutDown();
  const auto lines = qftest::readLogLines();
  // Stops the test before lines[0] and lines[1] are read from a log that is too short.
  ASSERT_GE(lines.size(), 2u);
  // A line is the time, a space, the step count right-aligned in four columns, a space and the
  // message; before the loop the count is 0.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d\d:\d\d:\d\d    0 \*{52})"))) << lines[0];
  EXPECT_EQ("** Quillfen version 4.0 **", qftest::messageOf(lines[1]));
}

TEST_F(GameManagerTest, LoopEndsAtTheEndOfThePassThatSetGameOver) {
  // One millisecond a pass instead of the default 33 keeps the test short.
  qf::Config::getInstance().setFrameTime(1);
  StepProbe probe;
  probe.last_step = 3;
  qf::GameManager::getInstance().run();
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), probe.steps);
  // Passes 0 to 3 make four: the pass that set game over is still counted.
  EXPECT_EQ(4, qf::GameManager::getInstance().getStepCount());

  // A second run starts counting again from 0.
  probe.steps.clear();
  probe.last_step = 1;
  qf::GameManager::getInstance().run();
  EXPECT_EQ((std::vector<int>{0, 1}), probe.steps);
}

TEST_F(GameManagerTest, TimersAdvanceOnceAPassBeforeTheStepEvent) {
  qf::Config::getInstance().setFrameTime(1);
  // Started before the loop, for two passes: it fires in pass 1; started
  // again for one pass by the step handler of pass 1, it fires in pass 2.
  class Alarm : public StepProbe {
  public:
    // Timer events are noted here and do not reach StepProbe. Step events go to it first, so that
    // steps.back() is the current step.
    int eventHandler(const qf::Event *p_event) override {
      const int pass = qf::GameManager::getInstance().getStepCount();
      if (qf::eventAs<qf::EventTimer>(p_event) != nullptr) {
        seen.push_back("timer in pass " + std::to_string(pass));
        return 1;
      }
      StepProbe::eventHandler(p_event);
      seen.push_back("step " + std::to_string(steps.back()));
      // By now the timers have already advanced in pass 1, so a timer of one pass started here has
      // its first count in pass 2 and fires there, before step 2.
      if (steps.back() == 1)
        alarm.start(1);
      return 1;
    }

    qf::Timer alarm{this};
    std::vector<std::string> seen;
  } probe;
  probe.last_step = 3;
  // Pass 0 takes the count from 2 to 1 and pass 1 takes it to 0, so the alarm goes off in pass 1
  // ahead of its step.
  ASSERT_EQ(0, probe.alarm.start(2));
  qf::GameManager::getInstance().run();
  EXPECT_EQ((std::vector<std::string>{"step 0", "timer in pass 1", "step 1", "timer in pass 2",
                                      "step 2", "step 3"}),
            probe.seen);
}

TEST_F(GameManagerTest, LogLinesCarryTheStepCountOfTheirPass) {
  qf::Config::getInstance().setFrameTime(1);
  class Talker : public StepProbe {
  public:
    int eventHandler(const qf::Event *p_event) override {
      StepProbe::eventHandler(p_event);
      qf::LogManager::getInstance().writeLog("talking in pass %d", steps.back());
      return 1;
    }
  } talker;
  // Two digits, to show how the column is filled as well as that the count is right.
  talker.last_step = 12;
  qf::GameManager::getInstance().run();
  // Without this flag the test would pass on a log that lacks the line altogether.
  bool found = false;
  for (const std::string &line : qftest::readLogLines()) {
    if (qftest::messageOf(line) == "talking in pass 12") {
      // Skips the eight characters of the time and a space, then takes the four-column count and
      // the space after it.
      EXPECT_EQ("  12 ", line.substr(9, 5));
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(GameManagerTest, OverrunOfTheFirstPassIsReported) {
  StepProbe probe;
  probe.slow_step = 0;
  // Longer than the 33 ms frame time, so pass 0 is sure to overrun.
  probe.slow_ms = 50;
  probe.last_step = 0;
  qf::GameManager::getInstance().run();
  bool found = false;
  for (const std::string &message : qftest::readLogMessages()) {
    std::smatch m;
    if (std::regex_match(message, m,
                         std::regex(R"(GameManager::run\(\): Can't keep up! frame_time 33 ms, split (\d+) ms)"))) {
      found = true;
      EXPECT_GE(std::stoi(m[1]), 50);
      // Leaves 30 ms above the sleep for a busy machine, yet would catch a time measured from well
      // before the pass.
      EXPECT_LT(std::stoi(m[1]), 80);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(GameManagerTest, PassesAreHeldToTheFrameTime) {
  StepProbe probe;
  probe.last_step = 5;
  const auto start = std::chrono::steady_clock::now();
  qf::GameManager::getInstance().run();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Six passes of 33 ms: never shorter, since the loop sleeps out each pass.
  EXPECT_GE(elapsed, std::chrono::milliseconds(6 * 33 - 2));
  for (const std::string &message : qftest::readLogMessages())
    EXPECT_EQ(std::string::npos, message.find("Can't keep up")) << message;
}

// Every pass takes longer than a frame time of 0, so the overrun check has to leave this case out
// or the log would fill with messages.
TEST_F(GameManagerTest, ZeroFrameTimeRunsBackToBackWithoutMessages) {
  qf::Config::getInstance().setFrameTime(0);
  StepProbe probe;
  probe.last_step = 200;
  const auto start = std::chrono::steady_clock::now();
  qf::GameManager::getInstance().run();
  // At 33 ms a pass the 201 passes would take over 6 seconds, so half a second shows that nothing
  // waits.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(201u, probe.steps.size());
  for (const std::string &message : qftest::readLogMessages())
    EXPECT_EQ(std::string::npos, message.find("Can't keep up")) << message;
}

TEST_F(GameManagerTest, ShutDownClosesTheLogWithTheStoppedLines) {
  qf::GameManager::getInstance().shutDown();
  const auto messages = qftest::readLogMessages();
  // Guards the index below: with fewer than two messages, size() - 2 would wrap round to a huge
  // number.
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ("** Game stopped **", messages[messages.size() - 2]);
  EXPECT_EQ(std::string(52, '*'), messages.back());
  EXPECT_FALSE(qf::LogManager::getInstance().isStarted());
  EXPECT_FALSE(qf::GameManager::getInstance().isStarted());
  EXPECT_TRUE(qf::GameManager::getInstance().getGameOver());
}

// A line that keeps coming is written a few times, then only counted, with a note at the tenth and
// a total at the end. Three passes of six draws give 18.
TEST_F(GameManagerTest, HeadlessPassesWriteTheirRepeatedLinesOnlyAFewTimes) {
  EXPECT_TRUE(qf::LogManager::getInstance().getCollapseRepeats());
  qf::Config::getInstance().setFrameTime(0);
  // Shutting down deletes the objects still in the world, and this test does so itself while the
  // probe is there, so the probe cannot be a local variable.
  StepProbe *probe = new StepProbe; // owned by the world from here on
  probe->last_step = 2;
  // Drawn whatever the view: its five draws (the text, two rows of dashes,
  // two bars) and the frame's swap each find the graphics manager not
  // started: six times a pass.
  new qf::ViewObject;
  qf::GameManager::getInstance().run();
  qf::GameManager::getInstance().shutDown();
  std::vector<std::string> loop;
  // Keeps just the two kinds of line the loop repeats, in the order they were written, so that
  // start and stop messages do not matter.
  for (const std::string &message : qftest::readLogMessages())
    if (message.find("not started") != std::string::npos ||
        message.find("null window") != std::string::npos)
      loop.push_back(message);
  const std::string null_window =
      "InputManager::getInput(): GraphicsManager unexpectedly returned null window!";
  const std::string not_started = "GraphicsManager not started!";
  // Each pass asks for input once and then draws. Pass 0 brings 6 of the drawing lines, of which
  // the first REPEATS_WRITTEN are kept. Pass 1 brings numbers 7 to 12, so the note for the tenth
  // falls between the second and third input lines. The total follows pass 2.
  std::vector<std::string> expected = {null_window};
  expected.insert(expected.end(), qf::REPEATS_WRITTEN, not_started);
  expected.push_back(null_window);
  expected.push_back("LogManager::writeLog(): '" + not_started + "' has come 10 times");
  expected.push_back(null_window);
  expected.push_back("LogManager::writeLog(): '" + not_started + "' came 18 times in all");
  EXPECT_EQ(expected, loop);
}

TEST(GameManagerStart, HeadlessStartUpSaysSoAtLevelOne) {
  setenv("QF_LOG_LEVEL", "1", 1);
  ScratchDir dir;
  dir.writeFile("qf-config.txt", "headless:true,\n");
  ASSERT_EQ(0, qf::GameManager::getInstance().startUp());
  qf::GameManager::getInstance().shutDown();
  const auto messages = qftest::readLogMessages();
  // Gives the position of the first line that is exactly this text, or -1 if there is none, so the
  // order of two messages can be compared as numbers.
  auto at = [&](const std::string &text) {
    for (std::size_t i = 0; i < messages.size(); i++)
      if (messages[i] == text)
        return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(0, at("LogManager::startUp(): successfully started."));
  EXPECT_EQ(1, at(std::string(52, '*')));
  EXPECT_EQ(2, at("** Quillfen version 4.0 **"));
  EXPECT_EQ(3, at("Log Manager started."));
  // Position 4 is the dashed line that opens the settings dump.
  EXPECT_EQ(5, at("Quillfen configuration:"));
  EXPECT_LT(at("  Headless: true"), at("Headless mode enabled:"));
  EXPECT_EQ(at("Headless mode enabled:") + 1, at("--> Not starting GraphicsManager or InputManager."));
  EXPECT_LT(at("--> Not starting GraphicsManager or InputManager."), at("Resource manager started."));
  EXPECT_LT(at("Resource manager started."), at("World manager started."));
  // -1 means the line is absent: without a window the input manager is not started. Its stopped
  // line is still expected further down.
  EXPECT_EQ(-1, at("Input manager started"));
  EXPECT_LT(at("World manager started."), at("World Manager stopped"));
  EXPECT_LT(at("World Manager stopped"), at("Resource Manager stopped"));
  EXPECT_LT(at("Resource Manager stopped"), at("Input Manager stopped"));
  EXPECT_LT(at("Input Manager stopped"), at("** Game stopped **"));
}

TEST(GameManagerStart, ConfiguredSeedGivesTheSameRandomNumbers) {
  ScratchDir dir;
  dir.writeFile("qf-config.txt", "headless:true,\nrandom_seed:42,\n");
  ASSERT_EQ(0, qf::GameManager::getInstance().startUp());
  // The numbers are drawn while the engine runs and kept, because the same generator is seeded
  // again below to get the expected ones.
  std::vector<int> drawn;
  for (int i = 0; i < 5; i++)
    drawn.push_back(std::rand());
  qf::GameManager::getInstance().shutDown();
  // Starts the sequence for 42 afresh. The five numbers agree only if nothing drew from the
  // generator between the engine's seeding and the first draw above.
  std::srand(42);
  for (int i = 0; i < 5; i++)
    EXPECT_EQ(std::rand(), drawn[static_cast<std::size_t>(i)]);
}

TEST(GameManagerStart, SeedIsLoggedAtLevelTen) {
  setenv("QF_LOG_LEVEL", "10", 1);
  ScratchDir dir;
  dir.writeFile("qf-config.txt", "headless:true,\nrandom_seed:42,\n");
  ASSERT_EQ(0, qf::GameManager::getInstance().startUp());
  qf::GameManager::getInstance().shutDown();
  EXPECT_TRUE(qftest::logHas("GameManager()::startUp(): seed is 42"));
  EXPECT_TRUE(qftest::logHas("GameManager::startUp(): successfully started."));
}

// What the environment asks (as the command line's --headless and --seed
// do) wins over the configuration file, and shows in its dump.
TEST(GameManagerStart, TheEnvironmentAsksForHeadlessAndASeedOverTheFile) {
  setenv("QF_LOG_LEVEL", "1", 1);
  // The word yes is taken as well as the 1 that the command line sets.
  setenv("QF_HEADLESS", "yes", 1);
  setenv("QF_SEED", "1234", 1);
  ScratchDir dir;
  dir.writeFile("qf-config.txt", "headless:false,\nrandom_seed:42,\n");
  ASSERT_EQ(0, qf::GameManager::getInstance().startUp());
  const qf::Config &config = qf::Config::getInstance();
  EXPECT_TRUE(config.getHeadless());
  // Headless from the environment also means full speed. The same setting in the file leaves the
  // frame time at 33, as the overrun test shows.
  EXPECT_EQ(0, config.getFrameTime());
  EXPECT_EQ(1234, config.getRandomSeed());
  // Without a window, the world is as big as the grid a window would have.
  EXPECT_EQ(qf::Box(qf::Position(0, 0), 80, 24), qf::WorldManager::getInstance().getView());
  EXPECT_EQ(qf::Box(qf::Position(0, 0), 80, 24), qf::WorldManager::getInstance().getBoundary());
  std::vector<int> drawn;
  for (int i = 0; i < 3; i++)
    drawn.push_back(std::rand());
  qf::GameManager::getInstance().shutDown();
  EXPECT_TRUE(qftest::logHas("  Headless: true"));
  std::srand(1234);
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(std::rand(), drawn[static_cast<std::size_t>(i)]);
}

// A bad value stops the start with a message and the usage status; it is not ignored in favour of
// the file or a default.
TEST(GameManagerStart, ASettingOfTheEnvironmentItDoesNotTakeStopsTheStart) {
  const struct {
    const char *variable;
    const char *value;
    const char *says;
  } cases[] = {
      {"QF_HEADLESS", "maybe", "QF_HEADLESS is 'maybe': it takes 1 (no window, full speed) or 0"},
      {"QF_SEED", "4x\x1b", "QF_SEED is '4x\\x1b': it takes a whole number"},
      {"QF_SEED", "99999999999", "QF_SEED is '99999999999': it takes a whole number"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.says);
    // Both are cleared in each round, or the "maybe" of the first row would still be there to stop
    // the start in the second.
    unsetenv("QF_HEADLESS");
    unsetenv("QF_SEED");
    setenv(c.variable, c.value, 1);
    ScratchDir dir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, qf::GameManager::getInstance().startUp());
    qf::GameManager::getInstance().shutDown();
    const std::string err = testing::internal::GetCapturedStderr();
    // Looks for the message anywhere in the captured text, since other lines may stand around it.
    EXPECT_NE(std::string::npos, err.find(std::string("GameManager::startUp(): Error! ") + c.says))
        << err;
    EXPECT_EQ(qf::USAGE_STATUS, qf::GameManager::getInstance().getExitStatus());
  }
  // The last row left a bad seed in the environment; QF_HEADLESS was already cleared at the start
  // of that round.
  unsetenv("QF_SEED");
}

// The working folder is removed while the process is in it, so the log file cannot be created
// there.
TEST(GameManagerStart, LogThatCannotStartFailsTheStart) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir("gone", 0700));
  ASSERT_EQ(0, chdir("gone"));
  // Needs the full path, because a relative name would be looked up inside the folder being
  // removed.
  ASSERT_EQ(0, rmdir((dir.path() + "/gone").c_str()));
  testing::internal::CaptureStderr();
  EXPECT_EQ(-1, qf::GameManager::getInstance().startUp());
  const std::string err = testing::internal::GetCapturedStderr();
  // The $ demands that this is the last thing written to standard error.
  EXPECT_TRUE(std::regex_search(err, std::regex("Error starting LogManager!\n$"))) << err;
  EXPECT_FALSE(qf::GameManager::getInstance().isStarted());
}

// Game over is set during the step event, and the world's update comes later in the same pass:
// with a velocity of 1 the object still moves from (0, 0) to (1, 0).
TEST_F(GameManagerTest, PassThatSetsGameOverStillUpdatesTheWorld) {
  qf::Config::getInstance().setFrameTime(1);
  StepProbe *probe = new StepProbe; // owned by the world from here on
  probe->setSolidness(qf::SPECTRAL);
  probe->setXVelocity(1);
  probe->last_step = 0;
  qf::GameManager::getInstance().run();
  EXPECT_EQ(qf::Position(1, 0), probe->getPosition());
  EXPECT_EQ(1, qf::GameManager::getInstance().getStepCount());
}

TEST_F(GameManagerTest, HeadlessWorldAndViewAreEmpty) {
  const qf::Box empty(qf::Position(0, 0), 0, 0);
  EXPECT_EQ(empty, qf::WorldManager::getInstance().getBoundary());
  EXPECT_EQ(empty, qf::WorldManager::getInstance().getView());
}

TEST_F(GameManagerTest, ShutDownDeletesTheObjectsLeftInTheWorld) {
  class Counted : public qf::Object {
  public:
    explicit Counted(int *deleted) : deleted(deleted) {}
    ~Counted() override { ++*deleted; }
    // Points at a variable of the test, because the count has to outlast the objects that raise
    // it.
    int *deleted;
  };
  int deleted = 0;
  // The pointer is not kept: a new object puts itself into the world, which deletes it at
  // shutdown.
  new Counted(&deleted);
  new Counted(&deleted);
  // Called here so that the count can be checked; TearDown() then finds the engine stopped and
  // leaves it alone.
  qf::GameManager::getInstance().shutDown();
  EXPECT_EQ(2, deleted);
}
