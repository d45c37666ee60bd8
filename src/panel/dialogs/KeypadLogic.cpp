/*
 * Keeps the text of a number field in the shape of a number while it is edited, then checks and
 * completes it for the answer. A pad key goes through EditKeypadText, which changes the text and
 * hands it to FilterKeypadText; a typed change goes to that filter directly. The filter judges
 * shape only, so "-" may stand in the field until CheckKeypadValue judges the value at OK. No
 * state is kept between calls: the caller passes in the last accepted text and stores what comes
 * back.
 */
#include "panel/dialogs/KeypadLogic.h"

#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/Crt.h"
#include "platform/core/Mbcs.h"

#include <algorithm>
#include <climits>

namespace {

int Clamp(int v, int lo, int hi)
{
    return std::max(lo, std::min(v, hi));
}

// The value of a half-width text at the field's places, as an int.
int ScaledValue(CString strText, int nPlaces)
{
    // The conversion writes into its argument, which is why strText is taken by value.
    if (nPlaces > 0)
        DecimalToScaledText(nPlaces, &strText);
    return crt::atoi(strText);
}

// Gives the old text back with the caret limited to its length, since the refused text may have
// been longer.
KeypadText Refused(const CString& strPrevious, int nCaret)
{
    return {strPrevious, Clamp(nCaret, 0, strPrevious.GetLength()), true};
}

} // namespace

// The caption is the only key to the mode, so rewording a caption at the caller without changing
// it here drops that dialog to the plain keypad.
KeypadMode KeypadModeOf(const CString& strCaption)
{
    if (strCaption == J("差込項目数"))
        return KeypadMode::MergeItemCount;
    if (strCaption == J("差込項目指定"))
        return KeypadMode::MergeItemChoice;
    if (strCaption.Left(J("フチなし").GetLength()) == J("フチなし"))
        return KeypadMode::CutFreeList;
    if (strCaption == J("用紙サイズ名設定") || strCaption == J("はみ出し量の設定名")
        || strCaption == J("印刷品質"))
        return KeypadMode::CutFreeName;
    return KeypadMode::Keypad;
}

int KeypadPlaces(BOOL bDecimal, BOOL bTwoPlaces)
{
    if (!bDecimal)
        return 0;
    return bTwoPlaces ? 2 : 1;
}

// Each sign is replaced by one character, so a caret counted in characters fits both forms.
CString KeypadDisplayForm(const CString& strHalf)
{
    CString s = strHalf;
    s.Replace("-", J("－"));
    s.Replace(".", J("．"));
    return s;
}

CString KeypadHalfForm(const CString& strText)
{
    // Character by character, so a trail byte never starts a match.
    const CString minus = J("－"), point = J("．"), zero = J("０");
    const char* s = strText.GetString();
    const size_t n = size_t(strText.GetLength());
    CString out;
    for (size_t i = 0; i < n;) {
        const int len = mbcs::CharLength(s, n, i);
        const CString ch(s + i, len);
        if (ch == minus) {
            out += '-';
        } else if (ch == point) {
            out += '.';
        } else if (len == 2 && ch[0] == zero[0] && (unsigned char)ch[1] >= (unsigned char)zero[1]
                   && (unsigned char)ch[1] <= (unsigned char)zero[1] + 9) {
            // The full-width digits share a lead byte and have consecutive trail bytes, so the
            // distance from "０" is the digit: "７" lies 7 further on.
            out += char('0' + ((unsigned char)ch[1] - (unsigned char)zero[1]));
        } else {
            out += ch;
        }
        i += size_t(len);
    }
    return out;
}

KeypadText FilterKeypadText(const CString& strNew, int nCaret, const CString& strPrevious,
                            int nPlaces)
{
    if (strNew.IsEmpty())
        return {CString(), 0};
    const int n = strNew.GetLength();
    for (int i = 0; i < n; ++i) {
        const char ch = strNew[i];
        if (!(ch >= '0' && ch <= '9') && ch != '-' && ch != '.')
            return Refused(strPrevious, nCaret - 1);
    }
    // The search starts at 1 because a minus is allowed in first place only.
    const int minus = strNew.Find('-', 1);
    const int point = strNew.Find('.');
    if (minus >= 0 || (point >= 0 && strNew.Find('.', point + 1) >= 0))
        return Refused(strPrevious, nCaret - 1);
    const CString sign = strNew[0] == '-' ? CString("-") : CString();
    const int signLen = sign.GetLength();
    CString body = strNew.Mid(signLen);
    int caret = Clamp(nCaret, 0, n);
    // The digits a point may have behind it are the same with or without decimals: a point
    // typed into a whole-number field stays where it was typed (OK refuses it), so the digits
    // after it never join the number.
    const int behind = nPlaces >= 2 ? 2 : 1;
    if (!body.IsEmpty() && body[0] == '.') {
        // With one place ".5" has length 2 and passes as "0.5", while ".55" has length 3 and is
        // refused.
        if (body.GetLength() > behind + 1)
            return Refused(strPrevious, signLen);
        body = "0" + body;
        ++caret;
    } else if (point >= 0 && n - point - 1 > behind) {
        return Refused(strPrevious, nCaret - 1);
    }
    // Leading zeros go, each one moving the caret with the character it stood on.
    while (body.GetLength() >= 2 && body[0] == '0' && body[1] != '.') {
        body = body.Mid(1);
        // A caret at or before the sign's end stays put; "-05" with the caret at 3 becomes "-5"
        // with the caret at 2.
        if (caret > signLen)
            --caret;
    }
    if (body == "0" && nPlaces > 0) {
        // A zero typed into an empty field becomes "0."; deleting that point empties it.
        if (strPrevious == "0." || strPrevious == "-0.")
            return {CString(), 0};
        body = "0.";
        caret = signLen + 2;
    }
    const CString text = sign + body;
    return {text, Clamp(caret, 0, text.GetLength())};
}

