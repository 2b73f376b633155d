#ifndef QF_SOUND_H
#define QF_SOUND_H

// A short sound effect held whole in memory and played once per call.

#include <memory>
#include <string>

namespace sf {
class Sound;
class SoundBuffer;
} // namespace sf

namespace qf {

// The most samples a sound may hold, all channels counted: over three
// minutes of CD-quality stereo, 32 MB decoded. A file whose header claims
// more is refused before anything is decoded.
const unsigned long long MAX_SOUND_SAMPLES = 1ULL << 24;

// The reason given for a file the audio library cannot read, sound or music.
extern const char *const NOT_A_SOUND;

class Sound {
public:
  Sound();
  // Detaches the samples from the voice before either goes.
  ~Sound();

  Sound(const Sound &) = delete;
  Sound &operator=(const Sound &) = delete;

  // Decodes a whole sound file and makes it what play() plays; false, with
  // why set to the reason (worded to follow the quoted file name), if it is
  // not a regular file, not a sound, longer than MAX_SOUND_SAMPLES or cut
  // short. The previous samples may then be lost. Without an audio device
  // (or headless) the file is read and checked just the same, and the sound
  // is silent.
  bool loadFromFile(const std::string &file_name, std::string &why);

  // Starts the sound from its beginning, once: a sound never loops. A
  // silent sound only logs that it plays.
  void play();

  // Stops the sound if it is playing.
  void stop();

  // Whether the sound is being heard now; never for a silent sound.
  bool isPlaying() const;

  // Whether the sound would start again when it ends.
  bool isLooping() const;

  // The name the sound is found by; "[Undefined]" until it is loaded.
  std::string getLabel() const;
  void setLabel(std::string new_label);

private:
  // Hands the file to the audio library as the voice's samples; false when
  // it does not hold what its header claims.
  bool loadVoice(const std::string &file_name);

  // Both null while the sound is silent. Declared before the voice, the
  // samples go after it.
  std::unique_ptr<sf::SoundBuffer> p_sound_buffer;
  std::unique_ptr<sf::Sound> p_sound;
  std::string label;
};

} // namespace qf

#endif
