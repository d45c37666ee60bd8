// The only conversions between code page 932 text and Qt's Unicode strings.
#pragma once

#include "platform/core/CString.h"

#include <QString>

#include <cstddef>

// Never fails: bytes that are not code page 932 show as U+FFFD.
QString ToQString(const CString& s);
QString ToQString(const char* s, int nLength);

// Characters that code page 932 cannot hold become "?" and *lossless is set to false.
CString FromQString(const QString& s, bool* lossless = nullptr);

// A path for the model: false (and *pOut unchanged) when code page 932 cannot hold it exactly:
// a character it lacks, or one it holds only as another (U+00A5 comes back as "\"), so that the
// converted path would name another file.
bool PathFromQString(const QString& path, CString* pOut);

// Text for a message: characters code page 932 cannot hold exactly are shown by their code
// ("<U+00E9>"), so the message names them instead of showing another character.
CString DescribeUnicode(const QString& s);

// The first character of the text that code page 932 cannot hold, "" when there is none.
QString FirstUnencodable(const QString& strText);
// The text without the characters code page 932 cannot hold.
QString RemoveUnencodable(const QString& strText);
// The message that such a character, named by its code point, was not taken.
CString UnencodableMessage(const QString& strChar);

// TRUE when every byte of [p, p + n) belongs to a character of code page 932.
bool IsCp932Text(const char* p, size_t n);

// Tells, chunk by chunk, whether a file's bytes are valid UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF, no sequence cut off at the end) and whether any byte is
// not ASCII.
class Utf8Scan {
public:
    void Feed(const char* p, size_t n);
    // After the last chunk: valid UTF-8 holding at least one non-ASCII character, or starting
    // with a UTF-8 byte order mark. Such a file is UTF-8 text, not code page 932.
    bool IsUtf8Text() const;
    bool StartsWithBom() const { return m_nBomSeen == 3; }

private:
    int m_nNeed = 0;         // continuation bytes still expected
    unsigned char m_lo = 0x80, m_hi = 0xBF;   // range of the next continuation byte
    bool m_bBad = false;
    bool m_bNonAscii = false;
    int m_nBomSeen = 0;      // leading bytes that matched EF BB BF
    size_t m_nOffset = 0;
};

// One line of a UTF-8 text file as code page 932. FALSE when code page 932 cannot hold some
// character; *pMissing then names each such character once ("<U+9DD7>").
bool Utf8LineToCp932(const char* p, size_t n, CString* pOut, CString* pMissing);

// UTF-8 (the source files' encoding) to code page 932.
CString Utf8ToCp932(const char* utf8, bool* lossless = nullptr);
