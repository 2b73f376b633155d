#ifndef QF_REPLAYER_H
#define QF_REPLAYER_H

// Plays a recording back: as the input source it delivers each pass's
// recorded events in that pass instead of the window's input; at the end of
// a pass it compares the world with the digest recorded for it, if any; and
// it ends the input where the recording ended, or at the first divergence,
// so the program stops as after a window close.

#include <string>

#include "quillfen/graphics/InputSource.h"
#include "quillfen/replay/ReplayManager.h"
#include "quillfen/replay/internal/Recording.h"

namespace qf {


class Replayer : public InputSource {
public:
  // A replay of recording, from its first pass.
  explicit Replayer(Recording recording);

  // The recording played.
  const Recording &getRecording() const;

  // The last pass the replay plays: the recording's last, or, for one that
  // broke off without its end line, DIGEST_INTERVAL passes after its last
  // line, which covers the pass where its program stopped.
  int getLastPass() const;

  // Marks the start of a pass.
  void beginPass(int pass);

  // Delivers the events recorded for the current pass, in their order.
  void deliverPass() override;

  // Compares the digest recorded for the pass, if there is one; ends the
  // input at the first divergence or after the last pass.
  void endPass(int pass);

  // Settles the outcome after the program's last pass: compares the end
  // digest, and notes a program that stopped early or went on too long.
  // stopped tells whether the user stopped the program (the input manager
  // saw its window closed, or a signal came), and stopped_how says how, to
  // follow "stopped at pass K" ("when the window was closed").
  void finish(int passes_played, bool stopped, const std::string &stopped_how);

  // One line saying how many passes and digests matched, or where and how
  // the replay diverged first (without a line end).
  std::string getReport() const;

  // REPLAY_MATCHED or REPLAY_DIVERGED.
  int getExitStatus() const;

private:
  // finish()'s checks of the end: the program stopped where the recording
  // did, and the world is as the end digest says.
  void settle(int played_last);
  void diverge(int pass, const std::string &what);
  void endInput();

  Recording recording;
  int last_pass;
  std::size_t next_event = 0;
  std::size_t next_digest = 0;
  int pass = 0;
  int digests_matched = 0;
  // The replay ended the input itself, after the last pass or a divergence.
  bool input_ended = false;
  bool close_delivered = false;
  bool diverged = false;
  int divergence_pass = 0;
  std::string divergence;
  std::string report;
};

} // namespace qf

#endif
