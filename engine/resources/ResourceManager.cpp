/*
 * Loads sprites, sounds and music into fixed tables under a label, and plays or stops audio by
 * that label. Each load first checks that the manager is started and the table has room, then
 * resolves the file name against the data folder, reads the file, and labels the result before it
 * joins the table. Sounds and music share the loadAudio and findAudio templates, while sprites go
 * through readSpriteFile. Call findDataFolder after startUp and before the loads that rely on it,
 * since startUp clears the folder.
 */
#include "quillfen/resources/ResourceManager.h"

#include "quillfen/core/DataFiles.h"
#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/resources/Music.h"
#include "quillfen/resources/internal/ResourceTable.h"
#include "quillfen/resources/Sound.h"
#include "quillfen/resources/Sprite.h"
#include "quillfen/resources/internal/SpriteFile.h"

namespace qf {

namespace {

// The words one kind's log lines are made of.
struct KindWords {
  // The loading and look-up operations: "loadSound", "getSound".
  const char *load;
  const char *find;
  // The kind as it stands in "Sound '%s' not found" and "Looking for sound".
  const char *name;
  const char *lower;
  // The kind in the full-table line, and what ends that line.
  const char *plural;
  const char *full_end;
  // The operation named when a file cannot be read (music has always said
  // "loadmusic" there).
  const char *unreadable;
};

// The full-table line for sprites ends in a line feed of its own; the other two kinds add nothing.
const KindWords SPRITE_WORDS = {"loadSprite", "getSprite", "Sprite", "sprite",
                                "Sprites",    "\n",        "loadSprite"};
const KindWords SOUND_WORDS = {"loadSound", "getSound", "Sound", "sound",
                               "sounds",    "",         "loadSound"};
const KindWords MUSIC_WORDS = {"loadMusic", "getMusic", "Music", "music",
                               "musics",    "",         "loadmusic"};

// Whether a load into table may go on: the manager is started and the table
// has room. Logs why not.
template <class Table>
bool mayLoad(const Manager &manager, const Table &table, const KindWords &words) {
  LogManager &log = LogManager::getInstance();
  if (!manager.isStarted()) {
    // The name comes from setType in the constructor, so the line reads "ResourceManager not
    // started!".
    log.writeLog("%s not started!", manager.getType().c_str());
    return false;
  }
  if (table.isFull()) {
    log.writeLog("ResourceManager::%s(): Unable to add more %s (max is %d)%s", words.load,
                 words.plural, table.getCapacity(), words.full_end);
    return false;
  }
  return true;
}

void logLoaded(const KindWords &words, const std::string &label) {
  LogManager::getInstance().writeLog(1, "ResourceManager::%s(): %s '%s' successfully loaded",
                                     words.load, words.name, escapeText(label).c_str());
}

// Reads file_name into the table's next entry with read(entry, file_name,
// why) and keeps it under label; 0, or -1 after logging why not. A failed
// read leaves the count as it was, so the next load reuses the entry.
template <class Table, class Read>
int loadAudio(Table &table, const std::string &file_name, const std::string &label, Read read,
              const KindWords &words) {
  // The entry is a reference into the table, so the read fills the slot in place. Room is not
  // checked here: callers must have passed mayLoad first.
  auto &entry = table.nextEntry();
  std::string why;
  if (!read(entry, file_name, why)) {
    LogManager &log = LogManager::getInstance();
    const std::string shown_name = escapeText(file_name);
    // A music file that cannot be read gives two lines: "loadmusic(): Cannot load music from file
    // 'x'", then "loadMusic(): Warning! 'x'" with the reason.
    log.writeLog("ResourceManager::%s(): Cannot load %s from file '%s'", words.unreadable,
                 words.lower, shown_name.c_str());
    log.writeLog("ResourceManager::%s(): Warning! '%s' %s.", words.load, shown_name.c_str(),
                 why.c_str());
    return -1;
  }
  // Nothing refuses a label already in use: the second load succeeds and takes a slot, but
  // look-ups by that label keep giving the earlier entry.
  entry.setLabel(label);
  logLoaded(words, entry.getLabel());
  table.addNextEntry();
  return 0;
}

// The earliest audio entry of table with exactly this label, or null after
// logging that none has it.
template <class Table>
auto findAudio(const Table &table, const std::string &label, const KindWords &words) {
  LogManager &log = LogManager::getInstance();
  const std::string shown_label = escapeText(label);
  log.writeLog(5, "ResourceManager::%s(): Looking for %s '%s'", words.find, words.lower,
               shown_label.c_str());
  auto *p_entry = table.find(label);
  if (p_entry == nullptr)
    log.writeLog("ResourceManager::%s(): %s '%s' not found", words.find, words.name,
                 shown_label.c_str());
  return p_entry;
}

} // namespace

ResourceManager::ResourceManager()
    : p_sprites(std::make_unique<ResourceTable<Sprite, MAX_SPRITES>>()),
      p_sounds(std::make_unique<ResourceTable<Sound, MAX_SOUNDS>>()),
      p_musics(std::make_unique<ResourceTable<Music, MAX_MUSICS>>()) {
  setType("ResourceManager");
}

// Defined here, where ResourceTable and Sprite are complete; the header only declares them, and
// unique_ptr cannot delete an incomplete type.
ResourceManager::~ResourceManager() = default;

ResourceManager &ResourceManager::getInstance() {
  static ResourceManager instance;
  return instance;
}

int ResourceManager::startUp() {
  data_folder.clear();
  // After a shutDown there is nothing to hand over, as the table was cleared there; only a
  // repeated start-up moves sprites.
  p_sprites->handOver(retired_sprites);
  // The audio objects themselves stay in their slots and later loads fill them again, so a pointer
  // kept from before this call may come to play a different sound.
  p_sounds->forget();
  p_musics->forget();
  Manager::startUp();
  LogManager::getInstance().writeLog(1, "ResourceManager::startUp(): successfully started.");
  return 0;
}

// Sprites are destroyed here, so pointers from getSprite must not be used afterwards; audio
// entries are only stopped, and their pointers stay valid.
void ResourceManager::shutDown() {
  p_sprites->clear();
  retired_sprites.clear();
  p_sounds->forEach([](Sound &sound) { sound.stop(); });
  p_musics->forEach([](Music &music) { music.stop(); });
  Manager::shutDown();
}

int ResourceManager::findDataFolder(const std::vector<std::string> &names) {
  LogManager &log = LogManager::getInstance();
  // Lists the names for the warning: {"sprites", "sounds"} becomes "sprites/, sounds/".
  std::string wanted;
  for (const std::string &name : names)
    wanted += (wanted.empty() ? "" : ", ") + escapeText(name) + "/";
  const DataSearch search =
      findData(names, dataFolders(GameManager::getInstance().getGameName()));
  if (!search.found) {
    // A failed search also drops a folder found earlier, so relative names go back to the working
    // folder.
    data_folder.clear();
    log.writeLog("ResourceManager::findDataFolder(): Warning! No folder holding %s; looked in:",
                 wanted.c_str());
    logPlaces(search.looked);
    return -1;
  }
  data_folder = search.folder;
  // An empty folder is a success too: it means the working folder, and is not logged.
  if (!data_folder.empty())
    log.writeLog("ResourceManager::findDataFolder(): Using the game's data in '%s'.",
                 escapeText(data_folder).c_str());
  return 0;
}

std::string ResourceManager::getDataFolder() const { return data_folder; }

std::string ResourceManager::dataPath(const std::string &file_name) const {
  return inFolder(data_folder, file_name);
}

int ResourceManager::loadSprite(std::string file_name, std::string label) {
  if (!mayLoad(*this, *p_sprites, SPRITE_WORDS))
    return -1;
  // No message is added on null, because readSpriteFile reports its own faults.
  std::unique_ptr<Sprite> sprite = readSpriteFile(dataPath(file_name));
  if (!sprite)
    return -1;
  sprite->setLabel(label);
  // The sprite pointer is null after the move, so the label is set before it and the log line uses
  // the argument.
  p_sprites->add(std::move(sprite));
  logLoaded(SPRITE_WORDS, label);
  return 0;
}

// Does not go through findAudio, so a miss is not logged here as it is for sounds and music.
Sprite *ResourceManager::getSprite(std::string label) const { return p_sprites->find(label); }

int ResourceManager::getSpriteCount() const { return p_sprites->getCount(); }

int ResourceManager::loadSound(std::string file_name, std::string label) {
  if (!mayLoad(*this, *p_sounds, SOUND_WORDS))
    return -1;
  // Gives loadFromFile the call shape loadAudio expects; loadMusic wraps openFromFile the same
  // way.
  const auto read = [](Sound &sound, const std::string &name, std::string &why) {
    return sound.loadFromFile(name, why);
  };
  return loadAudio(*p_sounds, dataPath(file_name), label, read, SOUND_WORDS);
}

Sound *ResourceManager::getSound(std::string label) {
  return findAudio(*p_sounds, label, SOUND_WORDS);
}

int ResourceManager::getSoundCount() const { return p_sounds->getCount(); }

int ResourceManager::loadMusic(std::string file_name, std::string label) {
  if (!mayLoad(*this, *p_musics, MUSIC_WORDS))
    return -1;
  // Checked before the file is opened, so an empty label uses up no slot. Sounds have no such
  // check.
  if (label.empty()) {
    LogManager::getInstance().writeLog("ResourceManager::loadMusic(): Must provide label for sound");
    return -1;
  }
  const auto read = [](Music &music, const std::string &name, std::string &why) {
    return music.openFromFile(name, why);
  };
  return loadAudio(*p_musics, dataPath(file_name), label, read, MUSIC_WORDS);
}

Music *ResourceManager::getMusic(std::string label) {
  return findAudio(*p_musics, label, MUSIC_WORDS);
}

int ResourceManager::getMusicCount() const { return p_musics->getCount(); }

int ResourceManager::playSound(std::string label) {
  // A miss is already logged by the look-up, so -1 is returned without another message; playMusic
  // and stopMusic rely on the same.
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

// Only the look-up can fail: stopping music that is not playing still answers 0.
int ResourceManager::stopMusic(std::string label) {
  Music *p_music = getMusic(label);
  if (p_music == nullptr)
    return -1;
  p_music->stop();
  return 0;
}

} // namespace qf
