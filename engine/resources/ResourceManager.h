#ifndef QF_RESOURCE_MANAGER_H
#define QF_RESOURCE_MANAGER_H

// Owns every resource loaded from disk: sprites, sounds and music, each kept
// under a label in a fixed table and found again by that label.

#include <memory>
#include <string>
#include <vector>

#include "quillfen/core/Manager.h"

namespace qf {

class Music;
class Sound;
class Sprite;
template <class Resource, int CAPACITY> class ResourceTable;

// The most sprites, sounds and musics the tables hold.
const int MAX_SPRITES = 1000;
const int MAX_SOUNDS = 128;
const int MAX_MUSICS = 128;

class ResourceManager : public Manager {
public:
  // The one resource manager, made on first use.
  static ResourceManager &getInstance();
  ~ResourceManager() override;

  // Empties the tables for new loads (nothing loaded is released); 0.
  int startUp() override;

  // Deletes every sprite and stops every sound and music.
  void shutDown() override;

  // Finds where the game's data is, by what it holds (such as {"sprites",
  // "sounds"}): the working folder when it holds any of them, otherwise the
  // first of the game's data folders (dataFolders, for the game's name) that
  // holds them all, which is logged. When no place does, every place looked
  // is logged and -1 answered. From then on until the next start-up, a
  // sprite, sound or music loaded by a relative file name is read from the
  // folder found; 0.
  int findDataFolder(const std::vector<std::string> &names);

  // The folder findDataFolder found; empty for the working folder.
  std::string getDataFolder() const;

  // Reads a sprite file and keeps the sprite under label; 0, or -1 after
  // logging why not.
  int loadSprite(std::string file_name, std::string label);

  // The earliest loaded sprite with exactly this label, or null. Owned by this
  // manager until it shuts down.
  Sprite *getSprite(std::string label) const;

  // Sprites loaded since the start.
  int getSpriteCount() const;

  // Decodes a sound file and keeps it under label (any label); 0 or -1.
  int loadSound(std::string file_name, std::string label);

  // The earliest loaded sound with exactly this label, or null after logging
  // that none has it. Valid for the rest of the program.
  Sound *getSound(std::string label);

  // Sounds loaded since the start.
  int getSoundCount() const;

  // Opens a music file for streaming under a non-empty label; 0 or -1.
  int loadMusic(std::string file_name, std::string label);

  // The earliest loaded music with exactly this label, or null after logging
  // that none has it. Valid for the rest of the program.
  Music *getMusic(std::string label);

  // Musics loaded since the start.
  int getMusicCount() const;

  // Plays the sound under label once; -1 when there is none, so a missing
  // sound is never played through a null pointer.
  int playSound(std::string label);

  // Starts the music under label looping; -1 when there is none.
  int playMusic(std::string label);

  // Stops the music under label; -1 when there is none.
  int stopMusic(std::string label);

private:
  ResourceManager();

  // The file a load reads: file_name inside the data folder, unless it is
  // absolute.
  std::string dataPath(const std::string &file_name) const;

  // Where relative file names are read from; empty for the working folder.
  std::string data_folder;
  std::unique_ptr<ResourceTable<Sprite, MAX_SPRITES>> p_sprites;
  // Sprites left in the table by a start-up without a shut-down: no longer
  // found, but kept alive for objects that still draw them until shut-down.
  std::vector<std::unique_ptr<Sprite>> retired_sprites;

  // An audio entry is made at the first load into its slot and lives as long
  // as this manager, so pointers to it stay valid. Each entry holds an OpenAL
  // voice, and OpenAL allows few (256 by default): empty slots take none, and a
  // program without sound never opens the audio device.
  std::unique_ptr<ResourceTable<Sound, MAX_SOUNDS>> p_sounds;
  std::unique_ptr<ResourceTable<Music, MAX_MUSICS>> p_musics;
};

} // namespace qf

#endif
