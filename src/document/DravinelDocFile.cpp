// Writing the layout document file: the header line and the three lines of one frame.
#include "document/DocumentFileFormat.h"
#include "document/DravinelDoc.h"
#include "document/PrinterChoice.h"
#include "document/StoredPath.h"

using docfile::FormatFrameId;
using docfile::ToFile;

namespace {

// Appends items separated by single commas.
class LineBuilder {
public:
    // Number, colour, flag and filler items pass through here on their way to Text, so the comma
    // rule lives in one place.
    LineBuilder& Int(int v)
    {
        CString s;
        s.Format("%d", v);
        return Text(s);
    }
    // A colour with its top bit set is written as a negative number: 0xFFFFFFFF becomes -1. The
    // reader's Color casts back through uint32_t and gets the same bits.
    LineBuilder& Color(COLORREF cr) { return Int(int(cr)); }
    LineBuilder& Flag(BYTE b) { return Int(b ? 1 : 0); }
    LineBuilder& Zeros(int n)
    {
        for (int i = 0; i < n; ++i)
            Int(0);
        return *this;
    }
    // Empty items still take their commas: after one item "a", Empty(2) leaves "a,,". This keeps
    // the items behind them at the numbers the reader asks for.
    LineBuilder& Empty(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Text(CString());
        return *this;
    }
    LineBuilder& Text(const CString& s)
    {
        // The count decides about the comma, not the length of m_line. Otherwise a line starting
        // with an empty item would lose that place: empty, then 5, must give ",5" and not "5".
        if (m_nItems++ > 0)
            m_line += ",";
        m_line += s;
        return *this;
    }
    CString Line() const { return m_line + "\n"; }

private:
    CString m_line;
    int m_nItems = 0;
};

// A text item that would split its line is written empty (the document refuses such values
// where they enter; this only keeps a damaged value from corrupting the file).
CString Item(const CString& s)
{
    return CDravinelDoc::CheckLineItem(s) ? s : CString();
}

// The content line is not cut at commas, but a line break would end it: a text's CR LF becomes
// the TAB the reader turns back into CR LF, and so does a stray CR or LF (a path with one is
// not a usable path and is left out).
CString ContentText(CString s)
{
    // The pair has to go first. With the single replacements ahead of it, one CR LF would become
    // two TABs and be read back as two line breaks.
    s.Replace("\r\n", "\t");
    s.Replace('\r', '\t');
    s.Replace('\n', '\t');
    return s;
}

CString ContentPath(const CString& s)
{
    return s.Find('\r') >= 0 || s.Find('\n') >= 0 ? CString() : s;
}

// ParseFrameLines cuts this head by position: characters 0-1 are the kind, 2 the no-print flag,
// 3-10 the id, and the content starts at 11. A part of another width would shift everything behind
// it.
CString ContentHead(const char* kind, BYTE bNoPrint, int nId)
{
    return CString(kind) + (bNoPrint ? "1" : "0") + FormatFrameId(nId);
}

} // namespace

// An empty string passes. Item relies on this test to decide between writing a value and leaving
// its place empty.
BOOL CDravinelDoc::CheckLineItem(const CString& strValue)
{
    // No trail byte of code page 932 lies below 0x40, so a byte test finds every separator.
    for (int i = 0; i < strValue.GetLength(); ++i)
        if (strValue[i] == ',' || strValue[i] == '\n' || strValue[i] == '\r')
            return FALSE;
    return TRUE;
}

