#ifndef QF_AUDIO_DEVICE_H
#define QF_AUDIO_DEVICE_H

// Whether sounds and music reach an audio device. Headless runs, fast
// replays among them, never open one. Otherwise the default device is tried
// once, when the first sound or music is loaded: on a machine without one
// the log says so once, sounds and music are silent, and nothing calls the
// audio library's playing functions (which misbehave without a device).
// What the sound system beneath says while trying goes to the log at level
// 5, never to standard error.

namespace qf {

// Whether a sound or music loaded now plays through an audio device.
bool isAudioLive();

} // namespace qf

#endif
