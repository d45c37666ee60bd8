/*
 * Does text operations on code page 932 bytes, where a trail byte can have the value of an ASCII
 * letter or backslash. Searches, replacements and case changes therefore walk from byte 0 in steps
 * of CharLengthAt and compare only at character starts. Cutting, inserting and deleting use plain
 * byte positions, clamped to the text, so the caller picks positions that do not split a
 * character. GetAt and SetAt throw instead of clamping.
 */
#include "platform/core/CString.h"

#include "platform/core/InvalidArgument.h"
#include "platform/core/Mbcs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

// The loops add this to their position, so it has to be at least 1 for them to end, and pos has to
// be a character start for the answer to mean anything.
int CString::CharLengthAt(int pos) const
{
    return mbcs::CharLength(m_s.data(), m_s.size(), size_t(pos));
}

char CString::GetAt(int i) const
{
    if (i < 0 || i >= GetLength())
        throw InvalidArgument("CString::GetAt: index out of range");
    return m_s[size_t(i)];
}

void CString::SetAt(int i, char ch)
{
    if (i < 0 || i >= GetLength())
        throw InvalidArgument("CString::SetAt: index out of range");
    m_s[size_t(i)] = ch;
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int len = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst >= len)
        return CString();
    // Comparing with len - nFirst avoids a sum that could overflow: for 5 bytes, Mid(3, 10) gives
    // the 2 bytes from 3.
    if (nCount > len - nFirst)
        nCount = len - nFirst;
    return CString(m_s.substr(size_t(nFirst), size_t(nCount)));
}

CString CString::Left(int nCount) const
{
    if (nCount <= 0)
        return CString();
    if (nCount >= GetLength())
        return *this;
    return CString(m_s.substr(0, size_t(nCount)));
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0)
        return CString();
    if (nCount >= GetLength())
        return *this;
    return CString(m_s.substr(m_s.size() - size_t(nCount)));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    const int len = GetLength();
    // Starts at 0 even for a later nStart, because a byte in the middle cannot tell by itself
    // whether it is a trail byte: in 0x83 0x5C the second byte equals a backslash but is no match.
    for (int i = 0; i < len; i += CharLengthAt(i)) {
        if (i >= nStart && CharLengthAt(i) == 1 && m_s[size_t(i)] == ch)
            return i;
    }
    return -1;
}

int CString::Find(const char* sub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    const int len = GetLength();
    if (nStart > len)
        return -1;
    const size_t n = sub ? std::strlen(sub) : 0;
    // An empty or null sub is found at nStart itself, even at the end of the text.
    if (n == 0)
        return nStart;
    int i = 0;
    while (i < len) {
        if (i >= nStart && size_t(len - i) >= n && std::memcmp(m_s.data() + i, sub, n) == 0)
            return i;
        i += CharLengthAt(i);
    }
    return -1;
}

int CString::ReverseFind(char ch) const
{
    // Walks forwards and keeps the last hit, since character starts are only known from the front.
    int found = -1;
    const int len = GetLength();
    for (int i = 0; i < len; i += CharLengthAt(i)) {
        if (CharLengthAt(i) == 1 && m_s[size_t(i)] == ch)
            found = i;
    }
    return found;
}

int CString::FindOneOf(const char* chars) const
{
    const CString set(chars);
    const int len = GetLength();
    for (int i = 0; i < len; i += CharLengthAt(i)) {
        const int cl = CharLengthAt(i);
        for (int j = 0; j < set.GetLength(); j += set.CharLengthAt(j)) {
            const int sl = set.CharLengthAt(j);
            if (sl == cl && std::memcmp(m_s.data() + i, set.m_s.data() + j, size_t(cl)) == 0)
                return i;
        }
    }
    return -1;
}

