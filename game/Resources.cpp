/*
 * Loads the game's sprites, sounds and music from three tables that pair a file with a label. The
 * data folder has to be found first, because the paths in the tables are relative; then each table
 * is loaded from top to bottom.
 */
#include "Resources.h"

#include <string>

#include <quillfen/resources/ResourceManager.h>

namespace {

// One table row. The label must match, letter for letter, what the game's objects ask for:
// Player.cpp picks among the "player" labels by direction, and Ruins.cpp builds "ruins1" to
// "ruins3" from a number.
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

// The sound is "game over" with a space, while the sprite above is "gameover" without one.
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

} // namespace

void loadResources() {
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  // When no place holds them, each file's failure is logged as it loads.
  resources.findDataFolder({"sprites", "sounds"});
  for (const Resource &sprite : SPRITES)
    resources.loadSprite(sprite.file, sprite.label);
  for (const Resource &sound : SOUNDS)
    resources.loadSound(sound.file, sound.label);
  for (const Resource &music : MUSICS)
    resources.loadMusic(music.file, music.label);
}
