/*
 * Keeps one set of switches, built on first use and shared by reference.
 */
#include "quillfen/core/internal/EngineSwitches.h"

namespace qf {

EngineSwitches &engineSwitches() {
  static EngineSwitches switches;
  return switches;
}

} // namespace qf
