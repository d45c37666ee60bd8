// Byte classes of code page 932 (Shift-JIS). Lead bytes 0x81-0x9F and 0xE0-0xFC, trail bytes
// 0x40-0x7E and 0x80-0xFC, half-width katakana 0xA1-0xDF.
#pragma once

#include <cstddef>

namespace mbcs {

inline bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
inline bool IsKanaByte(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

// Length in bytes (1 or 2) of the character that starts at pos of a text of n bytes.
// A lead byte without a trail byte after it (at the end, or before an invalid trail) counts 1.
inline int CharLength(const char* s, size_t n, size_t pos)
{
    if (pos + 1 < n && IsLeadByte(static_cast<unsigned char>(s[pos]))
        && IsTrailByte(static_cast<unsigned char>(s[pos + 1])))
        return 2;
    return 1;
}

// TRUE when the character at pos is a valid double-byte character.
inline bool IsDoubleByteAt(const char* s, size_t n, size_t pos) { return CharLength(s, n, pos) == 2; }

} // namespace mbcs

namespace mbcs {
// A byte that stands alone as a character: ASCII or half-width katakana.
inline bool IsSingleByteChar(unsigned char b) { return b < 0x80 || IsKanaByte(b); }
}
