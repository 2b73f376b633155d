// The replayer on recordings made in the test, in one process without a
// window: which events each pass delivers, where the replay ends its input,
// and what it reports for a replay that matched, diverged, stopped early or
// went on too long, or a recording that broke off.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <quillfen/graphics/InputManager.h>
#include <quillfen/replay/ReplayManager.h>
#include <quillfen/replay/internal/Recording.h>
#include <quillfen/replay/internal/Replayer.h>
#include <quillfen/replay/internal/WorldDigest.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Object.h>

#include "world/WorldTestSupport.h"

using qf::Recording;
using qf::Replayer;

namespace {

// Both the listener and the expected values in the tests are built with this, so they agree
// whatever numbers the enums have.
std::string keyLine(qf::Key key, qf::KeyboardAction action) {
  return "key " + std::to_string(static_cast<int>(key)) + " " +
         std::to_string(static_cast<int>(action));
}

std::string mouseLine(qf::MouseAction action, qf::Position cell) {
  return "mouse " + std::to_string(static_cast<int>(action)) + " at " +
         std::to_string(cell.getX()) + "," + std::to_string(cell.getY());
}

// Notes each keyboard and mouse event it receives as a short line.
class Listener : public qf::Object {
public:
  // Keeps a reference, not a copy, so the vector must outlive the listener. The tests pass the
  // fixture's member for this.
  explicit Listener(std::vector<std::string> &heard) : heard(heard) {
    setSolidness(qf::SPECTRAL);
    registerInterest(qf::KEYBOARD_EVENT);
    registerInterest(qf::MOUSE_EVENT);
  }

  // The type is checked before each cast, as the static_cast itself checks nothing. Returns 1 for
  // an event it noted and 0 for one it ignored.
  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() == qf::KEYBOARD_EVENT) {
      const auto *p_key = static_cast<const qf::EventKeyboard *>(p_event);
      heard.push_back(keyLine(p_key->getKey(), p_key->getKeyboardAction()));
      return 1;
    }
    if (p_event->getType() == qf::MOUSE_EVENT) {
      const auto *p_mouse = static_cast<const qf::EventMouse *>(p_event);
      heard.push_back(mouseLine(p_mouse->getMouseAction(), p_mouse->getMousePosition()));
      return 1;
    }
    return 0;
  }

private:
  std::vector<std::string> &heard;
};

// The cell keeps its default, as a key has no place on the screen.
qf::RecordedEvent keyAt(int pass, qf::Key key, qf::KeyboardAction action) {
  qf::RecordedEvent event;
  event.pass = pass;
  event.input = qf::RECORDED_KEY;
  event.key_or_button = key;
  event.action = action;
  return event;
}

qf::RecordedEvent moveAt(int pass, qf::Position cell) {
  qf::RecordedEvent event;
  event.pass = pass;
  event.input = qf::RECORDED_MOUSE;
  // Keys and mouse buttons share this field, and a move has no button to put in it.
  event.key_or_button = qf::MOUSE_BUTTON_UNDEFINED;
  event.action = qf::MOVED;
  event.cell = cell;
  return event;
}

qf::RecordedEvent closeAt(int pass) {
  qf::RecordedEvent event;
  event.pass = pass;
  event.input = qf::RECORDED_CLOSE;
  return event;
}

// A recording of passes passes that ended as usual, its end digest the
// world as it is now.
Recording endedAfter(int passes) {
  Recording recording;
  recording.has_end = true;
  recording.end_passes = passes;
  // Passes count from 0, so a recording of 10 passes has pass 9 as its last.
  recording.last_pass = passes - 1;
  recording.has_end_digest = true;
  // Taken at the moment of the call: objects that should be part of the recorded end must be
  // created before endedAfter is called.
  recording.end_digest = qf::digestWorld();
  return recording;
}

