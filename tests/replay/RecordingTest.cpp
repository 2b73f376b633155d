// The recording's text: what the writers produce reads back the same, and
// every kind of damage is refused with the line where it is.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <quillfen/replay/internal/Recording.h>

namespace {

const char *const HEADER = "quillfen-recording 1\n"
                           "seed 42\n"
                           "view 0 0 80 24\n"
                           "boundary 0 0 80 24\n"
                           "frame_time 33\n";

// The seven parts in the order the reader demands, without the pass number or the line end. Each
// test puts "30 digest " or the like in front and adds the newline itself, since a missing newline
// would make it a line cut short.
const char *const DIGEST = "objects=3 view=0,0,80,24 types=0123456789abcdef "
                           "positions=0123456789abcdef velocities=0123456789abcdef "
                           "sprites=0123456789abcdef displays=0123456789abcdef";

// Fills all seven parts with fixed values except the positions, so two samples can differ in
// exactly one known part. The difference test below spells out the 212 objects and the view
// -3,5,80,24 in its expected messages, so those values must change together.
qf::Digest sampleDigest(const std::string &positions) {
  qf::Digest digest;
  digest.parts[qf::DIGEST_OBJECTS] = "212";
  digest.parts[qf::DIGEST_VIEW] = "-3,5,80,24";
  digest.parts[qf::DIGEST_TYPES] = "00000000000000aa";
  digest.parts[qf::DIGEST_POSITIONS] = positions;
  digest.parts[qf::DIGEST_VELOCITIES] = "00000000000000cc";
  digest.parts[qf::DIGEST_SPRITES] = "00000000000000dd";
  digest.parts[qf::DIGEST_DISPLAYS] = "00000000000000ee";
  return digest;
}

// Joins the output of the format functions into one text, as a session would write it, and parses
// it once. Odd values are chosen on purpose: a negative seed, a view whose corner differs from the
// boundary's, cells at both ends of the int range, and enum values that have no word and must
// survive as numbers.
TEST(Recording, WhatIsWrittenReadsBackTheSame) {
  qf::RecordingHeader header;
  header.seed = -7;
  header.view = qf::Box(qf::Position(2, 3), 80, 24);
  header.boundary = qf::Box(qf::Position(0, 0), 250, 250);
  header.frame_time = 33;
  header.game = "snake";
  header.game_version = "1.2-beta";
  // Values with a word and values without one (an unnamed key, an action
  // and a button no window gives) alike.
  const std::string text =
      qf::formatHeader(header) + qf::formatKey(0, qf::KEY_SPACE, qf::KEY_PRESSED) +
      qf::formatKey(0, static_cast<qf::Key>(156), qf::KEY_DOWN) +
      qf::formatDigest(0, sampleDigest("0000000000000001")) +
      qf::formatMouse(7, qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, qf::Position(-5, 40)) +
      qf::formatMouse(7, static_cast<qf::MouseAction>(9), static_cast<qf::MouseButton>(-4),
                      qf::Position(INT_MAX, INT_MIN)) +
      qf::formatKey(8, qf::KEY_Q, static_cast<qf::KeyboardAction>(-1)) + qf::formatClose(8) +
      qf::formatEnd(9, sampleDigest("0000000000000002"));

  const qf::RecordingParse parse = qf::parseRecording(text);
  // Stops here on a refusal, since the checks below would then compare a recording that was not
  // fully read. The whole text is printed so that the line number can be looked up in it.
  ASSERT_TRUE(parse.ok) << "line " << parse.error_line << ": " << parse.error << "\n" << text;
  const qf::Recording &recording = parse.recording;
  EXPECT_EQ(-7, recording.header.seed);
  EXPECT_EQ(header.view, recording.header.view);
  EXPECT_EQ(header.boundary, recording.header.boundary);
  EXPECT_EQ(33, recording.header.frame_time);
  EXPECT_EQ("snake", recording.header.game);
  EXPECT_EQ("1.2-beta", recording.header.game_version);
  // The header names a game, which version 1 refuses, so this also holds the writer to the version
  // the constant states.
  EXPECT_EQ(qf::RECORDING_VERSION, recording.version);

  // Action and key or button are plain ints because one column holds keyboard and mouse values
  // alike, among them numbers such as 156 and -4.
  struct Expected {
    int pass;
    qf::RecordedInput input;
    int action;
    int key_or_button;
    qf::Position cell;
  };
  // One row for each key, mouse and close line, in the order written. The digest and end lines
  // have no row, as the reader keeps them apart from the events. The -1 values in the close row
  // are fillers that are not compared.
  const Expected expected[] = {
      {0, qf::RECORDED_KEY, qf::KEY_PRESSED, qf::KEY_SPACE, qf::Position()},
      {0, qf::RECORDED_KEY, qf::KEY_DOWN, 156, qf::Position()},
      {7, qf::RECORDED_MOUSE, qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, qf::Position(-5, 40)},
      {7, qf::RECORDED_MOUSE, 9, -4, qf::Position(INT_MAX, INT_MIN)},
      {8, qf::RECORDED_KEY, -1, qf::KEY_Q, qf::Position()},
      {8, qf::RECORDED_CLOSE, -1, -1, qf::Position()},
  };
  // Must be an assertion that stops the test: the loop runs to the number of events read and would
  // index past the expected rows if there were more than six.
  ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), recording.events.size());
  for (std::size_t i = 0; i < recording.events.size(); i++) {
    SCOPED_TRACE("event " + std::to_string(i));
    const qf::RecordedEvent &event = recording.events[i];
    EXPECT_EQ(expected[i].pass, event.pass);
    EXPECT_EQ(expected[i].input, event.input);
    // A close carries no action, key or cell, so its pass and kind are all there is to check.
    if (event.input == qf::RECORDED_CLOSE)
      continue;
    EXPECT_EQ(expected[i].action, event.action);
    EXPECT_EQ(expected[i].key_or_button, event.key_or_button);
    EXPECT_EQ(expected[i].cell, event.cell);
  }
  // The digest of pass 0 and that of the end line differ in their positions, ending in 1 and 2, so
  // a reader that mixed them up would fail here.
  ASSERT_EQ(1u, recording.digests.size());
  EXPECT_EQ(0, recording.digests[0].pass);
  EXPECT_EQ(sampleDigest("0000000000000001"), recording.digests[0].digest);
  EXPECT_TRUE(recording.has_end);
  // The end line holds a count of passes, not a pass number: passes run from 0, so a session whose
  // last pass is 8 ends with 9.
  EXPECT_EQ(9, recording.end_passes);
  EXPECT_TRUE(recording.has_end_digest);
  EXPECT_EQ(sampleDigest("0000000000000002"), recording.end_digest);
  EXPECT_EQ(8, recording.last_pass);
}

