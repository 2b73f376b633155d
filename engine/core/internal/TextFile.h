#ifndef QF_TEXT_FILE_H
#define QF_TEXT_FILE_H

// Reading the engine's data files (sprites, the configuration, recordings) whole
// and safely: only a regular file is ever read, so a folder, a FIFO or a
// device such as /dev/zero can neither block nor feed the reader forever,
// and a file larger than its reader's limit is refused before it is read.
// Opening the files the engine writes (the log, recordings) never blocks.
// These helpers log nothing: the reader that calls them knows which message
// to write, and writes the reason they give.

#include <cstddef>
#include <string>

namespace qf {

// Whether file_name names a regular file that can be opened for reading: 0,
// or -1 with why set to the reason, worded to follow the quoted file name
// ("is a folder, not a regular file", "cannot be opened: No such file or
// directory").
int checkRegularFile(const std::string &file_name, std::string &why);

// Whether nothing at all is at file_name (a link to nothing counts as
// nothing), as opposed to something that cannot be read.
bool fileMissing(const std::string &file_name);

// Reads the whole of file_name into text, if it is a regular file of at most
// max_bytes bytes: 0, or -1 with why set as above ("is larger than N bytes"
// for a file too large).
int readTextFile(const std::string &file_name, std::size_t max_bytes, std::string &text,
                 std::string &why);

// Opens file_name for writing without ever waiting: a FIFO nothing reads
// from is refused at once instead of blocking, while one with a reader, a
// device such as /dev/null and a regular file open as usual (a regular file
// is created, and emptied when truncate is true). The descriptor (blocking
// from then on), or -1 with why set to the reason, worded to follow the
// quoted file name ("is a folder", "is a FIFO that nothing reads from",
// "cannot be opened: Permission denied").
int openForWriting(const std::string &file_name, bool truncate, std::string &why);

} // namespace qf

#endif
