// The user's settings: an INI file through QSettings (organisation "Kestoravi", application
// "Dravinel"), values in the section "lupoka01" unless a section is given.
#pragma once

#include "platform/core/CString.h"

#include <QString>

namespace profile {

extern const char* const kSection; // "lupoka01"

int GetInt(const char* key, int nDefault, const char* section = nullptr);
bool WriteInt(const char* key, int nValue, const char* section = nullptr);
CString GetString(const char* key, const CString& strDefault = CString(), const char* section = nullptr);
bool WriteString(const char* key, const CString& value, const char* section = nullptr);
// A folder or file path: FALSE when the value is there but code page 932 cannot hold it exactly
// (*pOut empty, *pRaw the value as the file holds it), so it is never used changed.
bool GetPath(const char* key, CString* pOut, QString* pRaw = nullptr, const char* section = nullptr);
// Pushes pending writes to the file; false when the file could not be written (the old one
// then stays as it was).
bool Flush();

} // namespace profile
