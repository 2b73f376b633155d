/*
 * Fetches integers and truth values by key from the table the last parse left, so parsing must
 * come first.
 */
#include "quillfen/serialization/internal/KeyTable.h"

#include "quillfen/core/TextHelpers.h"

namespace qf {

bool readLoggedInt(const char *reader, const char *key, int &number) {
  const std::string value = match("", key);
  // An item without a value, as in "id:,", also ends here, leaving number untouched.
  if (value.empty())
    return false;
  number = readInt(value);
  LogManager::getInstance().writeLog(10, "%s::deserialize(): %s is %d", reader, key, number);
  return true;
}

bool readLoggedTruth(const char *reader, const char *key, bool &truth) {
  const std::string value = match("", key);
  if (value.empty())
    return false;
  LogManager::getInstance().writeLog(10, "%s::deserialize(): %s is %s", reader, key,
                                     escapeText(value).c_str());
  // Anything but "true", even "1", sets false and still counts as read.
  truth = readBool(value);
  return true;
}

} // namespace qf
