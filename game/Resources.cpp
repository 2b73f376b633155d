#include "Resources.h"

#include <string>

#include <quillfen/core/DataFiles.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/core/TextHelpers.h>
#include <quillfen/resources/ResourceManager.h>

namespace {

struct Resource {
  const char *file;
  const char *label;
};

// In load order.
const Resource SPRITES[] = {
    {"sprites/player/player-spr.txt", "player"},
    {"sprites/player/player-u.txt", "player-u"},
    {"sprites/player/player-ur.txt", "player-ur"},
    {"sprites/player/player-ul.txt", "player-ul"},
    {"sprites/player/player-l.txt", "player-l"},
    {"sprites/player/player-r.txt", "player-r"},
    {"sprites/player/player-dl.txt", "player-dl"},
    {"sprites/player/player-dr.txt", "player-dr"},
    {"sprites/player/player-d.txt", "player-d"},
    {"sprites/bullet-spr.txt", "bullet"},
    {"sprites/item/rifle-spr.txt", "rifle"},
    {"sprites/item/shotgun-spr.txt", "shotgun"},
    {"sprites/item/healthpack-spr.txt", "healthpack"},
    {"sprites/item/ammo-spr.txt", "ammo"},
    {"sprites/gamestart.txt", "gamestart"},
    {"sprites/megaghost.txt", "megaghost"},
    {"sprites/ghost.txt", "ghost"},
    {"sprites/ruins1.txt", "ruins1"},
    {"sprites/ruins2.txt", "ruins2"},
    {"sprites/ruins3.txt", "ruins3"},
    {"sprites/gameover.txt", "gameover"},
};

const Resource SOUNDS[] = {
    {"sounds/fire.wav", "fire"},
    {"sounds/ghost1.wav", "ghost1"},
    {"sounds/ghost2.wav", "ghost2"},
    {"sounds/game-over.wav", "game over"},
};

const Resource MUSICS[] = {
    {"sounds/dracula.ogg", "game music"},
    {"sounds/ghosts.ogg", "start music"},
};

// The game's data folder under share/ in an installed tree, and the folder
// of the source tree holding sprites/ and sounds/ (the build sets it), for
// the game run from its build folder.
const char *const DATA_PACKAGE = "wraithdrift";
const char *const SOURCE_DATA = WRAITHDRIFT_SOURCE_DATA;

// The folder holding the game's sprites/ and sounds/: the working directory
// (empty) when they are there, else the first of the data folders holding
// both, which is logged. When none does, every place looked is logged and the
// working directory is used, so each file's failure is logged as it loads.
std::string findGameData() {
  const qf::LogManager &log = qf::LogManager::getInstance();
  const qf::DataSearch search = qf::findData({"sprites", "sounds"}, qf::dataFolders(DATA_PACKAGE, SOURCE_DATA));
  if (!search.found) {
    log.writeLog("loadResources(): Warning! No folder holding sprites/ and sounds/; looked in:");
    qf::logPlaces(search.looked);
    return "";
  }
  if (!search.folder.empty())
    log.writeLog("loadResources(): Using the game's data in '%s'.",
                 qf::escapeText(search.folder).c_str());
  return search.folder;
}

} // namespace

void loadResources() {
  const std::string data = findGameData();
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  for (const Resource &sprite : SPRITES)
    resources.loadSprite(qf::inFolder(data, sprite.file), sprite.label);
  for (const Resource &sound : SOUNDS)
    resources.loadSound(qf::inFolder(data, sound.file), sound.label);
  for (const Resource &music : MUSICS)
    resources.loadMusic(qf::inFolder(data, music.file), music.label);
}
