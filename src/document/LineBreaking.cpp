#include "document/LineBreaking.h"

#include "document/ShiftJisText.h"
#include "platform/core/InvalidArgument.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

// Character-aligned membership of one character in a set of characters.
bool InSet(const CString& set, const char* pChar, int nBytes)
{
    if (!pChar || nBytes < 1 || nBytes > 2)
        return false;
    const char* s = set.GetString();
    const int n = set.GetLength();
    for (int i = 0; i < n;) {
        int cl = SjisCharBytes(s, n, i);
        if (cl == 0)
            cl = 1;
        if (cl == nBytes && std::memcmp(s + i, pChar, size_t(cl)) == 0)
            return true;
        i += cl;
    }
    return false;
}

const CString& LineStartForbidden()
{
    static const CString set = J("、。，．？！）〕］｝〉》」』】､｡,.?!)]}｣ﾞﾟ");
    return set;
}

const CString& LineEndForbidden()
{
    static const CString set = J("（〔［｛〈《「『【([{｢");
    return set;
}

CTextLine* LineAt(CPtrArray* pLines, int i)
{
    return static_cast<CTextLine*>(pLines->GetAt(i));
}

int ScaleFor(int nAvailable, int nWidth)
{
    if (nWidth == 0)
        return 1;
    const long long q = (long long)nAvailable * 10000 / nWidth;
    if (q > INT_MAX)
        return INT_MAX;
    if (q < INT_MIN)
        return INT_MIN;
    return int(q);
}

} // namespace

BOOL IsLineStartForbidden(const char* pChar, int nBytes)
{
    return InSet(LineStartForbidden(), pChar, nBytes) ? TRUE : FALSE;
}

BOOL IsLineEndForbidden(const char* pChar, int nBytes)
{
    return InSet(LineEndForbidden(), pChar, nBytes) ? TRUE : FALSE;
}

CString WrapTextKinsoku(CString strText, int nColumn, CString* pBreaks)
{
    // A column below one would break before the very first character.
    if (nColumn < 1)
        nColumn = 1;
    const char* s = strText.GetString();
    const int n = strText.GetLength();
    std::string out;
    out.reserve(size_t(n) + size_t(n) / 8 + 8);
    std::string breaks;
    int used = 0;        // half-width units on the current output line
    int hung = 0;        // closing marks hung past the column in a row
    size_t lineStart = 0; // where the current output line begins in out
    size_t prevPos = std::string::npos; // the previous character in out (none after a line end)
    int prevLen = 0;

    for (int i = 0; i < n;) {
        if (s[i] == '\n' || (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n')) {
            // A line end of the text: a new line whatever the width, and no hang carries over.
            const int cl = s[i] == '\n' ? 1 : 2;
            breaks += '1';
            out.append(s + i, size_t(cl));
            used = 0;
            hung = 0;
            lineStart = out.size();
            prevPos = std::string::npos;
            i += cl;
            continue;
        }
        const int cl = SjisCharBytes(s, n, i);
        if (cl == 0)
            return CString();
        const int width = s[i] == '\r' ? 0 : cl;

        if (used >= nColumn) {
            if (hung < 2 && IsLineStartForbidden(s + i, cl)) {
                ++hung;
            } else {
                // An opening mark goes with the character after it, unless it already begins
                // the line (moving it would only leave an empty line behind).
                if (prevPos != std::string::npos && prevPos > lineStart
                    && IsLineEndForbidden(out.data() + prevPos, prevLen)) {
                    char moved[2];
                    std::memcpy(moved, out.data() + prevPos, size_t(prevLen));
                    out.resize(prevPos);
                    out += "\r\n";
                    lineStart = out.size();
                    out.append(moved, size_t(prevLen));
                    used = prevLen;
                } else {
                    out += "\r\n";
                    lineStart = out.size();
                    used = 0;
                }
                hung = 0;
                breaks += '0';
            }
        }
        prevPos = out.size();
        prevLen = cl;
        out.append(s + i, size_t(cl));
        used += width;
        i += cl;
    }
    if (pBreaks)
        *pBreaks += CString(breaks);
    return CString(out);
}

void UpdateLinePatterns(CPtrArray* pLines)
{
    if (!pLines)
        throw InvalidArgument("UpdateLinePatterns: no line array");
    for (int i = 0; i < pLines->GetSize(); ++i) {
        if (CTextLine* line = LineAt(pLines, i))
            line->m_strWidths = LineWidthPattern(line->m_strText);
    }
}

int CalcLineFitScale(CPtrArray* pLines, int nAvailable, int nSpacing, int nPairPercent,
                     int nEndSpacing)
{
    if (!pLines)
        throw InvalidArgument("CalcLineFitScale: no line array");
    // Spacings far beyond any real one are held at a million, so no product can overflow.
    auto bound = [](int v) { return (long long)(v > 1000000 ? 1000000 : (v < -1000000 ? -1000000 : v)); };
    const long long s = bound(nSpacing);
    const long long r = bound(nPairPercent);
    const long long d = bound(nEndSpacing);
    auto widthOf = [](const CString& widths, int k) { return widths[k] == '2' ? 2 : 1; };
    auto clampInt = [](long long v) {
        return int(v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : v));
    };

    // A frame of a single character: only its width, the patterns stay as they are.
    if (pLines->GetSize() == 1) {
        CTextLine* line = LineAt(pLines, 0);
        if (line && line->m_strWidths.GetLength() == 1) {
            const int w = widthOf(line->m_strWidths, 0);
            const long long e = w == 2 ? -2 * s * d : -2 * s * d * (r / 100);
            line->m_nWidth = clampInt(100LL * w + e);
            return ScaleFor(nAvailable, line->m_nWidth);
        }
    }

    int widest = 0;
    for (int i = 0; i < pLines->GetSize(); ++i) {
        CTextLine* line = LineAt(pLines, i);
        if (!line)
            continue;
        // Every call starts the line afresh, so measuring twice gives the same record.
        line->m_strPairs.Empty();
        line->m_nGaps = 0;
        line->m_nPairs = 0;
        const CString& widths = line->m_strWidths;
        const int n = widths.GetLength();
        long long total = 0;
        if (n == 1) {
            total = 100LL * widthOf(widths, 0) - 2 * s * d;
            line->m_strPairs = "0";
        } else if (n >= 2) {
            std::string pairs;
            pairs.reserve(size_t(n));
            for (int k = 0; k + 1 < n; ++k) {
                const int w = widthOf(widths, k);
                total += 100LL * w;
                if (w == 1 && widthOf(widths, k + 1) == 1) {
                    pairs += '1';
                    ++line->m_nPairs;
                    total += (-2 * s * r) / 100;
                } else {
                    pairs += '0';
                    ++line->m_nGaps;
                    total += -2 * s;
                }
            }
            total += 100LL * widthOf(widths, n - 1);
            pairs += '0';
            total += -2 * s * d;
            line->m_strPairs = CString(pairs);
        }
        line->m_nWidth = clampInt(total);
        if (line->m_nWidth > widest)
            widest = line->m_nWidth;
    }
    return ScaleFor(nAvailable, widest);
}
