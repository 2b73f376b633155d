#ifndef QF_REPEAT_COUNTER_H
#define QF_REPEAT_COUNTER_H

// How often each distinct message of a headless run's log has come: the
// log writes a message its first REPEATS_WRITTEN times, then only counts
// it, telling the count at each power of ten and, for the rest, at the end.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qf {

class RepeatCounter {
public:
  // Counts message: true when it is to be written. When a count is due to
  // be told, tell is the line that tells it; otherwise empty.
  bool count(std::string_view message, std::string &tell);

  // The lines telling each count not yet told ("... came N times in all"),
  // in the order the messages first came; the counts are forgotten.
  std::vector<std::string> finish();

private:
  struct MessageCount {
    std::string message;
    long long count;
    long long told;
  };

  // In the order the messages first came, found by message through the
  // index.
  std::vector<MessageCount> counts;
  std::unordered_map<std::string, std::size_t> index;
};

} // namespace qf

#endif