int CString::Compare(const char* s) const
{
    // strcmp stops at the first zero byte, so texts that differ only after one compare as 0 here
    // but differ under operator==.
    const int c = std::strcmp(m_s.c_str(), s ? s : "");
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const
{
    CString a(*this);
    CString b(s);
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b.GetString());
}

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    const int len = GetLength();
    for (int i = 0; i < len; i += CharLengthAt(i)) {
        if (CharLengthAt(i) == 1 && m_s[size_t(i)] == chOld) {
            m_s[size_t(i)] = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    const size_t n = pszOld ? std::strlen(pszOld) : 0;
    if (n == 0)
        return 0;
    const char* repl = pszNew ? pszNew : "";
    // Built apart from m_s, so inserted text is not searched again ("a" to "aa" in "aaa" gives 6
    // bytes and a count of 3) and both arguments may point into this text.
    std::string out;
    out.reserve(m_s.size());
    int count = 0;
    const int len = GetLength();
    int i = 0;
    while (i < len) {
        if (size_t(len - i) >= n && std::memcmp(m_s.data() + i, pszOld, n) == 0) {
            out += repl;
            i += int(n);
            ++count;
            continue;
        }
        const int cl = CharLengthAt(i);
        out.append(m_s, size_t(i), size_t(cl));
        i += cl;
    }
    if (count)
        m_s.swap(out);
    return count;
}

int CString::Remove(char ch)
{
    std::string out;
    int count = 0;
    const int len = GetLength();
    for (int i = 0; i < len;) {
        const int cl = CharLengthAt(i);
        if (cl == 1 && m_s[size_t(i)] == ch)
            ++count;
        else
            out.append(m_s, size_t(i), size_t(cl));
        i += cl;
    }
    m_s.swap(out);
    return count;
}

int CString::Insert(int nIndex, char ch)
{
    const char s[2] = {ch, 0};
    // As a C string a zero byte would be empty and insert nothing, so it goes in by count.
    if (ch == 0) {
        if (nIndex < 0) nIndex = 0;
        if (nIndex > GetLength()) nIndex = GetLength();
        m_s.insert(size_t(nIndex), 1, '\0');
        return GetLength();
    }
    return Insert(nIndex, s);
}

int CString::Insert(int nIndex, const char* psz)
{
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > GetLength())
        nIndex = GetLength();
    m_s.insert(size_t(nIndex), psz ? psz : "");
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    // erase stops at the end by itself: for 5 bytes, Delete(3, 10) removes 2 and returns 3.
    if (nCount > 0 && nIndex < GetLength())
        m_s.erase(size_t(nIndex), size_t(nCount));
    return GetLength();
}

CString& CString::MakeLower()
{
    const int len = GetLength();
    for (int i = 0; i < len; i += CharLengthAt(i)) {
        char& c = m_s[size_t(i)];
        // The length test spares trail bytes: lowering the 0x41 in 0x83 0x41 would make a
        // different character.
        if (CharLengthAt(i) == 1 && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return *this;
}

CString& CString::MakeUpper()
{
    const int len = GetLength();
    for (int i = 0; i < len; i += CharLengthAt(i)) {
        char& c = m_s[size_t(i)];
        if (CharLengthAt(i) == 1 && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return *this;
}

static bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    // Whitespace bytes are never trail bytes, so cutting from the end is safe.
    while (!m_s.empty() && IsSpace(m_s.back()))
        m_s.pop_back();
    return *this;
}

CString& CString::Trim()
{
    TrimRight();
    return TrimLeft();
}

CString& CString::TrimLeft(char ch)
{
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch && CharLengthAt(int(i)) == 1)
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    // Walk the characters so a trail byte equal to ch is not cut off its lead byte.
    int keep = 0;
    const int len = GetLength();
    for (int i = 0; i < len;) {
        const int cl = CharLengthAt(i);
        // keep ends up just past the last character that is not ch: trimming '/' from "a/b//"
        // keeps 3 bytes, and a text of nothing but ch keeps 0.
        if (!(cl == 1 && m_s[size_t(i)] == ch))
            keep = i + cl;
        i += cl;
    }
    m_s.resize(size_t(keep));
    return *this;
}

static std::string VFormat(const char* fmt, va_list ap)
{
    va_list copy;
    // The first pass only measures and uses up its argument list, so it gets a copy and leaves ap
    // for the second.
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0)
        return std::string();
    std::vector<char> buf(size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    return std::string(buf.data(), size_t(n));
}

void CString::Format(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    // The result is complete before m_s changes, so an argument may point into this same text.
    m_s = VFormat(fmt, ap);
    va_end(ap);
}

void CString::AppendFormat(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    m_s += VFormat(fmt, ap);
    va_end(ap);
}
