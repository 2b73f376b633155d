// A view object's key:value text: the object's keys, then the view object's
// own, driven by one table.

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/hud/ViewObject.h"
#include "quillfen/serialization/internal/KeyTable.h"
#include "quillfen/serialization/KeyValueText.h"
#include "quillfen/serialization/Match.h"

namespace qf {

// The view object's own keys, written and read in table order after the
// object's.
struct ViewObjectKeys {
  // The label is logged escaped, as all outside text is.
  static void readViewString(ViewObject &view, const char *key, KeyReading &) {
    const std::string value = matchText("", key);
    if (value.empty())
      return;
    LogManager::getInstance().writeLog(10, "ViewObject::deserialize(): view_string is %s",
                                       escapeText(value).c_str());
    view.setViewString(value);
  }

  using Entry = KeyEntry<ViewObject, KeyReading>;

  static constexpr Entry TABLE[] = {
      {VIEW_STRING, "view_string", writeFreeText<&ViewObject::view_string>, readViewString},
      {VALUE, "value", writeNumber<&ViewObject::value>, readNumber<&ViewObject::setValue>},
      {BORDER, "border", writeTruth<&ViewObject::border>, readTruth<&ViewObject::setBorder>},
      {COLOR, "color", writeNumber<&ViewObject::color>, readNumber<&ViewObject::setColor>},
      {LOCATION, "location", writeNumber<&ViewObject::location>,
       readNumber<&ViewObject::setLocation>},
  };
};

std::string ViewObject::serialize(bool all) {
  std::string text = Object::serialize(all);
  writeKeys(ViewObjectKeys::TABLE, *this, view_modified, all, text);
  return text;
}

int ViewObject::deserialize(std::string text) {
  // An empty text would look the keys up in whatever was parsed last.
  if (text.empty())
    return 0;
  // Leaves the text parsed for the lookups below.
  Object::deserialize(text);
  KeyReading reading{"ViewObject"};
  readKeys(ViewObjectKeys::TABLE, *this, reading);
  return 0;
}

} // namespace qf
