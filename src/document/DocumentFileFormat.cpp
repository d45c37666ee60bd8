#include "document/DocumentFileFormat.h"

#include "document/FolderPaths.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "document/StoredPath.h"
#include "platform/core/Crt.h"
#include "platform/core/TextCodec.h"

#include <cstdint>
#include <cstring>

namespace docfile {

namespace {

int Saturate(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return int(v);
}

// n * mul / div with halves away from zero, in 64 bits.
int ScaleRound(int nValue, int nMul, int nDiv)
{
    if (nDiv <= 0 || nValue == 0)
        return nValue == 0 ? 0 : nValue;
    const int64_t p = int64_t(nValue) * nMul;
    const int64_t half = nDiv / 2;
    return Saturate(p >= 0 ? (p + half) / nDiv : (p - half) / nDiv);
}

CString ConvertMargins(const CString& strMargins, int nMul, int nDiv)
{
    CString out;
    for (int i = 0; i < 4; ++i) {
        const int v = crt::atoi(strMargins.Mid(i * 5, 5));
        CString group;
        group.Format("00000%d", ScaleRound(v, nMul, nDiv));
        out += group.Right(5);
    }
    return out;
}

} // namespace

int ToFile(int nValue, int nDpi)
{
    return ScaleRound(nValue, 96, nDpi > 0 ? nDpi : 96);
}

int FromFile(int nValue, int nDpi)
{
    return ScaleRound(nValue, nDpi > 0 ? nDpi : 96, 96);
}

CString MarginsToFile(const CString& strMargins, int nDpi)
{
    return ConvertMargins(strMargins, 96, nDpi > 0 ? nDpi : 96);
}

CString MarginsFromFile(const CString& strMargins, int nDpi)
{
    return ConvertMargins(strMargins, nDpi > 0 ? nDpi : 96, 96);
}

CString FormatFrameId(int nId)
{
    CString s;
    s.Format("00000000%d", nId);
    return s.Right(8);
}

int GeometryItems(int nKind, int nVersion)
{
    switch (nKind) {
    case 1: return nVersion <= 10300 ? 15 : 21;
    case 2: return 14;
    case 3: return 7;
    default: return 0;
    }
}

int AttributeItems(int nKind, int nVersion)
{
    switch (nKind) {
    case 1: return nVersion <= 10300 ? 36 : 47;
    case 2: return 6;
    case 3: return nVersion <= 10300 ? 14 : 21;
    default: return 0;
    }
}

void SplitItems(CStringArray* pOut, const CString& strLine)
{
    pOut->RemoveAll();
    if (strLine.IsEmpty())
        return;
    const char* p = strLine.GetString();
    const int n = strLine.GetLength();
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        if (i == n || p[i] == ',') {
            pOut->Add(CString(p + start, i - start));
            start = i + 1;
        }
    }
}

int CheckFrameLines(int nVersion, const CString& strLine1, const CString& strLine2,
                    const CString& strLine3)
{
    const int nKind = crt::atoi(strLine1.Left(2));
    if (nKind < 1 || nKind > 3)
        return -1;
    CStringArray geo;
    CStringArray attr;
    SplitItems(&geo, strLine2);
    SplitItems(&attr, strLine3);
    if (geo.GetSize() != GeometryItems(nKind, nVersion) ||
        attr.GetSize() != AttributeItems(nKind, nVersion))
        return 11;
    if (nKind == 2 && GetDigits(1, 1, crt::atoi(geo[8])) == 1) {
        // A work image is a plain file name in the work folder; anything else would let the
        // document read or write outside it.
        const CString path = StoredPathFromFile(strLine1.Mid(nVersion >= kFirstIdVersion ? 11 : 3));
        if (!IsPlainWorkName(path))
            return 11;
    }
    return 0;
}

int HeaderItems(const CString& strLine0, int* pVersion)
{
    *pVersion = 0;
    if (strLine0.Left(6) == "lupoka") {
        *pVersion = 10200;
        return 21;
    }
    if (strLine0.Left(5) != "lpkax")
        return 0;
    const int nVersion = crt::atoi(strLine0.Mid(5, 5));
    *pVersion = nVersion;
    if (nVersion > kVersion)
        return 0;
    if (nVersion <= 10300) {
        *pVersion = 10300;
        return 21;
    }
    return nVersion <= 23500 ? 36 : 51;
}

int CheckDocumentLines(const CStringArray& lines, int nFrameLimit)
{
    if (lines.IsEmpty())
        return 21;
    int nVersion = 0;
    const int nItems = HeaderItems(lines[0], &nVersion);
    if (nItems == 0)
        return nVersion > kVersion ? nVersion : 1;
    CStringArray head;
    SplitItems(&head, lines[0]);
    if (head.GetSize() != nItems || lines.GetSize() < 2 || lines[1] != "FontKaisi")
        return 11;
    int nLine = 2;
    while (nLine < lines.GetSize() && lines[nLine] != "FontSyuuryou")
        ++nLine;
    if (nLine >= lines.GetSize())
        return 11;
    ++nLine;
    if ((lines.GetSize() - nLine) % 3 != 0)
        return 11;
    int nFrames = 0;
    for (; nLine < lines.GetSize(); nLine += 3) {
        const int r = CheckFrameLines(nVersion, lines[nLine], lines[nLine + 1], lines[nLine + 2]);
        if (r == 11)
            return 11;
        if (r == 0 && ++nFrames > nFrameLimit)
            return 10;
    }
    return 0;
}

bool IsUtf8TextPart(const CStringArray& lines)
{
    Utf8Scan scan;
    bool cp932 = true;
    for (const CString& line : lines) {
        scan.Feed(line.GetString(), size_t(line.GetLength()));
        scan.Feed("\n", 1);
        cp932 = cp932 && IsCp932Text(line.GetString(), size_t(line.GetLength()));
    }
    return !cp932 && scan.IsUtf8Text();
}

BOOL ConvertUtf8TextPart(CStringArray* pLines, CString* pUnencodable)
{
    int nUnencodable = 0;
    for (int i = 0; i < pLines->GetSize(); ++i) {
        CString& line = pLines->ElementAt(i);
        const char* p = line.GetString();
        size_t n = size_t(line.GetLength());
        if (i == 0 && n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
            p += 3;
            n -= 3;
        }
        CString converted, missing;
        if (!Utf8LineToCp932(p, n, &converted, &missing) && nUnencodable++ < 5) {
            CString number;
            number.Format("%d", i + 1);
            *pUnencodable += number + J(" 行目：") + missing + "\n";
        }
        line = converted;
    }
    return nUnencodable == 0;
}

} // namespace docfile