// Mixes both kinds of line end in one text, and puts leading spaces, runs of spaces and a tab
// between words. Two events share pass 12, which is allowed because pass numbers may repeat but
// not fall. The key is given as the number 31 while the actions are words.
TEST(Recording, ReadsWordsCommentsBlankLinesAndWindowsLineEnds) {
  const std::string text = "quillfen-recording 1\r\n"
                           "# sent by a player\r\n"
                           "seed 1\nview 0 0 80 24\n\nboundary 0 0 250 250\nframe_time 0\n"
                           "  12   mouse\tclicked right 3 4\n"
                           "12 key released 31\n"
                           "end 13\n"
                           "# nothing after the end but comments\n";
  const qf::RecordingParse parse = qf::parseRecording(text);
  ASSERT_TRUE(parse.ok) << "line " << parse.error_line << ": " << parse.error;
  ASSERT_EQ(2u, parse.recording.events.size());
  EXPECT_EQ(qf::CLICKED, parse.recording.events[0].action);
  EXPECT_EQ(qf::MOUSE_RIGHT, parse.recording.events[0].key_or_button);
  EXPECT_EQ(qf::KEY_RELEASED, parse.recording.events[1].action);
  // The digest on an end line is optional: "end 13" alone is a complete end, and its absence has
  // to be told apart from a digest with empty parts.
  EXPECT_FALSE(parse.recording.has_end_digest);
  EXPECT_TRUE(parse.recording.digests.empty());
}

TEST(Recording, ARecordingThatBrokeOffIsReadUpToItsLastLine) {
  // The text stops after a whole line but has no end line, so it is accepted with has_end false.
  // The last pass is 30, from the digest, and not 3, from the last input: digest lines count as
  // well.
  const qf::RecordingParse parse =
      qf::parseRecording(std::string(HEADER) + "3 key pressed 0\n30 digest " + DIGEST + "\n");
  ASSERT_TRUE(parse.ok) << parse.error;
  EXPECT_FALSE(parse.recording.has_end);
  EXPECT_EQ(30, parse.recording.last_pass);
}

