/*
 * Cuts pasted text into a flat array of cells in one pass over its bytes and words the messages a
 * paste can raise. Each cell is first tried as a quoted field and otherwise read literally up to
 * the next TAB or line break; the first row's cell count then sets the width the later rows are
 * held to. The byte-wise scan works on code page 932 because the second byte of a double-byte
 * character is never a TAB, a quote or a line break.
 */
#include "merge/TablePaste.h"

#include "platform/core/TextCodec.h"

#include <string>
#include <vector>

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Skips one line break (CRLF, CR or LF) at pos.
size_t SkipBreak(const std::string& s, size_t pos)
{
    if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

// Appends byte c of a cell: control bytes other than the line breaks handled by the caller go.
void Keep(std::string* cell, char c)
{
    // The cast matters: as a signed char, the bytes from 0x80 up would be negative and double-byte
    // characters would be dropped.
    if (static_cast<unsigned char>(c) >= 32)
        cell->push_back(c);
}

// A quoted field starting at pos (s[pos] == '"'): true with the field and the position after
// its closing quote when the quote is followed by TAB, a line break or the end.
bool ReadQuoted(const std::string& s, size_t pos, std::string* cell, size_t* pEnd)
{
    std::string buf;
    size_t j = pos + 1;
    while (j < s.size()) {
        const char c = s[j];
        if (c == '"') {
            // A doubled quote is tested before a closing one, so four quotes in a row read as a
            // field holding a single quote, and two as an empty cell.
            if (j + 1 < s.size() && s[j + 1] == '"') {
                buf.push_back('"');
                j += 2;
                continue;
            }
            ++j;
            if (j == s.size() || s[j] == '\t' || IsBreak(s[j])) {
                *cell = std::move(buf);
                *pEnd = j;
                return true;
            }
            // Text after the closing quote, as in "a"b, makes the whole field literal; *cell and
            // *pEnd are still untouched here.
            return false;
        }
        if (IsBreak(c)) {
            buf += "\r\n";
            j = SkipBreak(s, j);
            continue;
        }
        if (c == '\t')
            buf.push_back(c);
        else
            Keep(&buf, c);
        ++j;
    }
    return false;   // no closing quote
}

} // namespace

PasteResult ParsePastedTable(const CString& text, CStringArray* pCells, int* pItems)
{
    // Empty text has no character to clear the flag, so it counts as Empty too.
    const std::string& s = text.str();
    bool onlyBreaks = true;
    for (char c : s)
        if (!IsBreak(c)) {
            onlyBreaks = false;
            break;
        }
    if (onlyBreaks)
        return PasteResult::Empty;

    std::vector<CString> cells;
    int firstCount = -1;
    int count = 0;
    size_t pos = 0;
    const size_t n = s.size();
    for (;;) {
        std::string cell;
        size_t end = pos;
        // A failed ReadQuoted leaves pos on the opening quote, so the plain scan below takes the
        // cell from there, quotes included.
        if (pos < n && s[pos] == '"' && ReadQuoted(s, pos, &cell, &end)) {
            pos = end;
        } else {
            cell.clear();
            while (pos < n && s[pos] != '\t' && !IsBreak(s[pos]))
                Keep(&cell, s[pos++]);
        }
        cells.emplace_back(cell);
        ++count;
        if (pos < n && s[pos] == '\t') {
            ++pos;
            continue;
        }
        // The row ends here: at a line break or at the end of the text.
        if (pos < n)
            pos = SkipBreak(s, pos);
        // Tested after the break is skipped, so a final line break opens no further row. A second
        // one does: "a", TAB, "b" and two breaks give a short last row with one empty cell.
        const bool last = pos >= n;
        if (firstCount < 0) {
            firstCount = count;
            if (firstCount > kMaxPastedItems)
                return PasteResult::TooManyItems;
        } else if (count != firstCount && !(last && count < firstCount)) {
            return PasteResult::Ragged;
        }
        count = 0;
        if (last)
            break;
    }
    // The outputs are written only once every row has passed, which is what keeps them unchanged
    // on failure.
    if (pCells) {
        pCells->RemoveAll();
        pCells->SetSize(int(cells.size()));
        for (size_t i = 0; i < cells.size(); ++i)
            (*pCells)[int(i)] = std::move(cells[i]);
    }
    if (pItems)
        *pItems = firstCount;
    return PasteResult::Ok;
}

CString PasteResultMessage(PasteResult result)
{
    switch (result) {
    case PasteResult::Ok:
        return CString();
    case PasteResult::Empty:
        return J("データが不正です。\n\n有効なデータをコピーしてから\n実行してください。");
    case PasteResult::Ragged:
        return J("データが不正です。");
    case PasteResult::TooManyItems: {
        CString s;
        s.Format(J("データが不正です。\n\n項目数は%dまでです。"), kMaxPastedItems);
        return s;
    }
    }
    return CString();
}

CString PasteTooLargeMessage()
{
    CString s;
    s.Format(J("貼り付けるデータが大きすぎます。\n\n一度に貼り付けられるのは%d万文字までです。\n"
               "大きなデータは差込ファイルにして読み込んでください。"),
             int(kMaxPastedChars / 10000));
    return s;
}

CString FormatUnconvertibleList(const QString& lost)
{
    constexpr int kPerLine = 10;
    constexpr int kLines = 12;
    CString out;
    int shown = 0;
    int total = 0;
    for (qsizetype i = 0; i < lost.size();) {
        // A surrogate pair is taken as one character, so the counts are of characters and not of
        // UTF-16 units.
        const qsizetype len = (lost[i].isHighSurrogate() && i + 1 < lost.size()) ? 2 : 1;
        if (shown < kPerLine * kLines) {
            if (shown > 0)
                out += shown % kPerLine == 0 ? "\n" : " ";
            out += DescribeUnicode(lost.mid(i, len));
            ++shown;
        }
        ++total;
        i += len;
    }
    // At most 10 * 12 = 120 characters are named; 130 lost ones end with a count of 10.
    if (total > shown) {
        CString more;
        more.Format(J("\nほか%d文字"), total - shown);
        out += more;
    }
    return out;
}