// Changes the document as well as formatting it: both merge paths are re-encoded in their members,
// even when pOut is null. Item numbers are fixed by the order of the calls below, and
// ParseDocumentLines fetches the items by those numbers.
void CDravinelDoc::FormatHeaderLine(CString* pOut, CString strOldFolder, CString strNewFolder)
{
    (void)strNewFolder; // the new folder is the view's document folder
    CDravinelViewState& v = *m_pView;
    // Re-encoding comes before StoredPathToFile further down, so the line carries the new form of
    // the paths. An empty path is left alone.
    if (!m_strMergeFile.IsEmpty())
        m_strMergeFile = EncodeStoredPath(1, strOldFolder, m_strMergeFile, CString(), v);
    if (!m_strMergeImageFolder.IsEmpty())
        m_strMergeImageFolder =
            EncodeStoredPath(2, strOldFolder, CString(), m_strMergeImageFolder, v);

    CString version;
    version.Format("lpkax%05d", docfile::kVersion);
    CString printer = GetSavedPrinterName(v.m_strPrinterChoice);
    // "0" stands for no printer in the reader, so a missing name and one that would split the line
    // both end up as that.
    if (printer.IsEmpty() || !CheckLineItem(printer))
        printer = "0";
    const CString mergeFile = Item(StoredPathToFile(m_strMergeFile));

    // The version is item 1, the merge image folder 17, the print setting 20, the printer 21, the
    // merge file 22 and the second zoom index 42; nine zeros fill 43 to 51. Inserting or dropping
    // an item moves the ones after it and has to be matched by the reader's numbers and its
    // expected item count.
    LineBuilder b;
    b.Text(version)
        .Int(m_iPaperCode)
        .Int(m_iPaperWidth)
        .Int(m_iPaperLength)
        .Int(m_iOrientation)
        .Int(m_iLayoutTop)
        .Int(m_iLayoutBottom)
        .Int(m_iLayoutLeft)
        .Int(m_iLayoutRight)
        .Int(m_iPrintScale)
        .Int(m_iPrintAdjustTop)
        .Int(m_iPrintAdjustLeft)
        .Int(m_iScalePreset)
        .Int(m_iZoomIndex)
        .Int(v.m_iSplitLines)
        .Int(v.m_iTempRange)
        .Text(Item(StoredPathToFile(m_strMergeImageFolder)))
        .Empty(2)
        .Text(Item(m_strPrintSetting))
        .Text(printer)
        .Text(mergeFile.IsEmpty() ? CString("0") : mergeFile)
        .Int(v.m_nBackFrames)
        .Int(v.m_iLayoutFlags)
        .Int(v.m_iBlackboard)
        .Int(v.m_iMaxWidth)
        .Int(v.m_iMaxHeight)
        .Int(v.m_nCardRows)
        .Int(v.m_nCardCols)
        .Int(v.m_iCardLeft)
        .Int(v.m_iCardTop)
        .Int(v.m_iCardWidth)
        .Int(v.m_iCardLength)
        .Int(v.m_iCardRight)
        .Int(v.m_iCardBottom)
        .Int(m_iOverlapCode)
        .Int(v.m_iCropMarkCode)
        .Int(v.m_iGuideCode2)
        .Int(v.m_iSheetOptions)
        .Int(v.m_iGroupCounts)
        .Color(v.m_crCropMark)
        .Int(m_iZoomIndex2)
        .Zeros(9);
    if (pOut)
        *pOut = b.Line();
}

