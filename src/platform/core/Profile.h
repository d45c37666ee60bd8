// The user's settings: an INI file through QSettings (organisation "Kestoravi", application
// "Dravinel"), values in the section "lupoka01" unless a section is given.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

#include <QString>

namespace profile {

extern const char* const kSection; // "lupoka01"

// A value of the section "lupoka01" outside the range its key may hold (IntRange) is taken as
// nDefault, so no value edited into the file can overflow what uses it.
int GetInt(const char* key, int nDefault, const char* section = nullptr);
// The range of an int value of the section "lupoka01"; false for a key without one.
bool IntRange(const char* key, int* pMin, int* pMax);
// Every key that has a range, in table order.
CStringArray RangedIntKeys();
bool WriteInt(const char* key, int nValue, const char* section = nullptr);
CString GetString(const char* key, const CString& strDefault = CString(), const char* section = nullptr);
bool WriteString(const char* key, const CString& value, const char* section = nullptr);
// A folder or file path: FALSE when the value is there but code page 932 cannot hold it exactly
// (*pOut empty, *pRaw the value as the file holds it), so it is never used changed.
bool GetPath(const char* key, CString* pOut, QString* pRaw = nullptr, const char* section = nullptr);
// Pushes pending writes to the file; false when the file could not be written (the old one
// then stays as it was).
bool Flush();
// What the user is told when Flush fails.
CString NotStoredMessage();

} // namespace profile
