#ifndef QF_TEST_SKIPPING_H
#define QF_TEST_SKIPPING_H

// Skipping a test that cannot run here, except under CI: there a skip would
// hide a missing part (a display that did not start, say) behind a green
// suite, so it is a failure instead.

#include <gtest/gtest.h>

namespace qftest {

// Whether skips are failures: the environment variable CI is "true", as CI
// systems (and .ci/run) set it.
bool skipsAreFailures();

} // namespace qftest

// Skips the current test with reason, or fails it under CI.
#define QF_SKIP_UNLESS_CI(reason)                                                                  \
  do {                                                                                             \
    if (qftest::skipsAreFailures())                                                                \
      GTEST_FAIL() << (reason) << " (CI=true: this test may not be skipped)";                     \
    GTEST_SKIP() << (reason);                                                                      \
  } while (0)

#endif
