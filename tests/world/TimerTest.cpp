// Timers: when they fire, in what order, what handlers may do to them while
// they fire, and that they go with their objects.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quillfen/world/EventTimer.h>
#include <quillfen/world/Timer.h>

#include "world/AllocationCounter.h"
#include "world/WorldTestSupport.h"

using qf::Timer;
using qftest::logHas;

namespace {

// An object with four timers, a to d, held as the engine expects, as
// members; d is held through a pointer so that a handler can destroy it.
// Each firing is written to the journal as "<name>.<timer> <pass>", and
// on_fire runs after that.
class Clockwork : public qf::Object {
public:
  Clockwork(std::string name, qftest::Journal &journal, const int &pass)
      : name(std::move(name)), journal(journal), pass(pass) {}

  int eventHandler(const qf::Event *p_event) override {
    const auto *p_fired = qf::eventAs<qf::EventTimer>(p_event);
    if (p_fired == nullptr)
      return 0;
    const std::string which = timerName(p_fired->getTimer());
    journal.add(name + "." + which + " " + std::to_string(pass));
    if (on_fire)
      on_fire(which);
    return 1;
  }

  std::string timerName(const Timer *p_timer) const {
    if (p_timer == &a)
      return "a";
    if (p_timer == &b)
      return "b";
    if (p_timer == &c)
      return "c";
    if (p_timer == p_d.get())
      return "d";
    return "?";
  }

  std::string name;
  qftest::Journal &journal;
  const int &pass;
  Timer a{this};
  Timer b{this};
  Timer c{this};
  std::unique_ptr<Timer> p_d = std::make_unique<Timer>(this);
  std::function<void(const std::string &)> on_fire;
};

// The world started, and passes counted from 1 as the timers advance.
class Timers : public qftest::WorldTest {
protected:
  Clockwork *make(const std::string &name) { return new Clockwork(name, journal, pass); }

  // Advances the timers through n passes.
  void passes(int n) {
    for (int i = 0; i < n; i++) {
      pass++;
      Timer::advanceAll();
    }
  }

  int pass = 0;
};

} // namespace

TEST_F(Timers, AOneShotTimerFiresOnceThatManyPassesLater) {
  Clockwork *p_o = make("o");
  ASSERT_EQ(0, p_o->a.start(3));
  EXPECT_TRUE(p_o->a.isRunning());
  EXPECT_FALSE(p_o->a.isRepeating());
  EXPECT_EQ(3, p_o->a.getPasses());
  std::vector<int> left;
  for (int i = 0; i < 5; i++) {
    left.push_back(p_o->a.getPassesLeft());
    passes(1);
  }
  EXPECT_EQ((std::vector<int>{3, 2, 1, 0, 0}), left);
  EXPECT_EQ((std::vector<std::string>{"o.a 3"}), journal.all());
  EXPECT_FALSE(p_o->a.isRunning());
  EXPECT_EQ(3, p_o->a.getPasses());
  EXPECT_EQ(p_o, p_o->a.getOwner());
}

TEST_F(Timers, FiringPassesFollowTheCountAndWhetherItRepeats) {
  const struct {
    int passes;
    bool repeating;
    std::vector<std::string> fired;
  } cases[] = {
      {1, false, {"o.a 1"}},
      {1, true, {"o.a 1", "o.a 2", "o.a 3", "o.a 4", "o.a 5", "o.a 6", "o.a 7"}},
      {3, true, {"o.a 3", "o.a 6"}},
      {7, false, {"o.a 7"}},
      {8, true, {}},
  };
  for (const auto &c : cases) {
    Clockwork *p_o = make("o");
    journal.clear();
    pass = 0;
    ASSERT_EQ(0, p_o->a.start(c.passes, c.repeating));
    passes(7);
    EXPECT_EQ(c.fired, journal.all()) << c.passes << (c.repeating ? " repeating" : " once");
    EXPECT_EQ(c.repeating, p_o->a.isRunning()) << c.passes;
    delete p_o;
  }
}

TEST_F(Timers, StartingAgainCountsFromTheStartAndStoppingEndsIt) {
  Clockwork *p_o = make("o");
  p_o->a.start(3, true);
  p_o->b.start(3);
  passes(2);
  p_o->a.start(3, true); // in pass 2: next fires in pass 5
  p_o->b.stop();
  EXPECT_FALSE(p_o->b.isRunning());
  EXPECT_EQ(0, p_o->b.getPassesLeft());
  p_o->b.stop(); // stopping a stopped timer does nothing
  passes(6);
  EXPECT_EQ((std::vector<std::string>{"o.a 5", "o.a 8"}), journal.all());
}

TEST_F(Timers, TimersDueTogetherFireInTheOrderTheyWereLastStarted) {
  Clockwork *p_x = make("x");
  Clockwork *p_y = make("y");
  p_x->a.start(2);
  p_y->a.start(2);
  p_x->b.start(2);
  p_y->b.start(1, true);
  p_x->a.start(2); // started again: now the last
  passes(2);
  EXPECT_EQ((std::vector<std::string>{"y.b 1", "y.a 2", "x.b 2", "y.b 2", "x.a 2"}),
            journal.all());
}

TEST_F(Timers, HandlersMayStopStartAndDestroyTimersWhileTheyFire) {
  // All five are due in pass 1, in the order o.a, o.b, o.c, p.d, p.a. When
  // o.a fires it stops o.b, destroys p.d and starts o.c again for two
  // passes; when p.a fires it starts p.b for one pass. Timers started during
  // the pass count from the next pass on.
  Clockwork *p_o = make("o");
  Clockwork *p_p = make("p");
  p_o->a.start(1);
  p_o->b.start(1);
  p_o->c.start(1);
  p_p->p_d->start(1);
  p_p->a.start(1);
  p_o->on_fire = [p_o, p_p](const std::string &which) {
    if (which != "a")
      return;
    p_o->b.stop();
    p_p->p_d.reset();
    p_o->c.start(2);
  };
  p_p->on_fire = [p_p](const std::string &which) {
    if (which == "a")
      p_p->b.start(1);
  };
  passes(3);
  EXPECT_EQ((std::vector<std::string>{"o.a 1", "p.a 1", "p.b 2", "o.c 3"}), journal.all());
}

