#include <gtest/gtest.h>

#include <cstdint>

#include <quillfen/core/internal/LoopClock.h>

namespace {

const std::uint32_t HOUR = qf::MICROSECONDS_PER_HOUR;

} // namespace

TEST(LoopClock, ElapsedWithinAndAcrossTheHour) {
  struct Case {
    std::uint32_t from;
    std::uint32_t to;
    std::int32_t elapsed;
  };
  const Case cases[] = {
      {1000, 34000, 33000},
      // Stamps above INT32_MAX are still exact: the arithmetic is unsigned.
      {3000000000u, 3000033000u, 33000},
      {HOUR - 10000, 5000, 15000}, // the UTC hour changed between the readings
      {HOUR - 1, 0, 1},
      {7, 7, 0},
      {0, HOUR - 1, static_cast<std::int32_t>(INT32_MAX)}, // longer than an int32 holds
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.elapsed, qf::loopElapsed(c.from, c.to)) << c.from << " -> " << c.to;
}

TEST(LoopClock, StampStaysWithinTheHour) {
  const std::uint32_t a = qf::loopStamp();
  const std::uint32_t b = qf::loopStamp();
  EXPECT_LT(a, HOUR);
  EXPECT_LT(b, HOUR);
  EXPECT_LT(qf::loopElapsed(a, b), 1000000);
}

TEST(FramePacer, SleepsWhatIsLeftLessTheCarriedOversleep) {
  qf::FramePacer pacer(33);
  EXPECT_EQ(23000, pacer.sleepTime(10000));
  pacer.slept(23000, 23400);
  EXPECT_EQ(400, pacer.getAdjust());
  EXPECT_EQ(22600, pacer.sleepTime(10000));
  pacer.slept(22600, 22500); // woke early: no correction
  EXPECT_EQ(0, pacer.getAdjust());
}

TEST(FramePacer, OverrunIsReportedOnlyWithoutACarriedCorrection) {
  qf::FramePacer pacer(33);
  EXPECT_LE(pacer.sleepTime(50000), 0);
  EXPECT_TRUE(pacer.overran());

  pacer.slept(20000, 20300);
  EXPECT_LE(pacer.sleepTime(50000), 0);
  EXPECT_FALSE(pacer.overran()); // the late pass followed an oversleep
  EXPECT_EQ(0, pacer.getAdjust());
  EXPECT_TRUE(pacer.overran());  // the next one is reported
}

TEST(FramePacer, ZeroFrameTimeNeverSleepsNorReports) {
  qf::FramePacer pacer(0);
  EXPECT_LE(pacer.sleepTime(0), 0);
  EXPECT_LE(pacer.sleepTime(5000), 0);
  EXPECT_FALSE(pacer.overran());
}

TEST(FramePacer, ArithmeticWrapsLikeInt32WithoutOverflow) {
  // A frame time too large for microseconds in an int32 wraps as 32-bit
  // arithmetic does, rather than being undefined.
  qf::FramePacer pacer(3000000);
  EXPECT_EQ(static_cast<std::int32_t>(3000000000u - 4294967296u), pacer.sleepTime(0));
  qf::FramePacer slow(33);
  EXPECT_EQ(33000 - INT32_MAX, slow.sleepTime(INT32_MAX));
}
