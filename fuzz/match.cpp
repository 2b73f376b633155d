// match and the key:value readers on any text: each key's first entry is
// what the lookups find, keys hold no separator, every value reads as a
// number the way the C library reads it (held to the int range), and any
// value written as free text reads back exactly without ending its item early.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include <quillfen/serialization/KeyValueText.h>
#include <quillfen/serialization/Match.h>
#include <quillfen/serialization/internal/MatchEntries.h>

#include "FuzzSupport.h"

namespace {

using qffuzz::require;
using qffuzz::requireSame;

// The integer at the start of value as strtoll reads it, held to the int
// range. strtoll stops at a NUL, as the reader does at any non-digit.
int referenceInt(const std::string &value) {
  const long long wide = std::strtoll(value.c_str(), nullptr, 10);
  if (wide > INT_MAX)
    return INT_MAX;
  if (wide < INT_MIN)
    return INT_MIN;
  return static_cast<int>(wide);
}

// Parses text and checks the table against the lookups; the values found.
std::set<std::string> checkTable(const std::string &text) {
  qf::match(text, "");
  std::map<std::string, std::string> first_text;
  std::set<std::string> values;
  qf::forEachMatchEntry([&](const std::string &key, const std::string &free_text) {
    require(!key.empty(), "an entry has an empty key");
    require(key.find_first_of(",:") == std::string::npos, "a key holds a separator");
    first_text.emplace(key, free_text);
    values.insert(free_text);
  });
  for (const auto &[key, free_text] : first_text) {
    requireSame(free_text, qf::matchText("", key), "matchText found another entry");
    values.insert(qf::match("", key));
  }
  return values;
}

void checkValue(const std::string &value) {
  require(qf::readInt(value) == referenceInt(value), "readInt differs from strtoll");
  float number = 0;
  qf::readFloat(value, number);

  std::string text;
  qf::appendTextItem(text, "k", value);
  qf::appendItem(text, "after", "1");
  requireSame(value, qf::matchText(text, "k"), "free text did not read back exactly");
  requireSame("1", qf::match("", "after"), "free text ended its item early");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qffuzz::startLogInScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text = qffuzz::textOf(data, size);
  // Checking a value parses again, so the table is checked first.
  for (const std::string &value : checkTable(text))
    checkValue(value);
  checkValue(text);
  return 0;
}
