#include "quillfen/serialization/Match.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "quillfen/core/LogManager.h"

namespace qf {

namespace {

// The table of the last parse, shared by every caller.
struct ParseTable {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  int entry_count = 0;
};

ParseTable &table() {
  static ParseTable parsed;
  return parsed;
}

// The value that starts at `from` in item: up to the next single colon or the
// end. A run of two or more colons followed by more text belongs to the value,
// so "qf::step" reads back whole.
std::string readValue(const std::string &item, std::size_t from) {
  std::string value;
  std::size_t i = from;
  while (i < item.size()) {
    std::size_t colon = item.find(':', i);
    if (colon == std::string::npos) {
      value.append(item, i, std::string::npos);
      break;
    }
    value.append(item, i, colon - i);
    std::size_t run_end = item.find_first_not_of(':', colon);
    if (run_end == std::string::npos || run_end - colon < 2)
      break;
    value.append(item, colon, run_end - colon);
    i = run_end;
  }
  return value;
}

// Splits one item into its key and value; false if the item has no key (it
// is made only of colons).
bool splitItem(const std::string &item, std::string &key, std::string &value) {
  const std::size_t key_start = item.find_first_not_of(':');
  if (key_start == std::string::npos)
    return false;
  LogManager::getInstance().writeLog(15, "\ttoken is '%s' (%p)", item.c_str() + key_start,
                                     static_cast<const void *>(item.c_str() + key_start));
  std::size_t key_end = item.find(':', key_start);
  if (key_end == std::string::npos)
    key_end = item.size();
  key = item.substr(key_start, key_end - key_start);
  const std::size_t value_start = item.find_first_not_of(':', key_end);
  value = value_start == std::string::npos ? std::string() : readValue(item, value_start);
  return true;
}

void parse(const std::string &text) {
  LogManager &log = LogManager::getInstance();
  ParseTable &parsed = table();
  parsed.keys.clear();
  parsed.values.clear();
  const long commas = std::count(text.begin(), text.end(), ',');
  const int allocated = static_cast<int>(std::min<long>(commas + 1, INT_MAX));
  log.writeLog(10, "match(): number of elements allocated is %d", allocated);

  parsed.entry_count = 0;
  int item_number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos)
      end = text.size();
    if (end > start) {
      const std::string item = text.substr(start, end - start);
      log.writeLog(10, "\titem number %d", item_number);
      log.writeLog(15, "\tp_element is '%s' (%p)", item.c_str(),
                   static_cast<const void *>(text.c_str() + start));
      item_number++;
      std::string key;
      std::string value;
      if (!splitItem(item, key, value))
        break;
      log.writeLog(10, "\tkey %s", key.c_str());
      log.writeLog(10, "\tval %s", value.c_str());
      parsed.keys.push_back(std::move(key));
      parsed.values.push_back(std::move(value));
      parsed.entry_count++;
    }
    start = end + 1;
  }

  log.writeLog(10, "match(): parsed.");
  for (int i = 0; i < parsed.entry_count; i++)
    log.writeLog(15, "\t%d  %s : %s", i, parsed.keys[i].c_str(), parsed.values[i].c_str());
}

} // namespace

std::string match(std::string text, std::string key) {
  LogManager &log = LogManager::getInstance();
  log.writeLog(10, "match(\"%s\", \"%s\")", text.c_str(), key.c_str());
  if (!text.empty())
    parse(text);
  const ParseTable &parsed = table();
  log.writeLog(10, "match(): Looking for match '%s' among %d items.", key.c_str(),
               parsed.entry_count);
  for (int i = 0; i < parsed.entry_count; i++) {
    log.writeLog(15, "match(): %d: %s == %s?", i, parsed.keys[i].c_str(), key.c_str());
    if (parsed.keys[i] == key)
      return parsed.values[i];
  }
  return std::string();
}

std::vector<std::string> matchedKeys() { return table().keys; }

} // namespace qf
