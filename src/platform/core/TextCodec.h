// The only conversions between code page 932 text and Qt's Unicode strings.
#pragma once

#include "platform/core/CString.h"

#include <QString>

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

// UTF-8 (the source files' encoding) to code page 932.
CString Utf8ToCp932(const char* utf8, bool* lossless = nullptr);
