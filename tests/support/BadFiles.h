#ifndef QF_TEST_BAD_FILES_H
#define QF_TEST_BAD_FILES_H

// The fixture of the tests that feed a reader (the configuration, sprites,
// sounds) a table of files no author would write: the makers of the usual
// bad files, the reader's refusal as it logs it, a load that may not hang,
// and the rows named in the test names.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace qftest {

// Makes a bad file in the working folder (a test's scratch folder).
using MakeBadFile = std::function<void(const ScratchDir &)>;

// A file holding text.
MakeBadFile fileWith(const std::string &name, const std::string &text);
// A folder.
MakeBadFile folderAt(const std::string &name);
// A FIFO that nothing writes to: opening it to read would wait for ever.
MakeBadFile fifoAt(const std::string &name);
// A link to /dev/zero, a device that never meets a line feed nor an end.
MakeBadFile endlessDeviceAt(const std::string &name);

// The line a reader logs after its own first line when it refuses file:
// "<reader>: Warning! '<file>' <why>."
std::string refusalWarning(const std::string &reader, const std::string &file,
                           const std::string &why);

// Runs load, which may not hang: one still running after a minute is ended
// by the alarm, which fails the test. How long it took.
std::chrono::steady_clock::duration loadWithinAMinute(const std::function<void()> &load);

// The name of a row of a table, its name field, as the test names it.
template <class Row> std::string rowName(const ::testing::TestParamInfo<Row> &info) {
  return info.param.name;
}

} // namespace qftest

#endif