void CDravinelDoc::FormatFrameLines(int nIndex, CString* pLine1, CString* pLine2,
                                    CString* pLine3)
{
    CHBase* frame = static_cast<CHBase*>(m_paFrames.GetAt(nIndex));
    // Positions and sizes are converted with this dpi, and the reader passes the same member to
    // FromFile. Angles, ratios, codes and the arrow's line width go out unconverted.
    const int d = m_pView->m_iScreenDpi;
    CString line1;
    LineBuilder geo;
    LineBuilder attr;
    if (const CHText* t = dynamic_cast<const CHText*>(frame)) {
        line1 = ContentHead("01", t->m_bNoPrint, t->m_iFrameId) + ContentText(t->m_strText) + "\n";
        // Items 1-4 are the rectangle, 5 the lock, 6 the margins and 7-11 free text. Four empty
        // items put the merge code at 16, where the reader looks for it.
        geo.Int(ToFile(t->m_rcFrame.left, d))
            .Int(ToFile(t->m_rcFrame.top, d))
            .Int(ToFile(t->m_rcFrame.right, d))
            .Int(ToFile(t->m_rcFrame.bottom, d))
            .Flag(t->m_bLocked)
            .Text(docfile::MarginsToFile(t->m_strMargins, d))
            .Text(Item(t->m_strPartDeco))
            .Text(Item(t->m_strTextSpare1))
            .Text(Item(t->m_strTextSpare2))
            .Text(Item(t->m_strTextSpare3))
            .Text(Item(t->m_strTextSpare4))
            .Empty(4)
            .Int(t->m_iMergeCode)
            .Zeros(5);
        // The single empty item is number 13, which the reader skips; it puts the colours at 14-21
        // and the flags at 22-29. The second outline colour is item 38.
        attr.Text(Item(t->m_strFontName))
            .Text(Item(t->m_strFontSpec))
            .Int(t->m_iCharSpacing)
            .Int(t->m_iLineSpacing)
            .Int(t->m_iHalfPairRatio)
            .Int(t->m_iLineCountCode)
            .Int(t->m_iAutoBreakCode)
            .Int(t->m_iTextLayout)
            .Int(t->m_iBackExtent)
            .Int(t->m_iUnderlineExtent)
            .Int(t->m_iStrikeoutStyle)
            .Int(t->m_iBoxExtent)
            .Empty()
            .Color(t->m_crText)
            .Color(t->m_crBack)
            .Color(t->m_crUnderline)
            .Color(t->m_crStrikeout)
            .Color(t->m_crFill)
            .Color(t->m_crLine)
            .Color(t->m_crBox)
            .Color(t->m_crOutline)
            .Flag(t->m_bWithMargins)
            .Flag(t->m_bBack)
            .Flag(t->m_bUnderline)
            .Flag(t->m_bStrikeout)
            .Flag(t->m_bBox)
            .Flag(t->m_bFill)
            .Flag(t->m_bLine)
            .Flag(t->m_bOutline)
            .Int(t->m_iUnderlineCode)
            .Int(t->m_iStrikeoutCode)
            .Int(t->m_iBoxCode)
            .Int(t->m_iLineCode)
            .Int(t->m_iBackCode)
            .Int(t->m_iTextSpare)
            .Int(t->m_iOutlineCode)
            .Int(t->m_iSpacingOptions)
            .Color(t->m_crOutline2)
            .Zeros(9);
    } else if (const CHImage* img = dynamic_cast<const CHImage*>(frame)) {
        line1 = ContentHead("02", img->m_bNoPrint, img->m_iFrameId) + ContentPath(StoredPathToFile(img->m_strImagePath)) +
                "\n";
        geo.Int(ToFile(img->m_rcFrame.left, d))
            .Int(ToFile(img->m_rcFrame.top, d))
            .Int(ToFile(img->m_rcFrame.right, d))
            .Int(ToFile(img->m_rcFrame.bottom, d))
            .Flag(img->m_bLocked)
            .Int(img->m_iAngle)
            .Int(img->m_iImageSpare1)
            .Int(img->m_iImageSpare2)
            .Int(img->m_iImageCode)
            .Text(Item(img->m_strImageSpare))
            .Int(img->m_iLineCode)
            .Color(img->m_crLine)
            .Zeros(2);
        // Images keep their line code and colour in the second line. The reader takes nothing from
        // these six zeros.
        attr.Zeros(6);
    } else if (const CHArrowBox* a = dynamic_cast<const CHArrowBox*>(frame)) {
        // An arrow has no content, so its first line ends right after the head.
        line1 = ContentHead("03", a->m_bNoPrint, a->m_iFrameId) + "\n";
        geo.Int(ToFile(a->m_rcFrame.left, d))
            .Int(ToFile(a->m_rcFrame.top, d))
            .Int(ToFile(a->m_rcFrame.right, d))
            .Int(ToFile(a->m_rcFrame.bottom, d))
            .Flag(a->m_bLocked)
            .Int(ToFile(a->m_ptAnchor.x, d))
            .Int(ToFile(a->m_ptAnchor.y, d));
        attr.Int(ToFile(a->m_iLength, d))
            .Int(ToFile(a->m_iWidth, d))
            .Int(a->m_iAngle)
            .Int(a->m_iShaftRatio)
            .Int(a->m_iHeadAngle)
            .Int(a->m_iBarbAngle)
            .Flag(a->m_bFill)
            .Color(a->m_crFill)
            .Flag(a->m_bLine)
            .Color(a->m_crLine)
            .Int(a->m_iLineWidth)
            .Int(a->m_iArrowSpare1)
            .Int(a->m_iArrowSpare2)
            .Int(a->m_iArrowSpare3)
            .Zeros(7);
    } else {
        // A null entry lands here too, since the casts above fail on it.
        throw InvalidArgument("frame of unknown kind");
    }
    if (pLine1)
        *pLine1 = line1;
    if (pLine2)
        *pLine2 = geo.Line();
    if (pLine3)
        *pLine3 = attr.Line();
}
