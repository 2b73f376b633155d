#include "quillfen/replay/Recorder.h"

#include <cerrno>
#include <cstring>

#include "quillfen/core/Config.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/replay/WorldDigest.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

Recorder::~Recorder() {
  if (p_file != nullptr)
    std::fclose(p_file);
}

int Recorder::open(const std::string &new_file_name, std::string &error) {
  file_name = new_file_name;
  p_file = std::fopen(file_name.c_str(), "w");
  if (p_file == nullptr) {
    error = std::strerror(errno);
    return -1;
  }
  return 0;
}

void Recorder::setSeed(int new_seed) { seed = new_seed; }

void Recorder::setFrameTime(int new_frame_time) {
  frame_time = new_frame_time;
  frame_time_given = true;
}

void Recorder::beginPass(int new_pass) {
  pass = new_pass;
  writeHeader();
}

void Recorder::writeHeader() {
  if (header_written)
    return;
  RecordingHeader header;
  header.seed = seed;
  header.view = WorldManager::getInstance().getView();
  header.boundary = WorldManager::getInstance().getBoundary();
  header.frame_time = frame_time_given ? frame_time : Config::getInstance().getFrameTime();
  write(formatHeader(header));
  header_written = true;
}

void Recorder::endPass(int ended_pass) {
  if (ended_pass % DIGEST_INTERVAL == 0)
    write(formatDigest(ended_pass, digestWorld()));
}

void Recorder::finish(int passes) {
  if (header_written && passes > 0)
    write(formatEnd(passes, digestWorld()));
  if (p_file != nullptr)
    std::fclose(p_file);
  p_file = nullptr;
}

void Recorder::keyDelivered(Key key, KeyboardAction action) {
  writeHeader();
  write(formatKey(pass, key, action));
}

void Recorder::mouseDelivered(MouseAction action, MouseButton button, Position cell) {
  writeHeader();
  write(formatMouse(pass, action, button, cell));
}

void Recorder::windowClosed() {
  writeHeader();
  write(formatClose(pass));
}

void Recorder::write(const std::string &line) {
  if (p_file == nullptr)
    return;
  const bool failed = std::fwrite(line.data(), 1, line.size(), p_file) != line.size() ||
                      std::fflush(p_file) != 0;
  // One message, not one per line, when the disk is full.
  if (failed && !write_failed)
    LogManager::getInstance().writeLog("Recorder::write(): Error! Cannot write recording '%s': %s",
                                       file_name.c_str(), std::strerror(errno));
  write_failed = write_failed || failed;
}

} // namespace qf