// Plays passes first to last of replayer: each begun, delivered and ended.
void play(Replayer &replayer, int first, int last) {
  // Both ends are included, so play(replayer, 3, 3) plays one pass. The calls follow each other as
  // the program's loop would make them, and the tests rely on beginPass to set which events
  // deliverPass hands out.
  for (int pass = first; pass <= last; pass++) {
    replayer.beginPass(pass);
    replayer.deliverPass();
    replayer.endPass(pass);
  }
}

class ReplayerWorld : public qftest::WorldTest {
protected:
  void TearDown() override {
    // The input manager is a singleton, so a window that a replay closed would still count as
    // closed in the next test.
    qf::InputManager::getInstance().shutDown();
    qftest::WorldTest::TearDown();
  }

  std::vector<std::string> heard;
};

} // namespace

TEST_F(ReplayerWorld, EachPassDeliversItsOwnEventsInTheirOrderAndOnlyOnce) {
  new Listener(heard);
  Recording recording = endedAfter(10);
  // Pass 2 mixes keys and a mouse move to show that the order holds across both kinds of input.
  // Passes 5 and 7 serve the skipped pass below.
  recording.events = {keyAt(2, qf::KEY_A, qf::KEY_PRESSED), moveAt(2, qf::Position(3, 4)),
                      keyAt(2, qf::KEY_A, qf::KEY_RELEASED), keyAt(5, qf::KEY_B, qf::KEY_PRESSED),
                      keyAt(7, qf::KEY_C, qf::KEY_PRESSED)};
  Replayer replayer(recording);

  replayer.beginPass(0);
  replayer.deliverPass();
  EXPECT_TRUE(heard.empty());

  replayer.beginPass(2);
  replayer.deliverPass();
  const std::vector<std::string> pass_two = {
      keyLine(qf::KEY_A, qf::KEY_PRESSED), mouseLine(qf::MOVED, qf::Position(3, 4)),
      keyLine(qf::KEY_A, qf::KEY_RELEASED)};
  EXPECT_EQ(pass_two, heard);
  replayer.deliverPass();
  EXPECT_EQ(pass_two, heard) << "a pass's events are delivered once";

  // Pass 5 is never played: its key is not delivered in a later pass.
  replayer.beginPass(6);
  replayer.deliverPass();
  EXPECT_EQ(pass_two, heard);
  replayer.beginPass(7);
  replayer.deliverPass();
  // Three events of pass 2 and one of pass 7 make 4, so the key of pass 5 was dropped and not just
  // late. The assertion also keeps back() from being called on an empty vector.
  ASSERT_EQ(4u, heard.size());
  EXPECT_EQ(keyLine(qf::KEY_C, qf::KEY_PRESSED), heard.back());
}

TEST_F(ReplayerWorld, TheLastPassIsTheRecordingsOrALittlePastWhereItBrokeOff) {
  const struct {
    const char *what;
    bool has_end;
    int end_passes;
    // The pass of the recording's last line, or -1 when nothing was played.
    int last_line_pass;
    // An ended recording gives end_passes - 1. One that broke off gives its last line's pass plus
    // DIGEST_INTERVAL, so -1 leads to DIGEST_INTERVAL - 1. Near INT_MAX that sum would overflow,
    // so the result stops at INT_MAX - 1, which leaves the number of passes, one more, still
    // within an int.
    int last_pass;
  } cases[] = {
      {"ended after 10 passes", true, 10, 9, 9},
      {"ended after 1 pass", true, 1, 0, 0},
      {"broke off after pass 7", false, 0, 7, 7 + qf::DIGEST_INTERVAL},
      {"broke off with nothing played", false, 0, -1, qf::DIGEST_INTERVAL - 1},
      {"broke off near the largest pass", false, 0, INT_MAX - 5, INT_MAX - 1},
  };
  for (const auto &c : cases) {
    Recording recording;
    recording.has_end = c.has_end;
    recording.end_passes = c.end_passes;
    recording.last_pass = c.last_line_pass;
    EXPECT_EQ(c.last_pass, Replayer(recording).getLastPass()) << c.what;
  }
}

