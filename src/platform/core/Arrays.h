// The program's arrays: thin classes over std::vector whose element access checks the index
// and throws InvalidArgument, as the Windows framework's arrays raise theirs.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/InvalidArgument.h"
#include "platform/core/Types.h"

#include <vector>

// Holds its elements in one std::vector and gives it int sizes and indexes. Access to an existing
// element goes through Check, while SetAtGrow and InsertAt also accept an index past the end and
// fill the gap with T(). The iterators reach the vector directly, without an index check, and like
// the references from ElementAt they stop being valid once a change reallocates the storage.
template <typename T>
class CArrayOf {
public:
    // queries
    int GetSize() const { return int(m_v.size()); }
    int GetCount() const { return int(m_v.size()); }
    // -1 for an empty array, so a loop from 0 up to and including this index runs zero times.
    int GetUpperBound() const { return int(m_v.size()) - 1; }
    bool IsEmpty() const { return m_v.empty(); }
    const T& GetAt(int i) const { Check(i); return m_v[size_t(i)]; }
    T& ElementAt(int i) { Check(i); return m_v[size_t(i)]; }
    const T& operator[](int i) const { return GetAt(i); }
    T& operator[](int i) { return ElementAt(i); }

    // changes
    void SetAt(int i, const T& v) { Check(i); m_v[size_t(i)] = v; }
    void SetAtGrow(int i, const T& v)
    {
        if (i < 0)
            throw InvalidArgument("array index out of range");
        // Only growth resizes: with 2 elements, SetAtGrow(4, v) makes the size 5, leaves T() at 2
        // and 3 and puts v at 4.
        if (i >= GetSize())
            m_v.resize(size_t(i) + 1, T());
        m_v[size_t(i)] = v;
    }
    int Add(const T& v) { m_v.push_back(v); return GetSize() - 1; }
    // Returns the index where the first appended element lands, which is the old size.
    int Append(const CArrayOf& other)
    {
        const int first = GetSize();
        m_v.insert(m_v.end(), other.m_v.begin(), other.m_v.end());
        return first;
    }
    void Copy(const CArrayOf& other) { if (this != &other) m_v = other.m_v; }
    void InsertAt(int i, const T& v, int nCount = 1)
    {
        if (i < 0 || nCount < 0)
            throw InvalidArgument("array index out of range");
        // An index past the end first pads up to it: with 2 elements, InsertAt(4, v, 2) grows to
        // 4, then inserts at 4 and 5.
        if (i > GetSize())
            m_v.resize(size_t(i), T());
        m_v.insert(m_v.begin() + i, size_t(nCount), v);
    }
    void RemoveAt(int i, int nCount = 1)
    {
        if (i < 0 || nCount < 0 || i + nCount > GetSize())
            throw InvalidArgument("array index out of range");
        m_v.erase(m_v.begin() + i, m_v.begin() + i + nCount);
    }
    void RemoveAll() { m_v.clear(); }
    void SetSize(int n)
    {
        if (n < 0)
            throw InvalidArgument("array size below 0");
        m_v.resize(size_t(n), T());
    }

    // iteration
    typename std::vector<T>::const_iterator begin() const { return m_v.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_v.end(); }
    typename std::vector<T>::iterator begin() { return m_v.begin(); }
    typename std::vector<T>::iterator end() { return m_v.end(); }

    friend bool operator==(const CArrayOf& a, const CArrayOf& b) { return a.m_v == b.m_v; }
    friend bool operator!=(const CArrayOf& a, const CArrayOf& b) { return a.m_v != b.m_v; }

private:
    void Check(int i) const
    {
        if (i < 0 || i >= GetSize())
            throw InvalidArgument("array index out of range");
    }
    std::vector<T> m_v;
};

using CStringArray = CArrayOf<CString>;
using CPtrArray = CArrayOf<void*>;
using CUIntArray = CArrayOf<UINT>;
using CDWordArray = CArrayOf<DWORD>;
using CWordArray = CArrayOf<WORD>;
using CByteArray = CArrayOf<BYTE>;
using CIntArray = CArrayOf<int>;
