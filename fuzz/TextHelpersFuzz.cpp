// Every text, field and path helper on arbitrary bytes: none may read outside its input, and
// line breaking may only add line ends. The first byte chooses the column.
#include "document/DravinelViewState.h"
#include "document/LineBreaking.h"
#include "document/NumericHelpers.h"
#include "document/ShiftJisText.h"
#include "document/StoredPath.h"
#include "platform/core/InvalidArgument.h"

#include "platform/core/Arrays.h"

#include <cstdint>
#include <cstdlib>

namespace {

int CountChar(const CString& s, char ch)
{
    int n = 0;
    for (int i = 0; i < s.GetLength(); ++i)
        n += s[i] == ch;
    return n;
}

bool IsValid(const CString& s)
{
    for (int i = 0; i < s.GetLength();) {
        // A length of 0 must end the loop here: added to i, it would never advance.
        const int cl = SjisCharBytes(s.GetString(), s.GetLength(), i);
        if (cl == 0)
            return false;
        i += cl;
    }
    return true;
}

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The column runs from -2 to 61, so negative and zero widths are tried too: byte 0 gives -2,
    // byte 63 gives 61, byte 64 gives -2 again.
    const int column = size ? int(data[0] % 64) - 2 : 10;
    // The column byte is left out of the text. Empty input may come with a null pointer, so
    // nothing is added to it then.
    const CString text(reinterpret_cast<const char*>(data) + (size ? 1 : 0),
                       int(size ? size - 1 : 0));

    CString breaks;
    const CString wrapped = WrapTextKinsoku(text, column, &breaks);
    const bool valid = IsValid(text);
    if (valid) {
        Require(CountMbcsChars(wrapped) == CountMbcsChars(text));
        // There is one mark in breaks per line end of the wrapped text, and '1' marks those the
        // text already had. With one line end before and three after, breaks holds three marks,
        // exactly one of them '1'.
        Require(CountChar(wrapped, '\n') == breaks.GetLength());
        Require(CountChar(breaks, '1') == CountChar(text, '\n'));
    } else if (!valid) {
        Require(wrapped.IsEmpty() && breaks.IsEmpty());
    }

    const int lines = CountLines(text);
    // Line numbers start at 1, so 0 and lines + 1 ask for a line just outside the text at either
    // end.
    for (int i = 0; i <= lines + 1 && i < 50; ++i)
        GetLineText(text, i);
    // The array holds pointers into records, so records is declared first and outlives it.
    CTextLine records[8];
    CPtrArray array;
    for (int i = 0; i < lines && i < 8; ++i) {
        records[i].m_strText = GetLineText(text, i + 1);
        array.Add(&records[i]);
    }
    UpdateLinePatterns(&array);
    const int first = CalcLineFitScale(&array, 4000, column, column * 7, column & 3);
    // The same arguments must give the same scale again, so a first call may not leave anything in
    // the records that changes the second.
    Require(CalcLineFitScale(&array, 4000, column, column * 7, column & 3) == first);
    MaxLineChars(text);
    MaxLineWidth(text);
    WidestLineIndex(text);
    NormalizeLineBreaks(text, column & 1);
    HasDoubleByteChar(text);
    MbcsCharCode(text.Left(2));
    MbcsMid(text, column, 3);
    MbcsMid(text, -column, column);

    CStringArray fields;
    SplitString(&fields, text, "@");
    int a = 0, b = 0, c = 0;
    CString rest;
    ParseHashPair(text, &a, &b, &rest);
    int index = 0;
    // An index of -1 ends the fields; the limit of 50 bounds the run on long input.
    for (int i = 0; index != -1 && i < 50; ++i)
        GetNextField(text, "@", &index);
    GetLeadingField(text, "@", TRUE);
    // InvalidArgument is an accepted answer to malformed text here; another exception type would
    // escape and stop the run.
    try {
        ParseAtLongs(text);
    } catch (const InvalidArgument&) {
    }
    try {
        ParseHashList(text, &a, &b, &c, &fields);
    } catch (const InvalidArgument&) {
    }
    try {
        GetAtField(text, column);
        SetAtField(text, column, "x");
    } catch (const InvalidArgument&) {
    }

    InsertDecorationRange(text, "1#4#a");
    InsertDecorationRange("0#2#a@3#9#b", text);
    RemoveDecorationSpan(text, column, 2);
    // The conversion works in place, so it gets a copy and the later calls still see the input
    // text.
    CString scaled = text;
    DecimalToScaledText(column & 3, &scaled);
    ScaledToDecimalText(1 + (column & 1), text);
    GetLimitMessage(0, 100, text, text);
    FindBackslash(text, FALSE, column);

    CDravinelViewState view;
    view.m_strDocFolder = "/home/u/a/b/";
    const CString stored = EncodeStoredPath(1, "/home/u/x/", text, text, view);
    DecodeStoredPath(1, column & 1, view.m_strDocFolder, stored, text);
    DecodeStoredPath(2, TRUE, text, text, text);
    SplitPathPart(text, column & 1);
    GetCommonFolder(text, view.m_strDocFolder);
    StoredPathFromFile(text);
    return 0;
}
