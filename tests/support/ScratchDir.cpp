/*
 * Moves a test into a temporary folder and reads back what was written there. The log readers
 * build on one another: readFile gives the text, readLogLines splits it, readLogMessages strips
 * the prefixes, and logHas and logCount compare whole messages. They open the log by a relative
 * name and read it anew at each call, so they see the current folder's log as it stands.
 */
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qftest {

ScratchDir::ScratchDir() {
  previous = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "qf-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a scratch folder";
    // dir stays empty, which tells the destructor that there is no folder to remove.
    return;
  }
  dir = pattern;
  std::filesystem::current_path(dir);
}

ScratchDir::~ScratchDir() {
  // Errors are collected here because the throwing forms must not throw out of a destructor.
  std::error_code ignored;
  std::filesystem::current_path(previous, ignored);
  if (!dir.empty())
    std::filesystem::remove_all(dir, ignored);
}

void ScratchDir::writeFile(const std::string &name, const std::string &text) const {
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out << text;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> listFolder(const std::string &folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified; a folder that cannot be read gives an empty list.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> readLogLines() {
  std::vector<std::string> lines;
  std::istringstream in(readFile("quillfen.log"));
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

std::string messageOf(const std::string &line) {
  // "HH:MM:SS" (8), a space, four columns of step count, a space.
  const std::size_t prefix = 8 + 1 + 4 + 1;
  // The prefix is 14 characters; a shorter line gives an empty message.
  return line.size() >= prefix ? line.substr(prefix) : std::string();
}

std::vector<std::string> readLogMessages() {
  std::vector<std::string> messages;
  for (const std::string &line : readLogLines())
    messages.push_back(messageOf(line));
  return messages;
}

bool logHas(const std::string &text) {
  for (const std::string &message : readLogMessages())
    if (message == text)
      return true;
  return false;
}

int logCount(const std::string &text) {
  int count = 0;
  for (const std::string &message : readLogMessages())
    if (message == text)
      count++;
  return count;
}

} // namespace qftest
