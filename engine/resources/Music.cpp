#include "quillfen/resources/Music.h"

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextFile.h"
#include "quillfen/resources/Sound.h"

namespace qf {

Music::Music() : label("[Undefined]") {}

bool Music::openFromFile(const std::string &file_name, std::string &why) {
  if (checkRegularFile(file_name, why) != 0)
    return false;
  if (!music.openFromFile(file_name)) {
    why = NOT_A_SOUND;
    return false;
  }
  return true;
}

void Music::play() {
  LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
  // Looping must be on before the stream starts: a piece shorter than the
  // stream's first buffers is otherwise read to its end, and marked as
  // finished, before the setting arrives.
  music.setLoop(true);
  music.play();
}

void Music::stop() { music.stop(); }

bool Music::isPlaying() const { return music.getStatus() == sf::SoundSource::Playing; }

bool Music::isLooping() const { return music.getLoop(); }

std::string Music::getLabel() const { return label; }

void Music::setLabel(std::string new_label) { label = std::move(new_label); }

} // namespace qf
