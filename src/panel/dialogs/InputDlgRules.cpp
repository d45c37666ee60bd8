/*
 * Holds the text-entry dialog's decisions that need no window: strings, numbers and flag words
 * come in, results go out, and no state is kept between calls. One group packs and reads back the
 * last entered text, checks new text and tidies pasted pieces. Another works out what an edit
 * changed, so that a decoration list can follow it. Others map checks and options to decimal
 * digits and back. CString positions count bytes and QString positions UTF-16 units, so the two
 * must not be mixed.
 */
#include "panel/dialogs/InputDlgRules.h"

#include "document/DocumentFileFormat.h"
#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "platform/core/Crt.h"
#include "platform/core/TextCodec.h"

#include <QList>

#include <algorithm>

namespace inputdlg {

// Six characters; ParseLastText and CanRestoreText count on that length in their fixed offsets.
const char kTextMarker[] = "@$%;+&";

// Gives seven characters for counts up to 999, since %3d pads with blanks: kind 1 and count 5 give
// "Gyou  5". ParseLastText reads the text right behind them, so a wider count would shift it.
CString SplitHeader(int nSplitKind, int nCount)
{
    if (nSplitKind != 1 && nSplitKind != 2)
        return CString();
    CString s;
    s.Format("%s%3d", nSplitKind == 1 ? "Gyou" : "Moji", nCount);
    return s;
}

// Text without the marker comes back whole. Behind the marker, digit 2 announces a split header:
// "@$%;+&2Gyou  5ABC" gives kind 1, count 5 and text ABC. With another digit the text starts at
// index 7. An unknown kind leaves nSplitKind as RestoredText sets it.
RestoredText ParseLastText(const CString& strLast)
{
    RestoredText r;
    if (strLast.Left(6) != kTextMarker) {
        r.strText = strLast;
        return r;
    }
    if (strLast.GetLength() < 7 || strLast[6] != '2') {
        r.strText = strLast.Mid(7);
        return r;
    }
    r.bPlacement = TRUE;
    const CString kind = strLast.Mid(7, 4);
    if (kind == "Gyou")
        r.nSplitKind = 1;
    else if (kind == "Moji")
        r.nSplitKind = 2;
    r.nCount = ::atoi(strLast.Mid(11, 3));
    r.strText = strLast.Mid(14);
    return r;
}

BOOL CanRestoreText(int nMode, const CString& strLast)
{
    if (nMode != 1)
        return FALSE;
    const CString head = strLast.Left(7);
    return head == CString(kTextMarker) + "1" || head == CString(kTextMarker) + "2";
}

// The tests run from empty to too long to line breaks alone, and the first that applies is
// reported. bNoLimit lifts the length test only. The length includes the line breaks.
TextCheck CheckEnteredText(const CString& strText, int nCharLimit, BOOL bNoLimit)
{
    if (strText.IsEmpty())
        return TextCheck::Empty;
    if (!bNoLimit && strText.GetLength() > nCharLimit)
        return TextCheck::TooLong;
    CString rest = strText;
    rest.Remove('\r');
    rest.Remove('\n');
    if (rest.IsEmpty())
        return TextCheck::OnlyLineBreaks;
    return TextCheck::Ok;
}

CString TextCheckMessage(TextCheck check, int nCharLimit, int nLength)
{
    switch (check) {
    case TextCheck::Empty:
        return J("文字が入力されていません。\r\n文字を表示しない場合は空白を入力してください。");
    case TextCheck::TooLong: {
        CString s;
        s.Format(J("文字数が多すぎます。\r\n一つの枠に入力できる文字は、半角で %d 字までです。\n\n（今の文字数 半角で %d 字)"),
                 nCharLimit, nLength);
        return s;
    }
    case TextCheck::OnlyLineBreaks:
        return J("改行だけしか入力されていません。\r\n文字を表示しない場合は空白を入力してください。");
    case TextCheck::Ok:
        break;
    }
    return CString();
}

// Counts the tabs before the first line break and adds one: "a", tab, "b", tab, "c" is 3 cells,
// and an empty piece is still 1.
int CountFirstLineCells(const CString& strPiece)
{
    CString first = strPiece;
    const int end = first.FindOneOf("\r\n");
    if (end >= 0)
        first = first.Left(end);
    int cells = 1;
    for (int i = 0; i < first.GetLength(); ++i)
        if (first[i] == '\t')
            ++cells;
    return cells;
}

CString NormalizePastedPiece(const CString& strPiece, BOOL bShift)
{
    if (!bShift)
        return NormalizeLineBreaks(strPiece, FALSE);
    // The shared normaliser drops a bare LF under Shift; a row that ends in one is a row too.
    CString s = strPiece;
    // CRLF must become LF before the lone CRs do; otherwise one CRLF would end up as two line
    // breaks.
    s.Replace("\r\n", "\n");
    s.Replace("\r", "\n");
    s.Replace("\n", "\r\n");
    return NormalizeLineBreaks(s, TRUE);
}

BOOL EndsWithLineBreak(const CString& strText)
{
    return strText.Right(2) == "\r\n";
}

// Takes off one CRLF at most, so a blank last line before it stays.
CString DropLastLineBreak(const CString& strText)
{
    return EndsWithLineBreak(strText) ? strText.Left(strText.GetLength() - 2) : strText;
}

CString RemoveHalfWidthQuotes(const CString& strText)
{
    // 0x22 is never the trail byte of a double-byte character.
    CString s = strText;
    s.Remove('"');
    return s;
}

namespace {

// Qt's text documents use U+2029 between paragraphs and U+2028 for a soft break, so these count as
// breaks beside CR and LF.
bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Characters of [from, to) of the text, line breaks not counted; a surrogate pair counts one.
int CountChars(const QString& s, int from, int to)
{
    // from is clamped first because it is the lower limit for to; a reversed span then counts 0.
    from = std::clamp(from, 0, int(s.size()));
    to = std::clamp(to, from, int(s.size()));
    int n = 0;
    for (int i = from; i < to; ++i) {
        const QChar c = s.at(i);
        if (IsLineBreak(c) || c.isLowSurrogate())
            continue;
        ++n;
    }
    return n;
}

} // namespace

EditSpan CountEditSpan(const QString& strBefore, const QString& strAfter, int nAt, int nRemoved,
                       int nAdded)
{
    const int before = int(strBefore.size());
    const int after = int(strAfter.size());
    // The reported change is used only if both texts bear it out: same length balance, same text
    // before and after it. Otherwise the change is found from the common head and tail. "abcd" to
    // "abXd" has head 2 and tail 1, so one character is replaced at position 3.
    const bool fits = nAt >= 0 && nRemoved >= 0 && nAdded >= 0 && nAt + nRemoved <= before &&
                      nAt + nAdded <= after && before - nRemoved + nAdded == after &&
                      strBefore.left(nAt) == strAfter.left(nAt) &&
                      strBefore.mid(nAt + nRemoved) == strAfter.mid(nAt + nAdded);
    if (!fits) {
        int head = 0;
        while (head < before && head < after && strBefore.at(head) == strAfter.at(head))
            ++head;
        int tail = 0;
        // The tail stops at the head, so repeated letters are not counted twice: "aa" to "aaa"
        // gives head 2, tail 0 and one added.
        while (tail < before - head && tail < after - head &&
               strBefore.at(before - 1 - tail) == strAfter.at(after - 1 - tail))
            ++tail;
        nAt = head;
        nRemoved = before - head - tail;
        nAdded = after - head - tail;
    }
    EditSpan span;
    span.nPos = CountChars(strBefore, 0, nAt) + 1;
    span.nRemoved = CountChars(strBefore, nAt, nAt + nRemoved);
    span.nAdded = CountChars(strAfter, nAt, nAt + nAdded);
    return span;
}

// The removal is applied before the insertion, both at the same position, as in a replacement. The
// insertion goes through the same function as a negative length.
CString FollowDecorations(const CString& strList, const EditSpan& span)
{
    CString list = strList;
    if (span.nRemoved > 0)
        list = RemoveDecorationSpan(list, span.nPos, span.nRemoved);
    if (span.nAdded > 0)
        list = RemoveDecorationSpan(list, span.nPos, -span.nAdded);
    return list;
}

// Positions start at 1, skip line breaks, and the end lies one past the selection: indices 1 to 4
// without breaks give 2#5 and then the colour.
CString PartialColorEntry(const QString& strText, int nSelStart, int nSelEnd, COLORREF cr)
{
    CString s;
    s.Format("%d#%d#%u", CountChars(strText, 0, nSelStart) + 1, CountChars(strText, 0, nSelEnd) + 1,
             unsigned(cr));
    return s;
}

// Four cells 50 wide give 300 to 303, so x 120 is 302. The two areas on the right give 110 and
// 111; the gap between them, y 24 to 26, gives 0 like the rest.
int HitTestSample(int x, int y)
{
    if (x >= 0 && x <= 199 && y >= 0 && y <= 49)
        return 300 + std::min(x / 50, 3);
    if (x >= 215 && x <= 270) {
        if (y >= 0 && y <= 23)
            return 110;
        if (y >= 27 && y <= 50)
            return 111;
    }
    return 0;
}

// Check k goes into digit k, which IsNoticeShown later reads for notice 1010 + k.
int MessageFlagsFromChecks(const BOOL bChecks[7])
{
    int flags = 10000000;
    for (int k = 1; k <= 7; ++k)
        flags = SetDigits(flags, bChecks[k - 1] ? 1 : 0, k, k);
    return flags;
}

BOOL IsNoticeShown(int nFlags, int nNotice)
{
    if (nNotice < 1011 || nNotice > 1017)
        return FALSE;
    return GetDigits(nNotice - 1010, nNotice - 1010, nFlags) == 1;
}

int SwitchOffNotice(int nFlags, int nNotice)
{
    if (nNotice < 1011 || nNotice > 1017)
        return nFlags;
    return SetDigits(nFlags, 0, nNotice - 1010, nNotice - 1010);
}

// Digits 4 and 5 of the first word and digit 6 of the second are stored reversed: 0 means on.
// Words of 0 thus switch on bInheritFormat, bCtrlEnter and bNewWithoutRange.
Options OptionsFromWords(int nOptions1, int nOptions2)
{
    Options o;
    o.bBeyondRange = GetDigits(2, 2, nOptions1) == 1;
    o.bNewWithoutRange = GetDigits(6, 6, nOptions2) == 0;
    o.bPaperFollows = GetDigits(3, 3, nOptions1) == 1;
    o.bInheritFormat = GetDigits(4, 4, nOptions1) == 0;
    o.bCtrlEnter = GetDigits(5, 5, nOptions1) == 0;
    o.bRecentFiles = GetDigits(4, 4, nOptions2) == 1;
    return o;
}

// Starts from the words as they are, so digits not named here keep their values. The reversed
// digits must match OptionsFromWords, and neither pointer may be null.
void OptionsToWords(const Options& o, int* pOptions1, int* pOptions2)
{
    int a = *pOptions1;
    a = SetDigits(a, o.bBeyondRange ? 1 : 0, 2, 2);
    a = SetDigits(a, o.bPaperFollows ? 1 : 0, 3, 3);
    a = SetDigits(a, o.bInheritFormat ? 0 : 1, 4, 4);
    a = SetDigits(a, o.bCtrlEnter ? 0 : 1, 5, 5);
    int b = *pOptions2;
    b = SetDigits(b, o.bRecentFiles ? 1 : 0, 4, 4);
    b = SetDigits(b, o.bNewWithoutRange ? 0 : 1, 6, 6);
    *pOptions1 = a;
    *pOptions2 = b;
}

// The notices have the numbers that IsNoticeShown accepts, 1011 to 1017; another number gives an
// empty text.
CString NoticeText(int nMode)
{
    switch (nMode) {
    case 1011: return J("\n枠の作成位置とサイズを指定して下さい\n（方法は画面右に表示しています）");
    case 1012: return J("\n画像の挿入位置とサイズを指定して下さい\n（方法は画面右に表示しています）");
    case 1013: return J("\nコピー先を指定して下さい\n（方法は画面右に表示しています）");
    case 1014: return J("\nコピー元に重ねて同じ枠を作成しました");
    case 1015: {
        const CString v = CDravinelViewState::FormatVersion(docfile::kVersion);
        return J("\nこのファイルはバージョン ") + v +
               J(" より前の形式です。\n保存処理をすると新しい形式に変更しますので、\n") + v +
               J(" より前のルポカでは開くことができなくなります。");
    }
    case 1016: return J("\nこの枠を印刷しないように設定しますか");
    case 1017: return J("\nこの枠を印刷しない設定を解除しますか");
    default: break;
    }
    return CString();
}

} // namespace inputdlg