KeypadText EditKeypadText(int nOp, const CString& strCurrent, int nSelStart, int nSelLength,
                          const CString& strKey, int nPlaces)
{
    CString text = strCurrent;
    int caret = Clamp(nSelStart, 0, text.GetLength());
    // The length is limited to what follows the start, so a selection reaching past the end cuts
    // only existing characters.
    const int cut = Clamp(nSelLength, 0, text.GetLength() - caret);
    if (cut > 0)
        text.Delete(caret, cut);
    switch (nOp) {
    case kKeypadInsert:
        text.Insert(caret, strKey);
        caret += strKey.GetLength();
        break;
    case kKeypadBackspace:
        // Cutting the selection was already the whole deletion; going on would take one more
        // character.
        if (cut > 0)
            break;
        // Cleared as a unit: deleting just the "0" would leave ".", which the filter turns back
        // into "0.".
        if (text == "0." || text == "-0.") {
            text.Empty();
            caret = 0;
        } else if (caret > 0) {
            text.Delete(caret - 1);
            --caret;
        }
        break;
    case kKeypadClear:
        text.Empty();
        caret = 0;
        break;
    default:
        break;
    }
    // strCurrent still holds the text before the cut, so a refused key also restores the selected
    // characters.
    return FilterKeypadText(text, caret, strCurrent, nPlaces);
}

CString AddKeypadValues(const CString& strValue, const CString& strInitial, int nPlaces)
{
    // Added as long long and limited to the int range below, so two large values cannot overflow.
    const long long sum = (long long)ScaledValue(strValue, nPlaces)
                          + ScaledValue(KeypadHalfForm(strInitial), nPlaces);
    CString s;
    s.Format("%d", int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, sum))));
    if (nPlaces > 0)
        s = KeypadHalfForm(ScaledToDecimalText(nPlaces, s));
    return s;
}

CString KeypadLimitText(int nLimit, int nPlaces)
{
    CString s;
    s.Format("%d", nLimit);
    return nPlaces > 0 ? ScaledToDecimalText(nPlaces, s) : s;
}

KeypadCheck CheckKeypadValue(const CString& strHalf, int nPlaces, int nMin, int nMax)
{
    const int v = ScaledValue(strHalf, nPlaces);
    // Text without a number also reads as 0, so a real zero is told by its spelling. This test
    // comes first, so "0.5" in a whole-number field is Invalid, not OutOfRange.
    if (v == 0 && strHalf != "0" && strHalf != "0." && strHalf != "0.0" && strHalf != "0.00")
        return KeypadCheck::Invalid;
    // A whole-number field holds no fraction: 1.5 is neither 1 nor 15.
    if (nPlaces == 0 && strHalf.Find('.') >= 0)
        return KeypadCheck::OutOfRange;
    if (v < nMin || v > nMax)
        return KeypadCheck::OutOfRange;
    return KeypadCheck::Accepted;
}

CString CompleteKeypadAnswer(const CString& strHalf, BOOL bDecimal, const CString& strCaption)
{
    if (!bDecimal)
        return strHalf;
    const int want = strCaption == J("縮尺率") ? 2 : 1;
    // The sign is set aside so that the added zero lands behind it: "-.5" becomes "-0.5".
    const CString sign = !strHalf.IsEmpty() && strHalf[0] == '-' ? CString("-") : CString();
    CString body = strHalf.Mid(sign.GetLength());
    if (!body.IsEmpty() && body[0] == '.')
        body = "0" + body;
    const int point = body.Find('.');
    if (point < 0)
        body += ".";
    // Only missing places are added and none are cut: "12" becomes "12.0", and "1.5" becomes
    // "1.50" where two are wanted.
    for (int have = point < 0 ? 0 : body.GetLength() - point - 1; have < want; ++have)
        body += "0";
    return sign + body;
}

CString KeypadCancelAnswer(const CString& strCaption, const CString& strInitial)
{
    if (strCaption == J("コピー数") || strCaption == J("登録番号"))
        return "0";
    if (strCaption == J("差込項目指定"))
        return "-1";
    return KeypadHalfForm(strInitial);
}

// The tens digit is the flag: a step of 10 offers next, 100 previous and 110 both.
BOOL KeypadOffersNext(int iKeypadStep)
{
    return GetDigits(2, 2, iKeypadStep) != 0;
}

BOOL KeypadOffersPrevious(int iKeypadStep)
{
    return GetDigits(3, 3, iKeypadStep) != 0;
}

CStringArray MergeItemEntries(int nItems)
{
    CStringArray entries;
    for (int i = 1; i <= std::max(1, nItems); ++i) {
        CString s;
        // Two digits are kept, so the 100th entry reads "項目00"; entries are told apart by
        // position, not by text.
        s.Format("%02d", i % 100);
        entries.Add(J("項目") + s);
    }
    return entries;
}
