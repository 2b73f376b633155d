#ifndef QF_MUSIC_H
#define QF_MUSIC_H

// A piece of music streamed from its file while it plays, repeating until it
// is stopped.

#include <string>

#include <SFML/Audio/Music.hpp>

namespace qf {

class Music {
public:
  Music();

  Music(const Music &) = delete;
  Music &operator=(const Music &) = delete;

  // Opens a music file for streaming; false, with why set to the reason
  // (worded to follow the quoted file name), if it is not a regular file or
  // not a sound.
  bool openFromFile(const std::string &file_name, std::string &why);

  // Starts the music from its beginning (or resumes it after a pause) and
  // keeps it looping until stop().
  void play();

  // Stops the music and rewinds it.
  void stop();

  // Whether the music is being heard now.
  bool isPlaying() const;

  // Whether the music starts again when it ends.
  bool isLooping() const;

  // The name the music is found by; "[Undefined]" until it is loaded.
  std::string getLabel() const;
  void setLabel(std::string new_label);

private:
  sf::Music music;
  std::string label;
};

} // namespace qf

#endif
