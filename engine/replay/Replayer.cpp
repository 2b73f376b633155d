/*
 * Feeds recorded input back pass by pass and judges whether the world developed as it did in the
 * recording. beginPass() sets the pass number, deliverPass() sends the events of that pass to the
 * InputManager, and endPass() compares the digest due at that pass. The positions in the event and
 * digest lists only move forward, so passes must arrive in rising order. finish() gives the
 * verdict and builds the report, and only the first divergence is kept.
 */
#include "quillfen/replay/internal/Replayer.h"

#include <climits>
#include <utility>

#include "quillfen/graphics/InputManager.h"
#include "quillfen/replay/internal/WorldDigest.h"

namespace qf {

namespace {

std::string counted(long long n, const char *one, const char *many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Passes count from 0, so an end line of 300 passes gives 299. Without an end line the replay runs
// one DIGEST_INTERVAL beyond the last recorded pass. The limit is tested by subtraction, because
// the sum itself could overflow.
int lastPassOf(const Recording &recording) {
  if (recording.has_end)
    return recording.end_passes - 1;
  if (recording.last_pass > INT_MAX - DIGEST_INTERVAL)
    return INT_MAX - 1;
  return recording.last_pass + DIGEST_INTERVAL;
}

} // namespace

// The argument has been moved from by the time last_pass is worked out, so that reads the member.
// This needs recording to be declared before last_pass in the class.
Replayer::Replayer(Recording new_recording)
    : recording(std::move(new_recording)), last_pass(lastPassOf(recording)) {}

const Recording &Replayer::getRecording() const { return recording; }

int Replayer::getLastPass() const { return last_pass; }

void Replayer::beginPass(int new_pass) { pass = new_pass; }

void Replayer::deliverPass() {
  InputManager &input = InputManager::getInstance();
  const std::vector<RecordedEvent> &events = recording.events;
  // Events of passes already gone are skipped, not delivered late. Without this, one stale event
  // would block all those behind it.
  while (next_event < events.size() && events[next_event].pass < pass)
    next_event++;
  for (; next_event < events.size() && events[next_event].pass == pass; next_event++) {
    const RecordedEvent &event = events[next_event];
    switch (event.input) {
    case RECORDED_KEY:
      input.deliverKey(static_cast<Key>(event.key_or_button),
                       static_cast<KeyboardAction>(event.action));
      break;
    case RECORDED_MOUSE:
      input.deliverMouse(static_cast<MouseAction>(event.action),
                         static_cast<MouseButton>(event.key_or_button), event.cell);
      break;
    case RECORDED_CLOSE:
      // Noted so that finish() can tell a close that was recorded from one made by the user during
      // the replay.
      close_delivered = true;
      input.deliverClose();
      break;
    }
  }
}

void Replayer::endPass(int ended_pass) {
  const std::vector<RecordedDigest> &digests = recording.digests;
  while (next_digest < digests.size() && digests[next_digest].pass < ended_pass)
    next_digest++;
  // Passes without a recorded digest are not checked, and after a divergence no more digests are
  // compared, since later differences would mostly follow from the first.
  if (!diverged && next_digest < digests.size() && digests[next_digest].pass == ended_pass) {
    const Digest &recorded = digests[next_digest].digest;
    const Digest replayed = digestWorld();
    if (recorded == replayed)
      digests_matched++;
    else
      diverge(ended_pass, describeDifference(recorded, replayed));
    next_digest++;
  }
  if (diverged || ended_pass >= last_pass)
    endInput();
}

void Replayer::finish(int passes_played, bool stopped, const std::string &stopped_how) {
  const int played_last = passes_played - 1;
  // The user stopped the replay only if input was still due, the window was closed and the
  // recording had not closed it. Such a stop is no divergence, so settle() is skipped.
  const bool stopped_by_user = !input_ended && stopped && !close_delivered;
  if (!stopped_by_user)
    settle(played_last);
  // Built after settle(), which may add the end digest to the matches.
  const std::string matched = counted(passes_played, "pass", "passes") + " and " +
                              counted(digests_matched, "digest", "digests") + " matched";
  if (diverged) {
    report = "replay: diverged at pass " + std::to_string(divergence_pass) + ": " + divergence;
  } else if (stopped_by_user) {
    report = "replay: stopped at pass " + std::to_string(played_last) + " " + stopped_how +
             "; " + matched;
  } else {
    report = "replay: " + matched;
    if (!recording.has_end)
      report += "; the recording breaks off after pass " + std::to_string(recording.last_pass) +
                (recording.torn_line > 0
                     ? " (its line " + std::to_string(recording.torn_line) + " was cut short)"
                     : "") +
                (input_ended ? ", and the replay played on to pass " + std::to_string(last_pass)
                             : ", and the program stopped at pass " + std::to_string(played_last));
  }
}

void Replayer::settle(int played_last) {
  if (diverged)
    return;
  // Input still due means the program stopped early. With an end line of 300 passes, stopping
  // after 120 is a divergence at pass 119.
  if (!input_ended) {
    // A recording that broke off lost at most its last passes: a program
    // that stopped in them did what was recorded, as far as it shows.
    if (!recording.has_end && played_last >= recording.last_pass)
      return;
    diverge(played_last, "the program stopped, but the recording goes on to pass " +
                             std::to_string(last_pass));
    return;
  }
  // Input ended at last_pass, yet more passes were played, so the first surplus pass is where the
  // two runs part.
  if (played_last > last_pass) {
    diverge(last_pass + 1, "the program went on after the recording ended");
    return;
  }
  if (!recording.has_end_digest)
    return;
  // Digests the world as it is now, so finish() must run while the objects are still there.
  const Digest replayed = digestWorld();
  if (replayed == recording.end_digest)
    digests_matched++;
  else
    diverge(played_last, "at the end, " + describeDifference(recording.end_digest, replayed));
}

std::string Replayer::getReport() const { return report; }

int Replayer::getExitStatus() const { return diverged ? REPLAY_DIVERGED : REPLAY_MATCHED; }

void Replayer::diverge(int at_pass, const std::string &what) {
  // The first divergence wins; later calls must not overwrite its pass or its description.
  if (diverged)
    return;
  diverged = true;
  divergence_pass = at_pass;
  divergence = what;
}

void Replayer::endInput() {
  // endPass() gets here again on each pass after the end, but the InputManager is told only once.
  if (input_ended)
    return;
  input_ended = true;
  InputManager::getInstance().endInput();
}

} // namespace qf