// A game's name and version are written as one word each, whatever they
// hold, and nothing stands for no version.
TEST(Recording, AGameIsNamedInOneWordEach) {
  // Replacement goes byte by byte: the accented letter is two bytes, and with the newline, the
  // escape and the bracket that makes five underscores before "2J". The 100 letters are cut to fit
  // the 64 the reader accepts.
  const struct {
    std::string given;
    const char *written;
  } cases[] = {
      {"wraithdrift", "wraithdrift"},
      {"Bat Cave", "Bat_Cave"},
      {"caf\xc3\xa9\n\x1b[2J", "caf_____2J"},
      {"", "-"},
      {std::string(100, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.written, qf::gameWord(c.given)) << c.given;
    qf::RecordingHeader header;
    // The raw name is handed over, so formatHeader has to turn it into one word itself. A newline
    // or space written as it stands would split the game line and the parse below would fail.
    header.game = c.given;
    const qf::RecordingParse parse = qf::parseRecording(qf::formatHeader(header));
    ASSERT_TRUE(parse.ok) << parse.error;
    // The dash exists in the file alone: the reader turns it back into an empty name. The version,
    // left unset in this header, takes the same way there and back.
    EXPECT_EQ(std::string(c.written) == "-" ? "" : c.written, parse.recording.header.game);
    EXPECT_EQ("", parse.recording.header.game_version);
  }
}

// A crash or a full disk can cut the last line as it was written: the
// reader leaves it out and says which it was, as long as the header is
// whole.
TEST(Recording, ALastLineCutShortIsLeftOut) {
  const std::string whole = std::string(HEADER) + "3 key pressed 0\n30 digest " + DIGEST + "\n";
  // None of these ends in a newline, and that is what marks the line as torn. The bare "3" shows
  // the difference: with its newline, a pass number alone is refused as damage, as the table
  // further down has it. The cut end line must not count as an end either, though its number is
  // whole.
  for (const std::string &torn : {std::string("31 key pre"), std::string("60 digest objects=3 vi"),
                                   std::string("end 61 objects=3"), std::string("3")}) {
    SCOPED_TRACE(torn);
    const qf::RecordingParse parse = qf::parseRecording(whole + torn);
    ASSERT_TRUE(parse.ok) << parse.error;
    EXPECT_EQ(8, parse.recording.torn_line);
    EXPECT_FALSE(parse.recording.has_end);
    // Still the pass of the last whole line, even where the torn piece began with 60.
    EXPECT_EQ(30, parse.recording.last_pass);
    EXPECT_EQ(1u, parse.recording.events.size());
    EXPECT_EQ(1u, parse.recording.digests.size());
  }
  // The same text without a torn piece: 0 means that no line was left out, which works because
  // lines are counted from 1.
  const qf::RecordingParse whole_parse = qf::parseRecording(whole);
  ASSERT_TRUE(whole_parse.ok);
  EXPECT_EQ(0, whole_parse.recording.torn_line);
}

// Each case is a text with one fault, the line that must be blamed and a fragment of the message.
// A missing piece is reported where it is noticed: a header that just stops is blamed on its last
// line, and one lacking its game on the first pass line. The largest int is refused as a pass
// because the end count has to be greater than the last pass, and no int would be.
TEST(Recording, DamageIsRefusedWithItsLineNumber) {
  // Strings rather than character pointers, so that the cases can join them to literals with +.
  const std::string header = HEADER;
  const std::string digest = DIGEST;
  const struct {
    const char *what;
    std::string text;
    int line;
    // Matched anywhere in the message, so the wording around it may change without breaking the
    // case.
    const char *says;
  } cases[] = {
      {"empty", "", 1, "empty"},
      {"not a recording", "hello\n", 1, "not a recording"},
      {"another version", "quillfen-recording 3\n", 1, "version 3"},
      {"version 0", "quillfen-recording 0\n", 1, "version 0"},
      {"cut in the header", "quillfen-recording 1\nseed 4", 2, "cut short"},
      {"cut in the first line", "quillfen-reco", 1, "cut short"},
      {"no game in version 2", "quillfen-recording 2\nseed 42\nview 0 0 80 24\n"
                               "boundary 0 0 80 24\nframe_time 33\n0 key down 1\n",
       6, "before the header is complete"},
      {"game in version 1", header + "game snake 1\n", 6, "names no game"},
      {"game twice", "quillfen-recording 2\ngame a 1\ngame b 1\n", 3, "a second 'game'"},
      {"game without version", "quillfen-recording 2\ngame snake\n", 2, "name and its version"},
      {"game word odd", "quillfen-recording 2\ngame sn@ke 1\n", 2, "letters, digits"},
      {"game word long", "quillfen-recording 2\ngame " + std::string(65, 'a') + " 1\n", 2,
       "at most 64"},
      {"pass number past the int range", header + "99999999999 key down 1\n", 6,
       "pass number 99999999999 is out of range"},
      {"end far past the last line", header + "5 key down 1\nend 2147483647\n", 7,
       "more than 30 after the last pass"},
      {"end far past nothing", header + "end 32\n", 6, "more than 30 after"},
      {"no header", "quillfen-recording 1\n0 key pressed 1\n", 2, "before the header is complete"},
      {"header only in part", "quillfen-recording 1\nseed 3\n", 2, "header is incomplete"},
      {"header twice", header + "seed 4\n", 6, "a second 'seed'"},
      {"header after a pass", header + "0 key down 1\nseed 4\n", 7, "before the first pass"},
      {"header value no number", "quillfen-recording 1\nseed x\n", 2, "whole numbers"},
      {"header value missing", "quillfen-recording 1\nview 0 0 80\n", 2, "takes 4 numbers"},
      {"number too large", "quillfen-recording 1\nseed 2147483648\n", 2, "whole numbers"},
      {"unknown line", header + "hello 3\n", 6, "unknown line"},
      {"pass alone", header + "4\n", 6, "alone"},
      {"negative pass", header + "-1 key down 1\n", 6, "pass numbers run"},
      {"largest int as pass", header + "2147483647 key down 1\n", 6, "pass numbers run"},
      {"passes out of order", header + "5 key down 1\n4 key down 1\n", 7, "after pass 5"},
      {"unknown event", header + "5 jump 1\n", 6, "unknown event"},
      {"key without its key", header + "5 key down\n", 6, "an action and a key"},
      {"key action misspelt", header + "5 key dwn 31\n", 6, "key action"},
      {"key not a number", header + "5 key down A\n", 6, "a key is"},
      {"mouse button misspelt", header + "5 mouse clicked lft 1 1\n", 6, "mouse button"},
      {"mouse cell missing", header + "5 mouse moved none 1\n", 6, "a cell's column and row"},
      {"mouse cell no number", header + "5 mouse moved none 1 y\n", 6, "whole numbers"},
      {"close with more", header + "5 close now\n", 6, "nothing more"},
      {"input after a close", header + "5 close\n5 key down 1\n", 7, "window closed"},
      {"input after the digest", header + "5 digest " + digest + "\n5 key down 1\n", 7,
       "after the digest"},
      {"two digests", header + "5 digest " + digest + "\n5 digest " + digest + "\n", 7,
       "second digest"},
      {"digest part missing", header + "5 digest objects=3\n", 6, "7 parts"},
      {"digest parts swapped",
       header + "5 digest view=0,0,80,24 objects=3 types=0 positions=0 velocities=0 sprites=0 "
                "displays=0\n",
       6, "must be 'objects='"},
      {"digest value odd",
       header + "5 digest objects=3 view=0,0,80,24 types=XYZ positions=0 velocities=0 "
                "sprites=0 displays=0\n",
       6, "'types' holds"},
      {"digest value empty",
       header + "5 digest objects= view=0 types=0 positions=0 velocities=0 sprites=0 displays=0\n",
       6, "'objects' is empty"},
      {"end not after the last pass", header + "5 key down 1\nend 5\n", 7, "more than the last"},
      {"end of nothing", header + "end 0\n", 6, "at least one pass"},
      {"end without a count", header + "end\n", 6, "number of passes"},
      {"line after the end", header + "end 3\n4 key down 1\n", 7, "follow the end"},
      {"line too long", header + "# " + std::string(600, 'x') + "\n", 6, "longer than 512"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const qf::RecordingParse parse = qf::parseRecording(c.text);
    // These checks let the loop go on, so one run shows all the cases that fail, each under its
    // label.
    EXPECT_FALSE(parse.ok);
    EXPECT_EQ(c.line, parse.error_line) << parse.error;
    EXPECT_NE(std::string::npos, parse.error.find(c.says)) << parse.error;
  }
}

TEST(RecordingDigest, DifferencesAreNamedEarliestPartFirstWithCountsShown) {
  const qf::Digest recorded = sampleDigest("0000000000000001");
  qf::Digest replayed = recorded;
  // An empty text is how equal digests are reported.
  EXPECT_EQ("", qf::describeDifference(recorded, replayed));

  replayed.parts[qf::DIGEST_SPRITES] = "0000000000000009";
  EXPECT_EQ("sprites differ", qf::describeDifference(recorded, replayed));

  // Positions were changed after sprites but are named before them: the order follows the parts of
  // the digest, not the order of the changes.
  replayed.parts[qf::DIGEST_POSITIONS] = "0000000000000009";
  EXPECT_EQ("positions, sprites differ", qf::describeDifference(recorded, replayed));

  // Objects and view are readable values, so both sides are shown, the replayed one first. The
  // other parts are bare hashes whose values would tell a reader nothing, so they are gathered
  // into one list of names at the end.
  replayed.parts[qf::DIGEST_OBJECTS] = "211";
  replayed.parts[qf::DIGEST_VIEW] = "-2,5,80,24";
  EXPECT_EQ("objects 211 where the recording has 212; view -2,5,80,24 where the recording has "
            "-3,5,80,24; positions, sprites differ",
            qf::describeDifference(recorded, replayed));
}

} // namespace