TEST_F(Timers, AHandlerMayDestroyTheTimerThatIsFiringAndTheObjectsOfTheNextOnes) {
  // Due in pass 1 in this order: o.d, o.a, q.b, q.c. o.d destroys itself
  // while it fires; o.a deletes q, and with it q.b and q.c.
  Clockwork *p_o = make("o");
  Clockwork *p_q = make("q");
  p_o->p_d->start(1, true);
  p_o->a.start(1);
  p_q->b.start(1, true);
  p_q->c.start(1);
  p_o->on_fire = [p_o, p_q](const std::string &which) {
    if (which == "d")
      p_o->p_d.reset();
    if (which == "a")
      delete p_q;
  };
  passes(2);
  EXPECT_EQ((std::vector<std::string>{"o.d 1", "o.a 1"}), journal.all());
  EXPECT_EQ(nullptr, p_o->p_d);
  // The running timers are whole again: a new one fires as it should.
  Clockwork *p_r = make("r");
  p_r->a.start(1);
  passes(1);
  EXPECT_EQ((std::vector<std::string>{"o.d 1", "o.a 1", "r.a 3"}), journal.all());
}

TEST_F(Timers, AnObjectsTimersGoWithItWhenTheWorldDeletesIt) {
  Clockwork *p_o = make("o");
  Clockwork *p_p = make("p");
  p_o->a.start(2);
  p_o->b.start(1, true);
  p_p->a.start(2);
  passes(1);
  world.markForDelete(p_o);
  world.update();
  passes(2);
  EXPECT_EQ((std::vector<std::string>{"o.b 1", "p.a 2"}), journal.all());
}

TEST_F(Timers, TheTimersOfAnInactiveObjectWait) {
  Clockwork *p_o = make("o");
  p_o->a.start(2, true);
  passes(1);
  p_o->setActive(false);
  passes(3);
  EXPECT_EQ(1, p_o->a.getPassesLeft());
  p_o->setActive(true);
  passes(3);
  EXPECT_EQ((std::vector<std::string>{"o.a 5", "o.a 7"}), journal.all());
}

TEST_F(Timers, FewerThanOnePassOrNoOwnerIsRefusedAndLogged) {
  Clockwork *p_o = make("o");
  ASSERT_EQ(0, p_o->a.start(4, true));
  for (int passes_asked : {0, -3}) {
    EXPECT_EQ(-1, p_o->a.start(passes_asked)) << passes_asked;
    EXPECT_TRUE(logHas("Timer::start(): " + std::to_string(passes_asked) +
                       " passes is fewer than one; not started."));
  }
  // Unchanged: still running, repeating, four passes.
  EXPECT_TRUE(p_o->a.isRunning());
  EXPECT_TRUE(p_o->a.isRepeating());
  EXPECT_EQ(4, p_o->a.getPassesLeft());

  Timer orphan(nullptr);
  EXPECT_EQ(-1, orphan.start(3));
  EXPECT_TRUE(logHas("Timer::start(): Timer has no owner; not started."));
  EXPECT_FALSE(orphan.isRunning());
}

TEST_F(Timers, AdvancingFromAHandlerIsRefused) {
  Clockwork *p_o = make("o");
  p_o->a.start(1, true);
  p_o->b.start(2);
  p_o->on_fire = [](const std::string &which) {
    if (which == "a")
      Timer::advanceAll();
  };
  passes(2);
  EXPECT_TRUE(logHas("Timer::advanceAll(): Already advancing; ignored."));
  // Each pass counted once: b fires in pass 2, not earlier.
  EXPECT_EQ((std::vector<std::string>{"o.a 1", "o.a 2", "o.b 2"}), journal.all());
}

namespace {

// Counts its firings without a journal, which would allocate; each firing
// of slow starts once again, as a game restarts a timer from its handler.
class Ticker : public qf::Object {
public:
  int eventHandler(const qf::Event *p_event) override {
    const auto *p_fired = qf::eventAs<qf::EventTimer>(p_event);
    if (p_fired == nullptr)
      return 0;
    fired++;
    if (p_fired->getTimer() == &slow)
      once.start(2);
    return 1;
  }

  Timer fast{this};
  Timer slow{this};
  Timer once{this};
  int fired = 0;
};

} // namespace

TEST_F(Timers, AdvancingAndFiringAllocateNothing) {
  const long made_from = qftest::allocationCount();
  std::vector<Ticker *> tickers;
  for (int i = 0; i < 50; i++) {
    auto *p_t = new Ticker;
    p_t->fast.start(1 + i % 3, true);
    p_t->slow.start(5, true);
    tickers.push_back(p_t);
  }
  // The counter must see the tickers made, or seeing nothing below proves
  // nothing.
  ASSERT_LT(made_from, qftest::allocationCount());
  const long before = qftest::allocationCount();
  passes(100);
  const long after = qftest::allocationCount();
  EXPECT_EQ(before, after);
  // The fast ones fire every pass, every second or every third pass; each
  // slow one 20 times, and its once 19 times (the last start is still
  // counting).
  int fired = 0;
  for (const Ticker *p_t : tickers)
    fired += p_t->fired;
  EXPECT_EQ(17 * 100 + 17 * 50 + 16 * 33 + 50 * 20 + 50 * 19, fired);
}
