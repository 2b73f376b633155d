#ifndef QF_KEY_TABLE_H
#define QF_KEY_TABLE_H

// The key:value text of a class, driven by one table: each entry spells its
// key once, with the function that writes it and the one that reads it back,
// so writing and reading cannot drift apart and a new key is one new entry.

#include <cstddef>
#include <string>
#include <type_traits>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/serialization/KeyValueText.h"
#include "quillfen/serialization/Match.h"

namespace qf {

// What the read functions of one reading share: the class their log lines
// name. A table whose entries pass more to each other derives from it.
struct KeyReading {
  // The class the log lines name ("Object", as in "Object::deserialize()").
  const char *reader;
};

// One key, or one group of keys that go together, of a class's text.
template <class Subject, class Reading> struct KeyEntry {
  // The modified flag whose setting gets the entry written.
  int flag;
  // The key; entries of several keys spell the others in their functions.
  const char *key;
  // Appends the entry's items for subject to text.
  void (*write)(const Subject &subject, const char *key, std::string &text);
  // Applies the entry's items of the last parsed text to subject, where the
  // text holds them.
  void (*read)(Subject &subject, const char *key, Reading &reading);
  // Read in a first pass, ahead of the entries that are not.
  bool read_first = false;
};

// Appends the items of every entry whose flag is set (of every entry with
// all), in table order, then clears the flags.
template <class Subject, class Reading, std::size_t N, std::size_t FLAGS>
void writeKeys(const KeyEntry<Subject, Reading> (&table)[N], const Subject &subject,
               bool (&flags)[FLAGS], bool all, std::string &text) {
  for (const KeyEntry<Subject, Reading> &entry : table)
    if (all || flags[entry.flag])
      entry.write(subject, entry.key, text);
  for (bool &flag : flags)
    flag = false;
}

// Reads every entry from the last parsed text: those marked read_first, then
// the others, each in table order.
template <class Subject, class Reading, std::size_t N>
void readKeys(const KeyEntry<Subject, Reading> (&table)[N], Subject &subject, Reading &reading) {
  for (const KeyEntry<Subject, Reading> &entry : table)
    if (entry.read_first)
      entry.read(subject, entry.key, reading);
  for (const KeyEntry<Subject, Reading> &entry : table)
    if (!entry.read_first)
      entry.read(subject, entry.key, reading);
}

// The class and the parameter of a setter, and the class of a getter.
template <class Member> struct MemberOf;
template <class Class, class Result, class Param> struct MemberOf<Result (Class::*)(Param)> {
  // The class of the setter.
  using Owner = Class;
  // What the setter takes.
  using Value = Param;
};
template <class Class, class Result> struct MemberOf<Result (Class::*)() const> {
  // The class of the getter.
  using Owner = Class;
};

// What get gives for subject: get is a getter or a field.
template <auto get, class Subject> decltype(auto) valueOf(const Subject &subject) {
  if constexpr (std::is_member_function_pointer_v<decltype(get)>)
    return (subject.*get)();
  else
    return (subject.*get);
}

// Writes what get gives as a number: an int, a float, or an enumeration's
// number.
template <auto get, class Subject>
void writeNumber(const Subject &subject, const char *key, std::string &text) {
  const auto number = valueOf<get>(subject);
  if constexpr (std::is_enum_v<decltype(number)>)
    appendItem(text, key, toString(static_cast<int>(number)));
  else
    appendItem(text, key, toString(number));
}

// Writes what get gives as "true" or "false".
template <auto get, class Subject>
void writeTruth(const Subject &subject, const char *key, std::string &text) {
  appendItem(text, key, boolToString(valueOf<get>(subject)));
}

// Writes what get gives as free text.
template <auto get, class Subject>
void writeFreeText(const Subject &subject, const char *key, std::string &text) {
  appendTextItem(text, key, valueOf<get>(subject));
}

// The integer under key in the last parsed text, logged at level 10 as
// "<reader>::deserialize(): <key> is <number>"; false when the text has none.
bool readLoggedInt(const char *reader, const char *key, int &number);

// The truth value under key in the last parsed text, logged as written;
// false when the text has none.
bool readLoggedTruth(const char *reader, const char *key, bool &truth);

// Reads an integer (logged) and hands it to set, as the setter's enumeration
// where it takes one.
template <auto set, class Reading>
void readNumber(typename MemberOf<decltype(set)>::Owner &subject, const char *key,
                Reading &reading) {
  int number = 0;
  if (readLoggedInt(reading.reader, key, number))
    (subject.*set)(static_cast<typename MemberOf<decltype(set)>::Value>(number));
}

// Reads a truth value (logged) and hands it to set.
template <auto set, class Reading>
void readTruth(typename MemberOf<decltype(set)>::Owner &subject, const char *key,
               Reading &reading) {
  bool truth = false;
  if (readLoggedTruth(reading.reader, key, truth))
    (subject.*set)(truth);
}

// Reads free text (logged escaped) and hands it to set.
template <auto set, class Reading>
void readFreeText(typename MemberOf<decltype(set)>::Owner &subject, const char *key,
                  Reading &reading) {
  const std::string value = matchText("", key);
  if (value.empty())
    return;
  LogManager::getInstance().writeLog(10, "%s::deserialize(): %s is %s", reading.reader, key,
                                     escapeText(value).c_str());
  (subject.*set)(value);
}

} // namespace qf

#endif
