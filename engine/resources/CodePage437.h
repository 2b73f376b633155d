#ifndef QF_CODE_PAGE_437_H
#define QF_CODE_PAGE_437_H

// Code page 437, the character set of the IBM PC, in which REXPaint art
// gives its glyphs: 256 indices, each a Unicode code point.

namespace qf {

// The code point of a code page 437 index, 0 to 255, with its graphic
// characters below 32 and at 127 (index 0 is a space); a space for an
// index outside 0 to 255.
char32_t codePage437ToUnicode(int index);

// The code page 437 index of a code point (a space is 32), or -1 when code
// page 437 has no such character.
int unicodeToCodePage437(char32_t code_point);

} // namespace qf

#endif
