// A text view's key:value text: the view object's keys, then the text
// view's own, driven by one table.

#include "quillfen/hud/TextView.h"
#include "quillfen/serialization/internal/KeyTable.h"

namespace qf {

// The text view's own keys, written and read in table order after the view
// object's.
struct TextViewKeys {
  using Entry = KeyEntry<TextView, KeyReading>;

  static constexpr Entry TABLE[] = {
      {TEXT_VIEW_TEXT, "text", writeFreeText<&TextView::text>, readFreeText<&TextView::setText>},
      {TEXT_VIEW_JUSTIFICATION, "justification", writeNumber<&TextView::justification>,
       readNumber<&TextView::setJustification>},
  };
};

std::string TextView::serialize(bool all) {
  std::string line = ViewObject::serialize(all);
  writeKeys(TextViewKeys::TABLE, *this, text_view_modified, all, line);
  return line;
}

int TextView::deserialize(std::string line) {
  // An empty text would look the keys up in whatever was parsed last.
  if (line.empty())
    return 0;
  // Leaves the text parsed for the lookups below.
  ViewObject::deserialize(line);
  KeyReading reading{"TextView"};
  readKeys(TextViewKeys::TABLE, *this, reading);
  return 0;
}

} // namespace qf
