#include "quillfen/resources/Music.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/TextFile.h"
#include "quillfen/resources/internal/AudioDevice.h"
#include "quillfen/resources/Sound.h"

namespace qf {

Music::Music() : silent_looping(false), label("[Undefined]") {}

Music::~Music() = default;

bool Music::openFromFile(const std::string &file_name, std::string &why) {
  if (checkRegularFile(file_name, why) != 0)
    return false;
  bool opened = false;
  if (isAudioLive()) {
    if (!p_music)
      p_music = std::make_unique<sf::Music>();
    opened = p_music->openFromFile(file_name);
  } else {
    // The same reading of the file the stream would start with.
    p_music.reset();
    sf::InputSoundFile file;
    opened = file.openFromFile(file_name);
  }
  if (!opened) {
    why = NOT_A_SOUND;
    return false;
  }
  return true;
}

void Music::play() {
  LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
  silent_looping = true;
  if (!p_music)
    return;
  // Looping must be on before the stream starts: a piece shorter than the
  // stream's first buffers is otherwise read to its end, and marked as
  // finished, before the setting arrives.
  p_music->setLoop(true);
  p_music->play();
}

void Music::stop() {
  if (p_music)
    p_music->stop();
}

bool Music::isPlaying() const {
  return p_music && p_music->getStatus() == sf::SoundSource::Playing;
}

bool Music::isLooping() const { return p_music ? p_music->getLoop() : silent_looping; }

std::string Music::getLabel() const { return label; }

void Music::setLabel(std::string new_label) { label = std::move(new_label); }

} // namespace qf
