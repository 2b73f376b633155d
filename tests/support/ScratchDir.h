#ifndef QF_TEST_SCRATCH_DIR_H
#define QF_TEST_SCRATCH_DIR_H

// Test helpers: a fresh working folder per test, so the log file and any
// configuration file are the test's own, and readers of the log.

#include <string>
#include <vector>

namespace qftest {

// Makes a new temporary folder and enters it; goes back and removes it when
// destroyed.
class ScratchDir {
public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;

  const std::string &path() const { return dir; }

  // Writes text to name inside the folder.
  void writeFile(const std::string &name, const std::string &text) const;

private:
  std::string dir;
  std::string previous;
};

// The whole text of a file; empty if it cannot be read.
std::string readFile(const std::string &path);

// The names in folder, sorted.
std::vector<std::string> listFolder(const std::string &folder);

// The lines of the log file "quillfen.log" in the working folder.
std::vector<std::string> readLogLines();

// A log line without its time and step-count prefixes ("HH:MM:SS nnnn ").
std::string messageOf(const std::string &line);

// The messages of the log file, prefixes removed.
std::vector<std::string> readLogMessages();

// Whether any message of the log equals text.
bool logHas(const std::string &text);

// The number of messages of the log equal to text.
int logCount(const std::string &text);

} // namespace qftest

#endif
