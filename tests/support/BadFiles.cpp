/*
 * Builds the makers of bad files as closures that hold their own copy of the name and text, so a
 * table of them can be set up long before a test runs them. Apart from fileWith(), they use paths
 * relative to the working folder and ignore the ScratchDir.
 */
#include "support/BadFiles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qftest {

MakeBadFile fileWith(const std::string &name, const std::string &text) {
  return [name, text](const ScratchDir &dir) { dir.writeFile(name, text); };
}

MakeBadFile folderAt(const std::string &name) {
  return [name](const ScratchDir &) { ASSERT_EQ(0, mkdir(name.c_str(), 0755)) << name; };
}

MakeBadFile fifoAt(const std::string &name) {
  return [name](const ScratchDir &) { ASSERT_EQ(0, mkfifo(name.c_str(), 0644)) << name; };
}

MakeBadFile endlessDeviceAt(const std::string &name) {
  return [name](const ScratchDir &) { ASSERT_EQ(0, symlink("/dev/zero", name.c_str())) << name; };
}

std::string refusalWarning(const std::string &reader, const std::string &file,
                           const std::string &why) {
  return reader + ": Warning! '" + file + "' " + why + ".";
}

std::chrono::steady_clock::duration loadWithinAMinute(const std::function<void()> &load) {
  const auto start = std::chrono::steady_clock::now();
  // Unless handled, SIGALRM ends the whole process, so even a load blocked in a system call cannot
  // hang the run; alarm(0) cancels it.
  alarm(60);
  load();
  alarm(0);
  return std::chrono::steady_clock::now() - start;
}

} // namespace qftest
