#include "quillfen/resources/Sound.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextFile.h"

namespace qf {

const char *const NOT_A_SOUND = "is not a sound file the audio library can read";

Sound::Sound() : label("[Undefined]") {}

Sound::~Sound() { sound.resetBuffer(); }

bool Sound::loadFromFile(const std::string &file_name, std::string &why) {
  if (checkRegularFile(file_name, why) != 0)
    return false;
  // The header is read first: decoding makes room for every sample it
  // claims, however few the file holds.
  sf::InputSoundFile header;
  if (!header.openFromFile(file_name)) {
    why = NOT_A_SOUND;
    return false;
  }
  const unsigned long long samples = header.getSampleCount();
  if (samples > MAX_SOUND_SAMPLES) {
    why = "claims " + std::to_string(samples) + " samples, more than a sound may hold (" +
          std::to_string(MAX_SOUND_SAMPLES) + ")";
    return false;
  }
  if (!sound_buffer.loadFromFile(file_name)) {
    why = "does not hold the " + std::to_string(samples) + " samples its header claims";
    return false;
  }
  sound.setBuffer(sound_buffer);
  return true;
}

void Sound::play() {
  LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
  // Looping is settled before the voice starts, so no pass of the mixer sees
  // an older setting.
  sound.setLoop(false);
  sound.play();
}

void Sound::stop() { sound.stop(); }

bool Sound::isPlaying() const { return sound.getStatus() == sf::SoundSource::Playing; }

bool Sound::isLooping() const { return sound.getLoop(); }

std::string Sound::getLabel() const { return label; }

void Sound::setLabel(std::string new_label) { label = std::move(new_label); }

} // namespace qf
