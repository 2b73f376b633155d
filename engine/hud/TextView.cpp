/*
 * Keeps a line of text and its justification, with one changed flag for each. The setters raise a
 * flag only when the value really differs, and the general query falls back on the base class when
 * neither flag is up. The placement is worked out from the current values at each call, so the
 * setters have no stored place to refresh.
 */
#include "quillfen/hud/TextView.h"

#include "quillfen/core/LogManager.h"
#include "quillfen/world/Event.h"

namespace qf {

TextView::TextView(std::string initial_text, ViewObjectLocation location)
    : text(std::move(initial_text)), justification(JUSTIFY_CENTER) {
  setType("TextView");
  // Placed afresh for the location without the frame's rows.
  setBorder(false);
  setLocation(location);
  // A new view counts as changed in full, even before a setter is called.
  for (bool &flag : text_view_modified)
    flag = true;
  // It shows no number, so the view events have nothing to tell it.
  unregisterInterest(VIEW_EVENT);
}

void TextView::setModified(TextViewAttribute attribute) { text_view_modified[attribute] = true; }

ViewObjectPlacement TextView::getPlacement() const { return placeText(text, justification); }

bool TextView::isModified() const {
  for (bool flag : text_view_modified)
    if (flag)
      return true;
  return ViewObject::isModified();
}

bool TextView::isModified(TextViewAttribute attribute) const {
  // Keeps a value cast from a plain integer from indexing outside the flags.
  if (attribute < 0 || attribute >= TEXT_VIEW_ATTRIBUTE_COUNT)
    return false;
  return text_view_modified[attribute];
}

std::string TextView::getText() const { return text; }

void TextView::setText(std::string new_text) {
  if (new_text == text)
    return;
  text = std::move(new_text);
  setModified(TEXT_VIEW_TEXT);
}

Justification TextView::getJustification() const { return justification; }

int TextView::setJustification(Justification new_justification) {
  if (new_justification < JUSTIFY_LEFT || new_justification > JUSTIFY_RIGHT) {
    LogManager::getInstance().writeLog(
        "TextView::setJustification(): Justification out of range (%d). Ignored.",
        static_cast<int>(new_justification));
    return -1;
  }
  // Setting the same value again succeeds but leaves the flag as it was.
  if (new_justification == justification)
    return 0;
  justification = new_justification;
  setModified(TEXT_VIEW_JUSTIFICATION);
  return 0;
}

} // namespace qf
