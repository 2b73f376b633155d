#include "quillfen/resources/Sound.h"

#include <algorithm>
#include <array>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/TextFile.h"
#include "quillfen/resources/internal/AudioDevice.h"

namespace qf {

const char *const NOT_A_SOUND = "is not a sound file the audio library can read";

namespace {

// Whether file holds the samples its header claims, read a piece at a time:
// what a silent sound checks without keeping them.
bool holdsSamples(sf::InputSoundFile &file, unsigned long long samples) {
  std::array<sf::Int16, 4096> piece;
  unsigned long long read = 0;
  while (read < samples) {
    const unsigned long long wanted = std::min<unsigned long long>(piece.size(), samples - read);
    const sf::Uint64 got = file.read(piece.data(), wanted);
    if (got == 0)
      return false;
    read += got;
  }
  return true;
}

} // namespace

Sound::Sound() : label("[Undefined]") {}

Sound::~Sound() {
  if (p_sound)
    p_sound->resetBuffer();
}

bool Sound::loadFromFile(const std::string &file_name, std::string &why) {
  if (checkRegularFile(file_name, why) != 0)
    return false;
  // The header is read first: decoding makes room for every sample it
  // claims, however few the file holds.
  sf::InputSoundFile file;
  if (!file.openFromFile(file_name)) {
    why = NOT_A_SOUND;
    return false;
  }
  const unsigned long long samples = file.getSampleCount();
  if (samples > MAX_SOUND_SAMPLES) {
    why = "claims " + std::to_string(samples) + " samples, more than a sound may hold (" +
          std::to_string(MAX_SOUND_SAMPLES) + ")";
    return false;
  }
  bool whole = false;
  if (isAudioLive()) {
    whole = loadVoice(file_name);
  } else {
    p_sound.reset();
    p_sound_buffer.reset();
    whole = holdsSamples(file, samples);
  }
  if (!whole) {
    why = "does not hold the " + std::to_string(samples) + " samples its header claims";
    return false;
  }
  return true;
}

bool Sound::loadVoice(const std::string &file_name) {
  if (!p_sound_buffer)
    p_sound_buffer = std::make_unique<sf::SoundBuffer>();
  if (!p_sound)
    p_sound = std::make_unique<sf::Sound>();
  if (!p_sound_buffer->loadFromFile(file_name))
    return false;
  p_sound->setBuffer(*p_sound_buffer);
  return true;
}

void Sound::play() {
  LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
  if (!p_sound)
    return;
  // Looping is settled before the voice starts, so no pass of the mixer sees
  // an older setting.
  p_sound->setLoop(false);
  p_sound->play();
}

void Sound::stop() {
  if (p_sound)
    p_sound->stop();
}

bool Sound::isPlaying() const {
  return p_sound && p_sound->getStatus() == sf::SoundSource::Playing;
}

bool Sound::isLooping() const { return p_sound && p_sound->getLoop(); }

std::string Sound::getLabel() const { return label; }

void Sound::setLabel(std::string new_label) { label = std::move(new_label); }

} // namespace qf
