#ifndef QF_RECORDER_H
#define QF_RECORDER_H

// Writes a session into a recording file as it is played: the header at the
// first pass, each piece of input just before the objects receive it, a
// digest of the world every DIGEST_INTERVAL passes and the end line at
// shut-down. Each line goes to the file whole, at once, so a crash loses
// nothing that was already played, and a write that fails (a full disk)
// ends the recording at its last whole line. A file already at the
// recording's name is replaced only once the session has started: until
// then the recording is written beside it.

#include <string>

#include "quillfen/graphics/InputListener.h"
#include "quillfen/replay/internal/Recording.h"

namespace qf {

class Recorder : public InputListener {
public:
  // A recorder with no file yet.
  Recorder() = default;
  // Closes the file; a recording that never started is removed.
  ~Recorder() override;
  Recorder(const Recorder &) = delete;
  Recorder &operator=(const Recorder &) = delete;

  // Makes ready to record into file_name, without waiting on a FIFO that
  // nothing reads. A regular file there is left as it is until the session
  // starts (a temporary file beside it takes the lines); a FIFO or a device
  // is written directly. 0, or -1 with the reason in error.
  int open(const std::string &file_name, std::string &error);

  // Whether open() found a regular file at the name, which the recording
  // will replace.
  bool replacesAFile() const;

  // The seed the session uses, for the header.
  void setSeed(int seed);

  // The pace to write down instead of the configured frame time: a replay
  // recorded again keeps the pace of the session it replays.
  void setFrameTime(int frame_time);

  // Marks the start of a pass: the first writes the header, taking the
  // game's name and version, the world's view and boundary and the
  // configured frame time as they are now, and puts the recording in place.
  void beginPass(int pass);

  // Marks the end of a pass: every DIGEST_INTERVAL passes, from pass 0, the
  // world's digest.
  void endPass(int pass);

  // Writes the end line, with the passes played and the world's digest,
  // and closes the file. A recording that never started is removed, and
  // the file it would have replaced stays as it was.
  void finish(int passes);

  // Whether a write failed: the recording then ended at its last whole
  // line, and the failure was reported on standard error and in the log.
  bool hasFailed() const;

  // Each writes its line, keyed by the current pass, before the delivery.
  void keyDelivered(Key key, KeyboardAction action) override;
  void mouseDelivered(MouseAction action, MouseButton button, Position cell) override;
  void windowClosed() override;

private:
  // Writes the header unless it has been: at the first pass, or at input
  // delivered before any pass.
  void writeHeader();
  // Renames the temporary file to the recording's name; false on failure.
  bool putInPlace();
  void write(const std::string &line);
  // Ends the recording after a failed write, at its last whole line.
  void fail(const std::string &why);
  void closeFile();

  int fd = -1;
  // The name asked for, and the file the lines go to until the session
  // starts (empty when they go to the name directly).
  std::string file_name;
  std::string target_name;
  std::string temporary_name;
  bool replaces_file = false;
  // Bytes of whole lines written so far.
  long long written = 0;
  int seed = 0;
  bool frame_time_given = false;
  int frame_time = 0;
  bool header_written = false;
  int pass = 0;
  bool failed = false;
};

} // namespace qf

#endif
