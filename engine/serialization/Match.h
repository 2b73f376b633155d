#ifndef QF_MATCH_H
#define QF_MATCH_H

// The reader of the key:value text form: items of a key, a colon, a value and
// a comma ("id:7,type:Bullet,").

#include <string>
#include <vector>

namespace qf {

// Parses text (when not empty) into the shared table of keys and values, then
// returns the value of the first entry whose key equals key exactly, or "" if
// none does. An empty text looks the key up in the table of the last parse.
std::string match(std::string text, std::string key);

// The keys of the last parse, in text order, repeats included; for readers
// that report the keys they do not know.
std::vector<std::string> matchedKeys();
// As match, but the value is read as free text written by appendTextItem: an
// escaped value comes back exactly as it was before escaping; any other value
// as match reads it.
std::string matchText(std::string text, std::string key);

} // namespace qf

#endif
