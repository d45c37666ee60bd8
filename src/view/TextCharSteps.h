// Walking the characters of a code page 932 text, and their advances at a device context's
// selected font measured once per distinct character (the text drawing's two helpers).
#pragma once

#include "document/ShiftJisText.h"
#include "platform/core/CString.h"
#include "platform/gui/DeviceContext.h"

#include <algorithm>
#include <climits>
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
// measured once: a frame of a million characters measures only the few it uses. Recent codes sit
// in a small table, so that a frame of a few characters costs no allocation; a text that keeps
// missing it (very many distinct characters) gets a table of every code as well.
class AdvanceTable {
public:
    explicit AdvanceTable(CDC* pDC) : m_pDC(pDC) {}
    int Of(const char* p, int len)
    {
        const unsigned lead = static_cast<unsigned char>(p[0]);
        const unsigned code = len == 2 ? 0x20000u | (lead << 8) | static_cast<unsigned char>(p[1]) : 0x10000u | lead;
        Slot& slot = m_recent[(code ^ (code >> 8)) & (kRecent - 1)];
        if (slot.code == code)
            return slot.advance;
        slot.code = code;
        if (++m_nMisses <= kMissesBeforeFullTable) {
            slot.advance = m_pDC->GetCharAdvance(p, len);
            return slot.advance;
        }
        if (!m_all)
            m_all.reset(new std::unique_ptr<int[]>[257]);
        std::unique_ptr<int[]>& block = m_all[len == 2 ? lead : 256];
        if (!block) {
            block.reset(new int[256]);
            std::fill(block.get(), block.get() + 256, kUnknown);
        }
        int& known = block[len == 2 ? static_cast<unsigned char>(p[1]) : lead];
        if (known == kUnknown)
            known = m_pDC->GetCharAdvance(p, len);
        slot.advance = known;
        return known;
    }

private:
    static constexpr unsigned kRecent = 128;
    static constexpr int kMissesBeforeFullTable = 1024;
    static constexpr int kUnknown = INT_MIN;
    struct Slot {
        unsigned code = 0;   // 0: empty (every code carries its length above its bytes)
        int advance = 0;
    };
    CDC* m_pDC;
    Slot m_recent[kRecent];
    int m_nMisses = 0;
    // Made on the first miss past the limit: codes of two bytes by their first byte, then those of one.
    std::unique_ptr<std::unique_ptr<int[]>[]> m_all;
};

} // namespace textchars
