#ifndef QF_MATCH_ENTRIES_H
#define QF_MATCH_ENTRIES_H

// The key:value reader's table walked whole, for the object reader that
// takes a list of repeated keys in one pass.

#include <functional>
#include <string>

namespace qf {

// Calls visit with the key and the free-text value (as matchText reads it) of
// every entry of the last parse, in text order, in one pass over the table.
void forEachMatchEntry(
    const std::function<void(const std::string &key, const std::string &text)> &visit);

} // namespace qf

#endif
