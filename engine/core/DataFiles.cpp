#include "quillfen/core/DataFiles.h"

#include <algorithm>
#include <filesystem>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/Platform.h"
#include "quillfen/core/TextHelpers.h"

namespace qf {

const char *const ENGINE_DATA_PACKAGE = "quillfen";

namespace {

namespace fs = std::filesystem;

// The build configures these: the data folder relative to the programs'
// folder and absolute under the install prefix, the top of the build tree and
// the engine's source folder.
const char *const PROGRAM_TO_DATA = QF_PROGRAM_TO_DATA;
const char *const INSTALL_DATA_DIR = QF_INSTALL_DATA_DIR;
const char *const BUILD_TREE = QF_BUILD_TREE;
const char *const SOURCE_TREE = QF_SOURCE_TREE;

// Whether path lies inside folder (both absolute).
bool isInside(const fs::path &path, const fs::path &folder) {
  std::error_code ignored;
  const fs::path inner = fs::weakly_canonical(path, ignored);
  const fs::path outer = fs::weakly_canonical(folder, ignored);
  if (outer.empty())
    return false;
  const auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return mismatch.first == outer.end();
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

std::vector<std::string> dataFolders(const std::string &package,
                                     const std::string &source_folder) {
  return dataFolders(package, source_folder, getProgramPath());
}

std::vector<std::string> dataFolders(const std::string &package, const std::string &source_folder,
                                     const std::string &program_path) {
  std::vector<std::string> folders;
  const auto add = [&folders](const fs::path &folder) {
    const std::string text = folder.lexically_normal().string();
    if (std::find(folders.begin(), folders.end(), text) == folders.end())
      folders.push_back(text);
  };
  if (!program_path.empty())
    add(fs::path(program_path).parent_path() / PROGRAM_TO_DATA / package);
  add(fs::path(INSTALL_DATA_DIR) / package);
  if (!source_folder.empty() && !program_path.empty() && isInside(program_path, BUILD_TREE))
    add(source_folder);
  return folders;
}

std::vector<std::string> engineDataFolders() {
  return dataFolders(ENGINE_DATA_PACKAGE, SOURCE_TREE);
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
