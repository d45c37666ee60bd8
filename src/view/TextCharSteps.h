// Walking the characters of a code page 932 text, and their advances at a device context's
// selected font measured once per distinct character (the text drawing's two helpers).
#pragma once

#include "document/ShiftJisText.h"
#include "platform/core/CString.h"
#include "platform/gui/DeviceContext.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>

namespace textchars {

// Calls f(pointer, bytes) for each character of a code page 932 text.
template <typename F> void ForEachChar(const CString& s, F f)
{
    const char* p = s.GetString();
    const int n = s.GetLength();
    for (int i = 0; i < n;) {
        int len = SjisCharBytes(p, n, i);
        if (len <= 0)
            len = 1;
        f(p + i, len);
        i += len;
    }
}

// The advances of characters at the font selected in a device context, each distinct character
// measured once: a frame of a million characters measures only the few it uses.
class AdvanceTable {
public:
    explicit AdvanceTable(CDC* pDC) : m_pDC(pDC) { std::fill(std::begin(m_single), std::end(m_single), kUnknown); }
    int Of(const char* p, int len)
    {
        const unsigned lead = static_cast<unsigned char>(p[0]);
        int* slot = nullptr;
        if (len == 2) {
            std::unique_ptr<int[]>& block = m_double[lead];
            if (!block) {
                block.reset(new int[256]);
                std::fill(block.get(), block.get() + 256, kUnknown);
            }
            slot = &block[static_cast<unsigned char>(p[1])];
        } else {
            slot = &m_single[lead];
        }
        if (*slot == kUnknown)
            *slot = m_pDC->GetCharAdvance(p, len);
        return *slot;
    }

private:
    static constexpr int kUnknown = INT_MIN;
    CDC* m_pDC;
    int m_single[256];
    std::unique_ptr<int[]> m_double[256];
};

} // namespace textchars
