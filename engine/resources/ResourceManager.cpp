#include "quillfen/resources/ResourceManager.h"

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/resources/Music.h"
#include "quillfen/resources/Sound.h"
#include "quillfen/resources/Sprite.h"
#include "quillfen/resources/SpriteFile.h"

namespace qf {

ResourceManager::ResourceManager() : sprite_count(0), sound_count(0), music_count(0) {
  setType("ResourceManager");
}

ResourceManager::~ResourceManager() = default;

ResourceManager &ResourceManager::getInstance() {
  static ResourceManager instance;
  return instance;
}

int ResourceManager::startUp() {
  for (int i = 0; i < sprite_count; i++)
    retired_sprites.push_back(std::move(sprites[static_cast<std::size_t>(i)]));
  sprite_count = 0;
  sound_count = 0;
  music_count = 0;
  Manager::startUp();
  LogManager::getInstance().writeLog(1, "ResourceManager::startUp(): successfully started.");
  return 0;
}

void ResourceManager::shutDown() {
  for (int i = 0; i < sprite_count; i++)
    sprites[static_cast<std::size_t>(i)].reset();
  sprite_count = 0;
  retired_sprites.clear();
  for (int i = 0; i < sound_count; i++)
    sounds[static_cast<std::size_t>(i)]->stop();
  for (int i = 0; i < music_count; i++)
    musics[static_cast<std::size_t>(i)]->stop();
  Manager::shutDown();
}

int ResourceManager::loadSprite(std::string file_name, std::string label) {
  LogManager &log = LogManager::getInstance();
  if (!isStarted()) {
    log.writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (sprite_count == MAX_SPRITES) {
    log.writeLog("ResourceManager::loadSprite(): Unable to add more Sprites (max is %d)\n",
                 MAX_SPRITES);
    return -1;
  }
  std::unique_ptr<Sprite> sprite = readSpriteFile(file_name);
  if (!sprite)
    return -1;
  sprite->setLabel(label);
  sprites[static_cast<std::size_t>(sprite_count)] = std::move(sprite);
  sprite_count++;
  log.writeLog(1, "ResourceManager::loadSprite(): Sprite '%s' successfully loaded",
               escapeText(label).c_str());
  return 0;
}

Sprite *ResourceManager::getSprite(std::string label) const {
  for (int i = 0; i < sprite_count; i++) {
    Sprite *p_sprite = sprites[static_cast<std::size_t>(i)].get();
    if (p_sprite->getLabel() == label)
      return p_sprite;
  }
  return nullptr;
}

int ResourceManager::getSpriteCount() const { return sprite_count; }

int ResourceManager::loadSound(std::string file_name, std::string label) {
  LogManager &log = LogManager::getInstance();
  if (!isStarted()) {
    log.writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (sound_count == MAX_SOUNDS) {
    log.writeLog("ResourceManager::loadSound(): Unable to add more sounds (max is %d)",
                 MAX_SOUNDS);
    return -1;
  }
  // A failed load leaves the count as it was, so the next load reuses this entry.
  std::unique_ptr<Sound> &slot = sounds[static_cast<std::size_t>(sound_count)];
  if (!slot)
    slot = std::make_unique<Sound>();
  Sound &entry = *slot;
  std::string why;
  if (!entry.loadFromFile(file_name, why)) {
    const std::string shown_name = escapeText(file_name);
    log.writeLog("ResourceManager::loadSound(): Cannot load sound from file '%s'",
                 shown_name.c_str());
    log.writeLog("ResourceManager::loadSound(): Warning! '%s' %s.", shown_name.c_str(),
                 why.c_str());
    return -1;
  }
  entry.setLabel(label);
  log.writeLog(1, "ResourceManager::loadSound(): Sound '%s' successfully loaded",
               escapeText(entry.getLabel()).c_str());
  sound_count++;
  return 0;
}

Sound *ResourceManager::getSound(std::string label) {
  LogManager &log = LogManager::getInstance();
  log.writeLog(5, "ResourceManager::getSound(): Looking for sound '%s'", escapeText(label).c_str());
  for (int i = 0; i < sound_count; i++) {
    Sound *p_sound = sounds[static_cast<std::size_t>(i)].get();
    if (p_sound->getLabel() == label)
      return p_sound;
  }
  log.writeLog("ResourceManager::getSound(): Sound '%s' not found", escapeText(label).c_str());
  return nullptr;
}

int ResourceManager::getSoundCount() const { return sound_count; }

int ResourceManager::loadMusic(std::string file_name, std::string label) {
  LogManager &log = LogManager::getInstance();
  if (!isStarted()) {
    log.writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (music_count == MAX_MUSICS) {
    log.writeLog("ResourceManager::loadMusic(): Unable to add more musics (max is %d)",
                 MAX_MUSICS);
    return -1;
  }
  if (label.empty()) {
    log.writeLog("ResourceManager::loadMusic(): Must provide label for sound");
    return -1;
  }
  std::unique_ptr<Music> &slot = musics[static_cast<std::size_t>(music_count)];
  if (!slot)
    slot = std::make_unique<Music>();
  Music &entry = *slot;
  std::string why;
  if (!entry.openFromFile(file_name, why)) {
    const std::string shown_name = escapeText(file_name);
    log.writeLog("ResourceManager::loadmusic(): Cannot load music from file '%s'",
                 shown_name.c_str());
    log.writeLog("ResourceManager::loadMusic(): Warning! '%s' %s.", shown_name.c_str(),
                 why.c_str());
    return -1;
  }
  entry.setLabel(label);
  log.writeLog(1, "ResourceManager::loadMusic(): Music '%s' successfully loaded",
               escapeText(entry.getLabel()).c_str());
  music_count++;
  return 0;
}

Music *ResourceManager::getMusic(std::string label) {
  LogManager &log = LogManager::getInstance();
  log.writeLog(5, "ResourceManager::getMusic(): Looking for music '%s'", escapeText(label).c_str());
  for (int i = 0; i < music_count; i++) {
    Music *p_music = musics[static_cast<std::size_t>(i)].get();
    if (p_music->getLabel() == label)
      return p_music;
  }
  log.writeLog("ResourceManager::getMusic(): Music '%s' not found", escapeText(label).c_str());
  return nullptr;
}

int ResourceManager::getMusicCount() const { return music_count; }

int ResourceManager::playSound(std::string label) {
  Sound *p_sound = getSound(label);
  if (p_sound == nullptr)
    return -1;
  p_sound->play();
  return 0;
}

int ResourceManager::playMusic(std::string label) {
  Music *p_music = getMusic(label);
  if (p_music == nullptr)
    return -1;
  p_music->play();
  return 0;
}

int ResourceManager::stopMusic(std::string label) {
  Music *p_music = getMusic(label);
  if (p_music == nullptr)
    return -1;
  p_music->stop();
  return 0;
}

} // namespace qf
