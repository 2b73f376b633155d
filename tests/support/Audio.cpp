/*
 * Steers OpenAL Soft through environment variables alone, which programs started later inherit.
 */
#include "support/Audio.h"

#include <cstdlib>

namespace qftest {

const char *const NO_AUDIO_DRIVER = "qf-no-such-driver";

void useNoAudioDevice() {
  unsetenv("ALSOFT_CONF");
  setenv("ALSOFT_DRIVERS", NO_AUDIO_DRIVER, 1);
}

} // namespace qftest