TEST_F(ReplayerWorld, AReplayThatMatchesEndsItsInputAtTheLastPassAndCountsTheDigests) {
  // Must come before the two digests below are taken, or the listener would be an object that the
  // recording does not know and the replay would diverge.
  new Listener(heard);
  Recording recording = endedAfter(4);
  // This digest of pass 0 and the end digest are the 2 digests in the report.
  recording.digests.push_back({0, qf::digestWorld()});
  recording.events = {keyAt(1, qf::KEY_Q, qf::KEY_PRESSED)};
  Replayer replayer(recording);
  qf::InputManager &input = qf::InputManager::getInstance();

  // Four passes end with pass 3, so after pass 2 one is still to come and the input must stay
  // open.
  play(replayer, 0, 2);
  EXPECT_FALSE(input.isWindowClosed()) << "the input goes on to the last pass";
  play(replayer, 3, 3);
  EXPECT_TRUE(input.isWindowClosed()) << "the input ends after the last pass";
  // The stop by the user leaves no trace in the report, because all 4 recorded passes had been
  // played by then.
  replayer.finish(4, true, "when the window was closed");

  EXPECT_EQ("replay: 4 passes and 2 digests matched", replayer.getReport());
  EXPECT_EQ(qf::REPLAY_MATCHED, replayer.getExitStatus());
  EXPECT_EQ(1u, heard.size());
}

TEST_F(ReplayerWorld, TheFirstDifferenceIsReportedAndEndsTheInputAtOnce) {
  Recording recording = endedAfter(100);
  recording.digests.push_back({0, qf::digestWorld()});
  recording.digests.push_back({30, qf::digestWorld()});
  Replayer replayer(recording);
  qf::InputManager &input = qf::InputManager::getInstance();

  // Stops one pass short of the second digest, so up to here only the digest of pass 0 has been
  // compared, and it matches.
  play(replayer, 0, 29);
  EXPECT_FALSE(input.isWindowClosed());
  // One more object than was recorded at pass 30.
  new qf::Object;
  // The expected text is worked out from the recorded digest and the world as it is now, in that
  // order, so the test does not depend on its wording.
  const std::string difference = qf::describeDifference(recording.digests[1].digest,
                                                        qf::digestWorld());
  // An empty text would mean that the digest missed the new object, and the checks below would
  // prove little.
  ASSERT_FALSE(difference.empty());
  play(replayer, 30, 30);
  EXPECT_TRUE(input.isWindowClosed());
  // The end differs too, and the program went on: the first difference stands.
  play(replayer, 31, 120);
  // Passes 0 to 120 are 121 passes, well past the recorded end at pass 99, yet this adds nothing
  // to the report.
  replayer.finish(121, false, "");

  EXPECT_EQ("replay: diverged at pass 30: " + difference, replayer.getReport());
  EXPECT_EQ(qf::REPLAY_DIVERGED, replayer.getExitStatus());
}

