/*
 * Makes skips count as failures only when CI is exactly "true", not "1".
 */
#include "support/Skipping.h"

#include <cstdlib>
#include <cstring>

namespace qftest {

bool skipsAreFailures() {
  const char *ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

} // namespace qftest
