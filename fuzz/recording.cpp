// The reader of recordings: any bytes are either read into a recording that
// keeps the format's order, or refused with a line number and a reason; never
// a crash, hang or blow-up. A last line without its end of line is left out
// and named; the game's name and version are words of the format. A
// recording read is written out again through the format's own line
// writers, and that text reads back to the same recording and writes the
// same text once more.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <quillfen/replay/internal/Recording.h>

#include "FuzzSupport.h"

namespace {

using qffuzz::require;

std::string eventLine(const qf::RecordedEvent &event) {
  switch (event.input) {
  case qf::RECORDED_KEY:
    return qf::formatKey(event.pass, static_cast<qf::Key>(event.key_or_button),
                         static_cast<qf::KeyboardAction>(event.action));
  case qf::RECORDED_MOUSE:
    return qf::formatMouse(event.pass, static_cast<qf::MouseAction>(event.action),
                           static_cast<qf::MouseButton>(event.key_or_button), event.cell);
  case qf::RECORDED_CLOSE:
    return qf::formatClose(event.pass);
  }
  require(false, "an event that is neither key, mouse nor close");
  return "";
}

// The recording as the recorder would have written it: each pass's input
// before that pass's digest, the end line last.
std::string written(const qf::Recording &recording) {
  std::string text = qf::formatHeader(recording.header);
  std::size_t next_event = 0;
  for (const qf::RecordedDigest &digest : recording.digests) {
    while (next_event < recording.events.size() &&
           recording.events[next_event].pass <= digest.pass)
      text += eventLine(recording.events[next_event++]);
    text += qf::formatDigest(digest.pass, digest.digest);
  }
  while (next_event < recording.events.size())
    text += eventLine(recording.events[next_event++]);
  if (recording.has_end) {
    // A recording may end without its final digest; the recorder itself
    // always writes one.
    text += recording.has_end_digest ? qf::formatEnd(recording.end_passes, recording.end_digest)
                                     : "end " + std::to_string(recording.end_passes) + "\n";
  }
  return text;
}

bool sameEvent(const qf::RecordedEvent &a, const qf::RecordedEvent &b) {
  return a.pass == b.pass && a.input == b.input && a.action == b.action &&
         a.key_or_button == b.key_or_button && a.cell == b.cell;
}

// Whether two recordings hold the same, field by field.
bool sameRecording(const qf::Recording &a, const qf::Recording &b) {
  const qf::RecordingHeader &ha = a.header;
  const qf::RecordingHeader &hb = b.header;
  if (ha.seed != hb.seed || !(ha.view == hb.view) || !(ha.boundary == hb.boundary) ||
      ha.frame_time != hb.frame_time || ha.game != hb.game || ha.game_version != hb.game_version)
    return false;
  if (a.events.size() != b.events.size() || a.digests.size() != b.digests.size())
    return false;
  for (std::size_t i = 0; i < a.events.size(); i++)
    if (!sameEvent(a.events[i], b.events[i]))
      return false;
  for (std::size_t i = 0; i < a.digests.size(); i++)
    if (a.digests[i].pass != b.digests[i].pass || a.digests[i].digest != b.digests[i].digest)
      return false;
  return a.has_end == b.has_end && a.end_passes == b.end_passes &&
         a.has_end_digest == b.has_end_digest && a.end_digest == b.end_digest &&
         a.last_pass == b.last_pass;
}

std::size_t linesIn(const std::string &text) {
  std::size_t lines = 0;
  for (char c : text)
    lines += c == '\n' ? 1 : 0;
  return lines;
}

// What a recording read promises its replayer.
void checkOrder(const qf::Recording &recording) {
  int pass = 0;
  for (const qf::RecordedEvent &event : recording.events) {
    require(event.pass >= pass, "input out of pass order");
    require(event.pass <= recording.last_pass, "input past the last pass");
    pass = event.pass;
  }
  int digested = -1;
  for (const qf::RecordedDigest &digest : recording.digests) {
    require(digest.pass > digested, "two digests for one pass, or out of order");
    require(digest.pass <= recording.last_pass, "a digest past the last pass");
    digested = digest.pass;
  }
  require(!recording.has_end_digest || recording.has_end, "an end digest without the end line");
  require(!recording.has_end || recording.end_passes > recording.last_pass,
          "the end counts no more passes than the last pass's number");
  const long long last_line = recording.last_pass < 0 ? 0 : recording.last_pass;
  require(!recording.has_end ||
              static_cast<long long>(recording.end_passes) - 1 - last_line <= qf::DIGEST_INTERVAL,
          "the end is further from the last line than a digest ever is");
  for (const std::string *p_word : {&recording.header.game, &recording.header.game_version})
    require(p_word->empty() || qf::gameWord(*p_word) == *p_word, "a game word the format would not write");
}

// A cut last line is the text's last, unterminated one; a text read whole
// ends with its end of line.
void checkTail(const std::string &text, const qf::Recording &recording) {
  const bool terminated = !text.empty() && text.back() == '\n';
  if (recording.torn_line == 0) {
    require(terminated, "a text without its last end of line read as whole");
    return;
  }
  require(!terminated, "a line left out of a text that ends with its end of line");
  require(static_cast<std::size_t>(recording.torn_line) == linesIn(text) + 1,
          "the line left out is not the last");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text = qffuzz::textOf(data, size);
  const qf::RecordingParse parse = qf::parseRecording(text);
  if (!parse.ok) {
    require(!parse.error.empty(), "refused without a reason");
    const std::size_t line = static_cast<std::size_t>(parse.error_line);
    require(parse.error_line >= 1 && line <= linesIn(text) + 1,
            "refused naming a line the text does not have");
    return 0;
  }
  const qf::Recording &recording = parse.recording;
  checkOrder(recording);
  checkTail(text, recording);
  require(recording.events.size() + recording.digests.size() <= linesIn(text),
          "more events and digests than lines");

  const std::string first = written(recording);
  const qf::RecordingParse again = qf::parseRecording(first);
  if (!again.ok) {
    std::fprintf(stderr, "written:\n%sline %d: %s\n", first.c_str(), again.error_line,
                 again.error.c_str());
    require(false, "the written recording is refused");
  }
  require(sameRecording(recording, again.recording), "the written recording read back otherwise");
  require(again.recording.torn_line == 0, "a written recording has a cut line");
  qffuzz::requireSame(first, written(again.recording), "the recording was written otherwise");
  return 0;
}
