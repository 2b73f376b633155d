#include "quillfen/serialization/Match.h"
#include "quillfen/serialization/internal/MatchEntries.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/serialization/KeyValueText.h"

namespace qf {

namespace {

// One item of the last parse.
struct Entry {
  std::string key;
  // The value as match reads it.
  std::string value;
  // The value as free text: an escaped value exactly as it was before
  // escaping, any other the same as value.
  std::string text;
};

// The table of the last parse, shared by every caller.
struct ParseTable {
  std::vector<Entry> entries;
};

ParseTable &table() {
  static ParseTable parsed;
  return parsed;
}

// Whether the log shows lines of level: the traces below show outside text,
// escaped, and escaping costs only when the line is written.
bool shows(int level) { return LogManager::getInstance().getLogLevel() >= level; }

// Splits one item into its key and value; false if the item has no key (it
// is made only of colons).
bool splitItem(const std::string &item, Entry &entry) {
  const std::size_t key_start = item.find_first_not_of(':');
  if (key_start == std::string::npos)
    return false;
  if (shows(15))
    LogManager::getInstance().writeLog(15, "\ttoken is '%s' (%p)",
                                       escapeText(item.substr(key_start)).c_str(),
                                       static_cast<const void *>(item.c_str() + key_start));
  std::size_t key_end = item.find(':', key_start);
  if (key_end == std::string::npos)
    key_end = item.size();
  entry.key = item.substr(key_start, key_end - key_start);
  if (key_end == item.size())
    return true;
  const std::string rest = item.substr(key_end + 1);
  entry.value = readPlainValue(rest);
  entry.text = readTextValue(rest);
  return true;
}

void parse(const std::string &text) {
  LogManager &log = LogManager::getInstance();
  ParseTable &parsed = table();
  parsed.entries.clear();
  const long commas = std::count(text.begin(), text.end(), ',');
  const int allocated = static_cast<int>(std::min<long>(commas + 1, INT_MAX));
  log.writeLog(10, "match(): number of elements allocated is %d", allocated);

  int item_number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos)
      end = text.size();
    if (end > start) {
      const std::string item = text.substr(start, end - start);
      log.writeLog(10, "\titem number %d", item_number);
      if (shows(15))
        log.writeLog(15, "\tp_element is '%s' (%p)", escapeText(item).c_str(),
                     static_cast<const void *>(text.c_str() + start));
      item_number++;
      Entry entry;
      if (!splitItem(item, entry))
        break;
      if (shows(10)) {
        log.writeLog(10, "\tkey %s", escapeText(entry.key).c_str());
        log.writeLog(10, "\tval %s", escapeText(entry.value).c_str());
      }
      parsed.entries.push_back(std::move(entry));
    }
    start = end + 1;
  }

  log.writeLog(10, "match(): parsed.");
  for (std::size_t i = 0; i < parsed.entries.size() && shows(15); i++)
    log.writeLog(15, "\t%d  %s : %s", static_cast<int>(i),
                 escapeText(parsed.entries[i].key).c_str(),
                 escapeText(parsed.entries[i].value).c_str());
}

// Parses text when it is not empty, then finds the first entry of the last
// parse whose key equals key; null if none does.
const Entry *lookUp(const std::string &text, const std::string &key) {
  LogManager &log = LogManager::getInstance();
  if (shows(10))
    log.writeLog(10, "match(\"%s\", \"%s\")", escapeText(text).c_str(), escapeText(key).c_str());
  if (!text.empty())
    parse(text);
  const std::vector<Entry> &entries = table().entries;
  const int count = static_cast<int>(std::min<std::size_t>(entries.size(), INT_MAX));
  if (shows(10))
    log.writeLog(10, "match(): Looking for match '%s' among %d items.", escapeText(key).c_str(),
                 count);
  for (std::size_t i = 0; i < entries.size(); i++) {
    if (shows(15))
      log.writeLog(15, "match(): %d: %s == %s?", static_cast<int>(i),
                   escapeText(entries[i].key).c_str(), escapeText(key).c_str());
    if (entries[i].key == key)
      return &entries[i];
  }
  return nullptr;
}

} // namespace

std::string match(std::string text, std::string key) {
  const Entry *p_entry = lookUp(text, key);
  return p_entry != nullptr ? p_entry->value : std::string();
}

std::string matchText(std::string text, std::string key) {
  const Entry *p_entry = lookUp(text, key);
  return p_entry != nullptr ? p_entry->text : std::string();
}

void forEachMatchEntry(
    const std::function<void(const std::string &key, const std::string &text)> &visit) {
  for (const Entry &entry : table().entries)
    visit(entry.key, entry.text);
}

std::vector<std::string> matchedKeys() {
  std::vector<std::string> keys;
  keys.reserve(table().entries.size());
  for (const Entry &entry : table().entries)
    keys.push_back(entry.key);
  return keys;
}

} // namespace qf
