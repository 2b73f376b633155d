#ifndef QF_DATA_FILES_H
#define QF_DATA_FILES_H

// Finding the data a program reads at run time (the engine's font, a game's
// sprites and sounds) when it is not in the working directory: beside the
// program, in an installed data folder, or where QF_DATA_DIR says.

#include <string>
#include <vector>

namespace qf {

// The engine's own data folder name, under share/: it holds the font.
extern const char *const ENGINE_DATA_PACKAGE; // "quillfen"

// The environment variable naming more folders to look in for data,
// separated by ':'.
extern const char *const DATA_DIR_VARIABLE; // "QF_DATA_DIR"

// The folders where the data of package (its folder under share/, such as
// "mygame") is looked for after the working directory, in order: the
// running program's own folder (where a game's build puts its data);
// share/<package> beside the program's folder when that folder is a bin/
// (an installed tree, wherever it was moved); each folder QF_DATA_DIR
// names; share/<package> under the install prefix the engine was built for.
std::vector<std::string> dataFolders(const std::string &package);

// The same for the program at program_path (absolute; empty if unknown)
// with QF_DATA_DIR's value data_dirs.
std::vector<std::string> dataFolders(const std::string &package, const std::string &program_path,
                                     const std::string &data_dirs);

// The folders where the engine looks for its font: the game's data folders
// (the game named by GameManager::setGame, or the program), then those of
// ENGINE_DATA_PACKAGE.
std::vector<std::string> engineDataFolders();

// Where findData found its names, and where it looked.
struct DataSearch {
  // Whether one place held every name.
  bool found = false;
  // The folder holding the names: empty for the working directory.
  std::string folder;
  // Every folder looked in, in order, the working directory first (as its
  // absolute path).
  std::vector<std::string> looked;
};

// Looks for names (files or folders) that belong together: first exactly as
// given, relative to the working directory, then in each of folders in turn.
// The working directory is the place as soon as it holds any of the names:
// what is missing there is the user's to hear about, not to be replaced from
// elsewhere. Another folder is the place only when it holds all of them. A
// name that is an absolute path is looked for only as given.
DataSearch findData(const std::vector<std::string> &names, const std::vector<std::string> &folders);

// name inside folder; name itself when folder is empty (the working
// directory) or name is absolute.
std::string inFolder(const std::string &folder, const std::string &name);

// Logs one indented line per place, quoted and escaped: the list under a
// message saying what was looked for.
void logPlaces(const std::vector<std::string> &places);

} // namespace qf

#endif
