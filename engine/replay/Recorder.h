#ifndef QF_RECORDER_H
#define QF_RECORDER_H

// Writes a session into a recording file as it is played: the header at the
// first pass, each piece of input just before the objects receive it, a
// digest of the world every DIGEST_INTERVAL passes and the end line at
// shut-down. Every line is flushed at once, so a crash loses nothing that
// was already played.

#include <cstdio>
#include <string>

#include "quillfen/graphics/InputListener.h"
#include "quillfen/replay/Recording.h"

namespace qf {

class Recorder : public InputListener {
public:
  // A recorder with no file yet.
  Recorder() = default;
  // Closes the file.
  ~Recorder() override;
  Recorder(const Recorder &) = delete;
  Recorder &operator=(const Recorder &) = delete;

  // Creates (truncating) the file; 0, or -1 with the reason in error.
  int open(const std::string &file_name, std::string &error);

  // The seed the session uses, for the header.
  void setSeed(int seed);

  // The pace to write down instead of the configured frame time: a replay
  // recorded again keeps the pace of the session it replays.
  void setFrameTime(int frame_time);

  // Marks the start of a pass: the first writes the header, taking the
  // world's view and boundary and the configured frame time as they are now.
  void beginPass(int pass);

  // Marks the end of a pass: every DIGEST_INTERVAL passes, from pass 0, the
  // world's digest.
  void endPass(int pass);

  // Writes the end line, with the passes played and the world's digest,
  // and closes the file.
  void finish(int passes);

  // Each writes its line, keyed by the current pass, before the delivery.
  void keyDelivered(Key key, KeyboardAction action) override;
  void mouseDelivered(MouseAction action, MouseButton button, Position cell) override;
  void windowClosed() override;

private:
  // Writes the header unless it has been: at the first pass, or at input
  // delivered before any pass.
  void writeHeader();
  void write(const std::string &line);

  std::FILE *p_file = nullptr;
  std::string file_name;
  int seed = 0;
  bool frame_time_given = false;
  int frame_time = 0;
  bool header_written = false;
  int pass = 0;
  bool write_failed = false;
};

} // namespace qf

#endif
