#ifndef QF_TEST_AUDIO_H
#define QF_TEST_AUDIO_H

// The audio a test plays into: OpenAL Soft's null output (a device that
// plays into nothing) or no device at all, as on a machine without a sound
// card.

namespace qftest {

// A driver OpenAL Soft does not have: with it no audio device opens.
extern const char *const NO_AUDIO_DRIVER;

// From now on in this process (and the programs it starts), no audio
// device opens. Must come before the first sound or music is loaded.
void useNoAudioDevice();

} // namespace qftest

#endif
