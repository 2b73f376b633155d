#ifndef QF_RECORDING_H
#define QF_RECORDING_H

// A session written down as text, one line each: a first line naming the
// format and its version; a header with the game's name and version, the
// random seed, the world's view and boundary as the first pass found them,
// and the frame time; then, keyed by
// the pass (counted from 0 since start-up), every keyboard and mouse event
// the input manager delivered, a window close, and now and then a digest of
// the world's state; last, the number of passes played and the final digest.
//
// Reading and writing need no window and no manager: text goes in, and the
// recording, or the first error with its line number, comes out. The reader
// takes any bytes: its cost grows with the length of the text, which is
// bounded, and nothing in the text can make it allocate more than a small
// multiple of that length. A last line without its end of line was cut off
// as it was written (a crash, a full disk): the reader leaves it out, as a
// journal discards a torn tail, and says so.

#include <cstddef>
#include <string>
#include <vector>

#include "quillfen/world/Box.h"
#include "quillfen/world/EventKeyboard.h"
#include "quillfen/world/EventMouse.h"
#include "quillfen/world/Position.h"

namespace qf {

// The first line: the format's name, a space and its version. Version 2
// added the game line; recordings of version 1 are still read.
extern const char *const RECORDING_FORMAT; // "quillfen-recording"
const int RECORDING_VERSION = 2;
const int OLDEST_RECORDING_VERSION = 1;

// The longest game name or version a recording holds.
const std::size_t MAX_GAME_WORD = 64;

// A recording holds a digest of the world at the end of every pass whose
// number is a multiple of this, from pass 0: a recording without an end line
// broke off fewer passes than this after its last line.
const int DIGEST_INTERVAL = 30;

// The longest line a recording may hold (end of line not counted) and the
// largest recording read, in bytes.
const std::size_t MAX_RECORDING_LINE = 512;
const std::size_t MAX_RECORDING_BYTES = 64u * 1024u * 1024u;

// The parts of a digest of the world, each a short text compared whole, in
// the order a difference is reported: the first that differs tells most.
enum DigestPart : int {
  DIGEST_OBJECTS = 0, // how many objects there are, inactive ones included
  DIGEST_VIEW,        // the view's corner and extents
  DIGEST_TYPES,       // each object's type, activity, visibility, solidness, altitude
  DIGEST_POSITIONS,   // each object's position and box
  DIGEST_VELOCITIES,  // each object's velocities
  DIGEST_SPRITES,     // each object's sprite and animation frame
  DIGEST_DISPLAYS,    // each view object's label, value, colour, border, place
};
const int DIGEST_PART_COUNT = 7;

// The name of a digest part as the recording writes it ("positions").
const char *digestPartName(DigestPart part);

// A digest of the world's state at the end of one pass.
struct Digest {
  // Each part's text, indexed by DigestPart.
  std::string parts[DIGEST_PART_COUNT];

  // Whether every part is the same.
  bool operator==(const Digest &other) const;
  bool operator!=(const Digest &other) const { return !(*this == other); }
};

// What differs between a recorded digest and a replayed one, the earlier
// parts first ("211 objects where the recording has 212; types, positions
// differ"); empty when they are equal.
std::string describeDifference(const Digest &recorded, const Digest &replayed);

// What one input line of a recording holds.
enum RecordedInput : int {
  RECORDED_KEY = 0,
  RECORDED_MOUSE,
  RECORDED_CLOSE,
};

// One piece of input as the recording holds it.
struct RecordedEvent {
  // The pass it was delivered in.
  int pass = 0;
  // A key, a mouse event or a window close.
  RecordedInput input = RECORDED_KEY;
  // The keyboard or mouse action.
  int action = -1;
  // The key, or the mouse button.
  int key_or_button = -1;
  // The pointer's window cell (mouse only).
  Position cell;
};

// The digest written at the end of one pass.
struct RecordedDigest {
  // The pass at whose end it was taken.
  int pass = 0;
  // The world's digest then.
  Digest digest;
};

// What the start of the session took from outside the game: the seed, the
// view and boundary that the window's size gave, and the pace of the loop;
// and which game it was.
struct RecordingHeader {
  // The game's name and version, as gameWord() writes them; both empty in a
  // recording of version 1, which does not say.
  std::string game;
  std::string game_version;
  // The seed of the random generator.
  int seed = 0;
  // The world's view and boundary before the first pass.
  Box view;
  Box boundary;
  // Milliseconds per pass; 0 for passes played back to back.
  int frame_time = 0;
};

// A whole recording, as read.
struct Recording {
  // What the start of the session took from outside the game.
  RecordingHeader header;
  // In the order they were delivered.
  std::vector<RecordedEvent> events;
  // In pass order, at most one per pass.
  std::vector<RecordedDigest> digests;
  // Whether the last line says how many passes were played; a recording
  // whose program stopped before its end (a crash) has none.
  bool has_end = false;
  // The passes played in all (the last pass is one less).
  int end_passes = 0;
  bool has_end_digest = false;
  Digest end_digest;
  // The highest pass any line names; -1 when none does.
  int last_pass = -1;
  // The version of the format the recording was written in.
  int version = RECORDING_VERSION;
  // The number of a last line that was cut off without its end of line and
  // left out; 0 when the recording has none.
  int torn_line = 0;
};

// What reading a recording gave: the recording, or where and why it failed.
struct RecordingParse {
  // Whether the whole text was read.
  bool ok = false;
  // What was read (complete only when ok).
  Recording recording;
  // Where reading stopped, from 1, and why (when not ok).
  int error_line = 0;
  std::string error;
};

// Reads a whole recording from its text.
RecordingParse parseRecording(const std::string &text);

// A game's name or version as a recording writes it: one word of at most
// MAX_GAME_WORD letters, digits and ". _ + -", each other byte written as
// '_'; "-" for nothing.
std::string gameWord(const std::string &text);

// The lines of a recording, each ending in '\n'.
std::string formatHeader(const RecordingHeader &header);
std::string formatKey(int pass, Key key, KeyboardAction action);
std::string formatMouse(int pass, MouseAction action, MouseButton button, Position cell);
std::string formatClose(int pass);
std::string formatDigest(int pass, const Digest &digest);
std::string formatEnd(int passes, const Digest &digest);

} // namespace qf

#endif
