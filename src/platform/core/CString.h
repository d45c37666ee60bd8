// CString: a text of code page 932 bytes, with the members the program uses.
// Positions and lengths count bytes; searches stop only at character boundaries, so the trail
// byte of a double-byte character is never taken for an ASCII separator.
#pragma once

#include "platform/core/Types.h"

#include <string>

// Wraps one std::string of bytes and takes a null char pointer as empty text in its constructors
// and operators. Code that needs a C string gets the buffer of m_s through GetString or the
// conversion, so that pointer lasts only until the text changes or the object goes. Mid, Left,
// Right and operator+ leave their operands alone and return new objects. A zero byte inside the
// text counts towards GetLength and operator==, but readers of the C string stop at it.
class CString {
public:
    // construction
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    // Copies exactly nLength bytes, zero bytes included, so s must hold that many; a negative
    // length counts as 0.
    CString(const char* s, int nLength) : m_s(s ? std::string(s, size_t(nLength < 0 ? 0 : nLength)) : std::string()) {}
    CString(char ch, int nRepeat = 1) : m_s(size_t(nRepeat < 0 ? 0 : nRepeat), ch) {}
    explicit CString(const std::string& s) : m_s(s) {}

    // queries
    int GetLength() const { return int(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    char GetAt(int i) const;
    char operator[](int i) const { return GetAt(i); }
    const char* GetString() const { return m_s.c_str(); }
    // Lets a CString pass as a const char* argument. Arguments behind an ellipsis are not
    // converted, so calls such as Format need GetString there.
    operator const char*() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    // -1 when not found. nStart below 0 counts as 0.
    int Find(char ch, int nStart = 0) const;
    int Find(const char* sub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    // changes
    void Empty() { m_s.clear(); }
    void SetAt(int i, char ch);
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);
    CString& MakeLower();
    CString& MakeUpper();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    // The attribute has the compiler check the arguments against fmt; the numbers are 2 and 3
    // because the hidden this is argument 1.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
    CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    // Without the char forms, the conversion to const char* would compete as pointer arithmetic on
    // the char's value.
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend CString operator+(char a, const CString& b) { return CString(std::string(1, a) + b.m_s); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    // A null b equals an empty text. Without this overload, a == "x" would be ambiguous between
    // CString and plain pointer comparison.
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    // Order is by byte value, so "Z" comes before "a".
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend bool operator>(const CString& a, const CString& b) { return a.m_s > b.m_s; }
    friend bool operator<=(const CString& a, const CString& b) { return a.m_s <= b.m_s; }
    friend bool operator>=(const CString& a, const CString& b) { return a.m_s >= b.m_s; }

private:
    // Byte length of the character starting at pos.
    int CharLengthAt(int pos) const;

    std::string m_s;
};

// A UTF-8 literal of the source converted once to code page 932: J("無題").
CString J(const char* utf8);