TEST_F(ReplayerWorld, HowTheProgramStoppedDecidesTheOutcome) {
  const struct {
    const char *what;
    // Five passes end at pass 4, and twelve at pass 11. The recording ends at pass 9, so pass 10
    // is the first one too many.
    int passes_played;
    // True when the user stopped the replay. The first two cases both play 5 passes and differ in
    // this alone: a user may stop early and still get a match, while a program that stops early by
    // itself has diverged.
    bool stopped;
    std::string report;
    int status;
  } cases[] = {
      {"stopped by its user before the end", 5, true,
       "replay: stopped at pass 4 when the window was closed; 5 passes and 0 digests matched",
       qf::REPLAY_MATCHED},
      {"stopped by itself before the end", 5, false,
       "replay: diverged at pass 4: the program stopped, but the recording goes on to pass 9",
       qf::REPLAY_DIVERGED},
      {"went on after the end", 12, false,
       "replay: diverged at pass 10: the program went on after the recording ended",
       qf::REPLAY_DIVERGED},
      {"stopped at the end", 10, false, "replay: 10 passes and 1 digest matched",
       qf::REPLAY_MATCHED},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Replayer replayer(endedAfter(10));
    play(replayer, 0, c.passes_played - 1);
    // The reason is passed in each case but shows only in the report of the first, where the user
    // stopped the replay early.
    replayer.finish(c.passes_played, c.stopped, "when the window was closed");
    EXPECT_EQ(c.report, replayer.getReport());
    EXPECT_EQ(c.status, replayer.getExitStatus());
    qf::InputManager::getInstance().shutDown(); // opens the input for the next case
  }
}

// The window's close that the replay itself delivers is the recording's, not
// a user stopping the replay.
TEST_F(ReplayerWorld, ARecordedCloseIsNotTakenForItsUserStoppingTheReplay) {
  Recording recording;
  // The recording has no end, so without a close the replay would play on past pass 3. The closed
  // window below therefore comes from the recorded event.
  recording.last_pass = 3;
  recording.events = {closeAt(3)};
  Replayer replayer(recording);
  play(replayer, 0, 3);
  EXPECT_TRUE(qf::InputManager::getInstance().isWindowClosed());
  // Says that the user stopped it, but the report names the program as stopping, since the close
  // came from the recording.
  replayer.finish(4, true, "when the window was closed");
  EXPECT_EQ("replay: 4 passes and 0 digests matched; the recording breaks off after pass 3, "
            "and the program stopped at pass 3",
            replayer.getReport());
  EXPECT_EQ(qf::REPLAY_MATCHED, replayer.getExitStatus());
}

// The recording's last line is of pass 7: the replay plays on to pass 37 at
// the most, and a program that stops before pass 7 did not do what was
// recorded.
TEST_F(ReplayerWorld, ARecordingThatBrokeOffSaysWhereAndHowFarTheReplayWent) {
  const struct {
    const char *what;
    // The number of the line that was cut short, or 0 for none, in which case the report leaves
    // out the remark in brackets.
    int torn_line;
    // Nine passes end at pass 8, after the last line's pass 7. Thirty-eight end at pass 37, the
    // replay's last. Six end at pass 5, before the last line, which makes the replay diverge.
    int passes_played;
    const char *report;
    int status;
  } cases[] = {
      {"stopped after its last line", 12, 9,
       "replay: 9 passes and 0 digests matched; the recording breaks off after pass 7 (its line "
       "12 was cut short), and the program stopped at pass 8",
       qf::REPLAY_MATCHED},
      {"played on as far as the replay goes", 0, 38,
       "replay: 38 passes and 0 digests matched; the recording breaks off after pass 7, and the "
       "replay played on to pass 37",
       qf::REPLAY_MATCHED},
      {"stopped before its last line", 0, 6,
       "replay: diverged at pass 5: the program stopped, but the recording goes on to pass 37",
       qf::REPLAY_DIVERGED},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Recording recording;
    recording.last_pass = 7;
    recording.torn_line = c.torn_line;
    Replayer replayer(recording);
    EXPECT_EQ(37, replayer.getLastPass());
    play(replayer, 0, c.passes_played - 1);
    // Checks both directions: the input must be closed in the case of 38 passes and still open in
    // the other two.
    EXPECT_EQ(c.passes_played == 38, qf::InputManager::getInstance().isWindowClosed())
        << "the replay ends the input after its last pass";
    replayer.finish(c.passes_played, false, "");
    EXPECT_EQ(c.report, replayer.getReport());
    EXPECT_EQ(c.status, replayer.getExitStatus());
    qf::InputManager::getInstance().shutDown(); // opens the input for the next case
  }
}
