/*
 * Limits how often a repeated log message is written. count looks the text up in index, which
 * holds positions in counts, and returns whether to write it. finish reports totals not yet told
 * and empties both containers together.
 */
#include "quillfen/core/internal/RepeatCounter.h"

#include <climits>

#include "quillfen/core/LogManager.h"

namespace qf {

namespace {

// The most distinct messages counted; past them, new ones are written as
// they come.
const std::size_t MAX_COUNTED_MESSAGES = 4096;

bool isPowerOfTen(long long n) {
  // 1000 reduces to 1 and passes; 1200 stops at 12 and 0 stays 0, so both fail.
  while (n >= 10 && n % 10 == 0)
    n /= 10;
  return n == 1;
}

} // namespace

bool RepeatCounter::count(std::string_view message, std::string &tell) {
  tell.clear();
  const std::string key(message);
  const auto found = index.find(key);
  if (found == index.end()) {
    // Messages past the limit are not recorded, so finish says nothing of them.
    if (counts.size() >= MAX_COUNTED_MESSAGES)
      return true;
    index.emplace(key, counts.size());
    counts.push_back({key, 1, 1});
    return true;
  }
  MessageCount &entry = counts[found->second];
  if (entry.count < LLONG_MAX)
    entry.count++;
  if (entry.count <= REPEATS_WRITTEN) {
    entry.told = entry.count;
    return true;
  }
  if (isPowerOfTen(entry.count)) {
    tell = "LogManager::writeLog(): '" + entry.message + "' has come " +
           std::to_string(entry.count) + " times";
    // finish skips an entry whose count equals told; told 100 with count 137 still gets a line.
    entry.told = entry.count;
  }
  return false;
}

std::vector<std::string> RepeatCounter::finish() {
  std::vector<std::string> lines;
  for (const MessageCount &entry : counts)
    if (entry.count != entry.told)
      lines.push_back("LogManager::writeLog(): '" + entry.message + "' came " +
                      std::to_string(entry.count) + " times in all");
  counts.clear();
  index.clear();
  return lines;
}

} // namespace qf
