// The only conversions between code page 932 text and Qt's Unicode strings.
#pragma once

#include "platform/core/CString.h"

#include <QString>

// Never fails: bytes that are not code page 932 show as U+FFFD.
QString ToQString(const CString& s);
QString ToQString(const char* s, int nLength);

// Characters that code page 932 cannot hold become "?" and *lossless is set to false.
CString FromQString(const QString& s, bool* lossless = nullptr);

// UTF-8 (the source files' encoding) to code page 932.
CString Utf8ToCp932(const char* utf8, bool* lossless = nullptr);
