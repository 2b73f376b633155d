#include "quillfen/core/DataFiles.h"

#include <algorithm>
#include <filesystem>

#include "quillfen/core/Environment.h"
#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/Platform.h"
#include "quillfen/core/TextHelpers.h"

namespace qf {

const char *const ENGINE_DATA_PACKAGE = "quillfen";
const char *const DATA_DIR_VARIABLE = "QF_DATA_DIR";

namespace {

namespace fs = std::filesystem;

// The build configures these: the data folder relative to the programs'
// folder in an installed tree, the name of the programs' folder there, and
// the data folder under the install prefix.
const char *const PROGRAM_TO_DATA = QF_PROGRAM_TO_DATA;
const char *const PROGRAM_FOLDER_NAME = QF_PROGRAM_FOLDER_NAME;
const char *const INSTALL_DATA_DIR = QF_INSTALL_DATA_DIR;

// The folders of a list separated by ':', empty ones left out.
std::vector<std::string> foldersOf(const std::string &list) {
  std::vector<std::string> folders;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end > start)
      folders.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// Whether something is at path, even something that cannot be used (a link
// that loops, a folder that cannot be entered): what is wrong with it is
// the user's to hear about, not to be replaced by a file found elsewhere. A
// link to nothing counts as nothing.
bool exists(const fs::path &path) {
  std::error_code error;
  if (fs::exists(path, error))
    return true;
  return error && error != std::errc::no_such_file_or_directory &&
         error != std::errc::not_a_directory;
}

// Whether every name is in folder (the working directory when empty).
bool holdsAll(const std::string &folder, const std::vector<std::string> &names) {
  for (const std::string &name : names)
    if (name.empty() || !exists(inFolder(folder, name)))
      return false;
  return !names.empty();
}

// Whether any name is in the working directory.
bool hereAny(const std::vector<std::string> &names) {
  for (const std::string &name : names)
    if (!name.empty() && exists(name))
      return true;
  return false;
}

bool anyAbsolute(const std::vector<std::string> &names) {
  for (const std::string &name : names)
    if (fs::path(name).is_absolute())
      return true;
  return false;
}

std::string workingDirectory() {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  return error ? std::string(".") : here.string();
}

} // namespace

std::vector<std::string> dataFolders(const std::string &package) {
  return dataFolders(package, getProgramPath(), environmentValue(DATA_DIR_VARIABLE));
}

std::vector<std::string> dataFolders(const std::string &package, const std::string &program_path,
                                     const std::string &data_dirs) {
  std::vector<std::string> folders;
  const auto add = [&folders](const fs::path &folder) {
    const std::string text = folder.lexically_normal().string();
    if (std::find(folders.begin(), folders.end(), text) == folders.end())
      folders.push_back(text);
  };
  if (!program_path.empty()) {
    const fs::path program_folder = fs::path(program_path).parent_path();
    add(program_folder);
    if (program_folder.filename() == PROGRAM_FOLDER_NAME)
      add(program_folder / PROGRAM_TO_DATA / package);
  }
  for (const std::string &folder : foldersOf(data_dirs))
    add(folder);
  add(fs::path(INSTALL_DATA_DIR) / package);
  return folders;
}

std::vector<std::string> engineDataFolders() {
  std::vector<std::string> folders = dataFolders(GameManager::getInstance().getGameName());
  for (const std::string &folder : dataFolders(ENGINE_DATA_PACKAGE))
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  return folders;
}

DataSearch findData(const std::vector<std::string> &names,
                    const std::vector<std::string> &folders) {
  DataSearch search;
  search.looked.push_back(workingDirectory());
  if (hereAny(names)) {
    search.found = true;
    return search;
  }
  if (anyAbsolute(names))
    return search;
  for (const std::string &folder : folders) {
    search.looked.push_back(folder);
    if (holdsAll(folder, names)) {
      search.found = true;
      search.folder = folder;
      return search;
    }
  }
  return search;
}

std::string inFolder(const std::string &folder, const std::string &name) {
  if (folder.empty())
    return name;
  return (fs::path(folder) / name).string();
}

void logPlaces(const std::vector<std::string> &places) {
  const LogManager &log = LogManager::getInstance();
  for (const std::string &place : places)
    log.writeLog("    '%s'", escapeText(place).c_str());
}

} // namespace qf
