#ifndef QF_MUSIC_H
#define QF_MUSIC_H

// A piece of music streamed from its file while it plays, repeating until it
// is stopped.

#include <memory>
#include <string>

namespace sf {
class Music;
} // namespace sf

namespace qf {

class Music {
public:
  Music();
  ~Music();

  Music(const Music &) = delete;
  Music &operator=(const Music &) = delete;

  // Opens a music file for streaming; false, with why set to the reason
  // (worded to follow the quoted file name), if it is not a regular file or
  // not a sound. Without an audio device (or headless) the file is checked
  // just the same, and the music is silent: nothing streams it.
  bool openFromFile(const std::string &file_name, std::string &why);

  // Starts the music from its beginning (or resumes it after a pause) and
  // keeps it looping until stop(). A silent music only logs that it plays
  // and is marked looping.
  void play();

  // Stops the music and rewinds it.
  void stop();

  // Whether the music is being heard now; never for a silent music.
  bool isPlaying() const;

  // Whether the music starts again when it ends.
  bool isLooping() const;

  // The name the music is found by; "[Undefined]" until it is loaded.
  std::string getLabel() const;
  void setLabel(std::string new_label);

private:
  // Null while the music is silent.
  std::unique_ptr<sf::Music> p_music;
  // Whether a silent music was played to loop.
  bool silent_looping;
  std::string label;
};

} // namespace qf

#endif
