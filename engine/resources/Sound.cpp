#include "quillfen/resources/Sound.h"

#include "quillfen/core/LogManager.h"

namespace qf {

Sound::Sound() : label("[Undefined]") {}

Sound::~Sound() { sound.resetBuffer(); }

bool Sound::loadFromFile(const std::string &file_name) {
  if (!sound_buffer.loadFromFile(file_name))
    return false;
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
