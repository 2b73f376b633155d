/*
 * Reads environment variables as text or as a yes-or-no flag, with an unset variable treated as an
 * empty one.
 */
#include "quillfen/core/Environment.h"

#include <cstdlib>

namespace qf {

const char *const HEADLESS_VARIABLE = "QF_HEADLESS";
const char *const SEED_VARIABLE = "QF_SEED";

std::string environmentValue(const char *name) {
  const char *value = std::getenv(name);
  return value == nullptr ? "" : value;
}

int environmentFlag(const char *name) {
  const std::string value = environmentValue(name);
  for (const char *no : {"", "0", "no", "false", "off"})
    if (value == no)
      return 0;
  // The match is exact and case-sensitive, so "True" gives -1.
  for (const char *yes : {"1", "yes", "true", "on"})
    if (value == yes)
      return 1;
  return -1;
}

} // namespace qf
