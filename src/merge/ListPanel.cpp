// The list panel's display list for the merge setup screen (guidance, errors, the record list of
// the merge frame's item, the item list) and for the click placement (the next piece and the
// pieces), its counter text and the navigation arithmetic. Only the shown page is visited.
#include "merge/ListPanel.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/Frames.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "platform/core/TextCodec.h"

#include <algorithm>

namespace listpanel {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kError = RGB(255, 0, 0);
constexpr COLORREF kGuidance = RGB(0, 0, 255);
constexpr COLORREF kCurrent = RGB(0, 0, 200);
// Characters of a cell that can stand in one list line at the narrowest face.
constexpr int kRowChars = 60;

// Items are appended in the order they are to be drawn, so a background fill goes in before the
// texts that stand on it. Coordinates are stored as given, so callers scale them with S first,
// while a text keeps its font height in 96-dpi units.
struct Builder {
    Content& c;
    const PaneState& pane;
    Geometry g;
    int S(int v) const { return Scale(v, pane.nDpi); }
    void Fill(int l, int t, int r, int b, COLORREF cr) { c.items.push_back({Item::kFill, l, t, r, b, cr, 1, 15, {}}); }
    void Frame(int l, int t, int r, int b, COLORREF cr, int w) { c.items.push_back({Item::kFrame, l, t, r, b, cr, w, 15, {}}); }
    void Line(int x1, int y1, int x2, int y2, int w) { c.items.push_back({Item::kLine, x1, y1, x2, y2, kBlack, w, 15, {}}); }
    // A text in a cell from x to xEnd of a pixel top y.
    void Text(int x, int y, int xEnd, const CString& s, COLORREF cr = kBlack, int font = 15)
    {
        c.items.push_back({Item::kText, x, y, xEnd, y + S(font) + S(4), cr, 1, font, s});
    }
    // A guidance or error line at its fixed pixel height.
    void Note(int y, const char* utf8, COLORREF cr) { Text(S(10), y, g.nWidth, J(utf8), cr); }
    // Top of the text of list row r.
    int RowTop(int r) const { return g.nListTop + r * g.nRowHeight + (g.nRowHeight - S(15)) / 2; }
    // The top edge of the heading row is the outer frame itself, so nRows rows need nRows - 1
    // separators.
    void Grid()
    {
        const int top = g.nListTop;
        const int bottom = top + g.nRows * g.nRowHeight;
        for (int r = 1; r < g.nRows; ++r)
            Line(0, top + r * g.nRowHeight, g.nWidth, top + r * g.nRowHeight, 1);
        Frame(0, top, g.nWidth, bottom, kBlack, 2);
    }
    // Row 0 is the heading, so callers pass 1 or more. The frame lies one pixel inside the row,
    // and nFramedRow stays -1 when this is not called.
    void FrameRow(int r)
    {
        c.nFramedRow = r;
        const int top = g.nListTop + r * g.nRowHeight;
        Frame(1, top + 1, g.nWidth - 1, top + g.nRowHeight - 1, kCurrent, 3);
    }
};

CString TwoDigits(int v)
{
    CString s;
    s.Format("%02d", v);
    return s;
}

// nFrame must be a valid index. A text frame with 9 at position 1 of its merge code uses item 1
// whatever its other digits say; otherwise positions 2 to 4 hold the item. An image frame keeps it
// at positions 5 to 7, and other frames give 0.
int ItemOfFrame(CDravinelDoc& doc, int nFrame)
{
    const CHBase* base = static_cast<const CHBase*>(doc.m_paFrames[nFrame]);
    if (const auto* text = dynamic_cast<const CHText*>(base))
        return GetDigits(1, 1, text->m_iMergeCode) == 9 ? 1 : GetDigits(2, 4, text->m_iMergeCode);
    if (const auto* image = dynamic_cast<const CHImage*>(base))
        return GetDigits(5, 7, image->m_iImageCode);
    return 0;
}

// Lists one item over the records of page nPanelPage. The caller has already refused an item above
// the item count, which the index arithmetic below relies on.
void BuildRecordList(Builder& b, CDravinelDoc& doc, CDravinelViewState& view, int nItem)
{
    const int items = view.m_nMergeItems;
    const int cells = doc.m_saMergeCells.GetSize();
    const int records = view.GetMergeRecordCount();
    const int perPage = LinesPerPage(b.g.nRows);
    const int numberX = b.S(30);
    const int cellX = b.S(30) + b.S(10) * 5;
    b.Text(b.S(6), b.RowTop(0), numberX, J("№"));
    b.Text(cellX, b.RowTop(0), b.g.nWidth, J("　　項目") + TwoDigits(nItem));
    for (int r = 1; r <= perPage; ++r) {
        // Records count from 1 and pages from 0: with 10 lines a page, row 3 of page 2 is record
        // 23.
        const int record = perPage * b.pane.nPanelPage + r;
        if (record < 1 || record > records)
            break;
        const int y = b.RowTop(r);
        b.Text(b.S(6), y, numberX, J(view.IsRecordSelected(record) ? "■" : "□"));
        // When the first record holds the item names, it shows a label instead of a number and the
        // data records are numbered from 1 again, so record 2 is shown as 1.
        const int number = view.m_bFirstRecordNames ? record - 1 : record;
        CString shown;
        if (number == 0)
            shown = J("項目名");
        else
            shown.Format("%4d", number);
        b.Text(numberX, y, cellX, shown);
        // The cells lie record after record in one flat array. With 3 items, item 3 of record 2 is
        // at (2 - 1) * 3 + 3 - 1 = 5.
        const int index = (record - 1) * items + nItem - 1;
        // The last record can be short of cells; its row is still listed, with a message in place
        // of the data.
        if (index >= cells)
            b.Text(cellX, y, b.g.nWidth, J("項目データなし（空白で印刷）"), kError);
        else if (index >= 0)
            b.Text(cellX, y, b.g.nWidth, RowText(doc.m_saMergeCells[index], kRowChars));
    }
    // The current record may be on another page than the shown one, and then no row is framed.
    // With 10 lines a page, record 23 belongs to page 2 and row 3.
    const int current = view.m_nMergeRecord;
    if (current >= 1 && (current - 1) / perPage == b.pane.nPanelPage)
        b.FrameRow((current - 1) % perPage + 1);
    b.Grid();
}

void BuildItemList(Builder& b, CDravinelDoc& doc, CDravinelViewState& view)
{
    // Nothing but the background has been added at this point, so a page without enough data
    // leaves just the flag for the caller to act on.
    if (NeedsItemCountReset(doc, view, b.pane)) {
        b.c.bItemsLackData = true;
        return;
    }
    const int items = view.m_nMergeItems;
    const int perPage = LinesPerPage(b.g.nRows);
    const int dataX = b.S(35);
    const int framesX = b.S(240);
    b.Text(b.S(6), b.RowTop(0), dataX, J("順"));
    b.Text(dataX, b.RowTop(0), framesX, J(view.m_bFirstRecordNames ? "　　項目名" : "１件目のデータ"));
    b.Text(framesX, b.RowTop(0), b.g.nWidth, J("差し込む枠の№"));
    for (int r = 1; r <= perPage; ++r) {
        // This list turns its pages with nMergePage, separately from the nPanelPage of the record
        // list.
        const int item = perPage * b.pane.nMergePage + r;
        if (item < 1 || item > items)
            break;
        const int y = b.RowTop(r);
        b.Text(b.S(6), y, dataX, TwoDigits(item));
        // Index item - 1 is the item's cell in the first record, which holds either the item names
        // or the first data, as the heading says.
        if (item - 1 < doc.m_saMergeCells.GetSize())
            b.Text(dataX, y, framesX, RowText(doc.m_saMergeCells[item - 1], kRowChars));
        CString frames;
        // Searches the document's frames anew for each row, so the cost grows with the rows shown
        // and not with the item count.
        doc.FormatMergeItemFrames(&frames, item);
        b.Text(framesX, y, b.g.nWidth, frames);
    }
    b.Grid();
}

// The checks run from the most basic requirement to the last, and the first one that fails puts
// its message on the panel and returns. The two lists are therefore reached with cells, a positive
// item count and at least one merge frame present.
void BuildMergeScreen(Builder& b, CDravinelDoc& doc, CDravinelViewState& view)
{
    const int simpleFrames = doc.CountMergeFrames(9);
    const int normalFrames = doc.CountMergeFrames(1);
    const int shown = ShownMergeFrame(doc);
    // Stored before the early returns, so the caller knows the frame even when the panel shows a
    // message.
    b.c.nShownFrame = shown;
    const int height = b.g.nListTop + b.g.nRows * b.g.nRowHeight;
    // The coloured strip is 25 units high like a list row and the list starts at 0 in this mode,
    // so it becomes the background of the heading row.
    if (b.pane.bSimple) {
        b.Fill(0, 0, b.g.nWidth, height, RGB(245, 255, 240));
        if (simpleFrames > 0)
            b.Fill(0, 0, b.g.nWidth, b.S(25), RGB(0, 235, 0));
    } else {
        b.Fill(0, 0, b.g.nWidth, height, shown >= 0 ? RGB(255, 255, 255) : RGB(255, 255, 225));
        if (normalFrames > 0)
            b.Fill(0, 0, b.g.nWidth, b.S(25), RGB(235, 155, 20));
    }

    const int anyFrames = doc.CountMergeFrames(0);
    if (b.pane.bSimple && simpleFrames == 0) {
        b.Note(40, "簡易差込をする枠を選択して", kGuidance);
        b.Note(65, "「差込枠にする」にチェックを入れて下さい", kGuidance);
        return;
    }
    // The simple form passes this check without a file name and is judged by its cells further
    // down.
    if (!b.pane.bSimple && doc.m_strMergeFile.IsEmpty()) {
        if (anyFrames > 0) {
            b.Note(40, "　差込データを印刷するには", kGuidance);
            b.Note(65, "　差込ファイルを指定して下さい", kGuidance);
        } else {
            b.Note(40, "●簡易差込は「簡易差込へ」を押して下さい", kGuidance);
            b.Note(80, "●通常の差込印刷は次の設定をしてください", kGuidance);
            b.Note(100, "　どちらが先でもかまいませんが、", kGuidance);
            b.Note(120, "　差込項目数を先に設定すると効率的です", kGuidance);
            b.Note(160, " ① 差込ファイルの指定", kGuidance);
            b.Note(190, " ② 差込枠の指定（必要な枠の数だけ）", kGuidance);
            b.Note(210, "　　（枠を選択して「差込枠にする」を押す）", kGuidance);
        }
        return;
    }
    // A stored name that begins with '?' stands for a file that could not be used. The test for an
    // empty name comes first because the simple form can get here without one.
    if (!doc.m_strMergeFile.IsEmpty() && doc.m_strMergeFile[0] == '?') {
        b.Note(40, "ファイルが無いか不正なファイルです", kError);
        b.Note(70, "ファイル名と保存先を確認して下さい", kError);
        return;
    }
    if (doc.m_saMergeCells.IsEmpty()) {
        b.Note(40, "データが１つもありません", kError);
        return;
    }
    const int items = view.m_nMergeItems;
    if (items <= 0) {
        b.Note(40, "差込項目数を指定してください", kError);
        return;
    }
    if (anyFrames == 0) {
        b.Note(40, "　　・差込枠を設定して下さい", kGuidance);
        return;
    }
    if (shown < 0) {
        BuildItemList(b, doc, view);
        return;
    }
    const int item = ItemOfFrame(doc, shown);
    // An item beyond the count would read cells of the next record: with 5 items, item 7 of record
    // 1 gives index 6, which is item 2 of record 2.
    if (item > items) {
        CString count;
        count.Format(" %d ", items);
        b.Text(b.S(10), 15, b.g.nWidth, J("この枠に指定の「") + J("項目") + TwoDigits(item) + J("」は"), kError);
        b.Text(b.S(10), 35, b.g.nWidth, J("差込データの項目数の") + count + J("を超えています。"), kError);
        b.Text(b.S(10), 55, b.g.nWidth, J("枠の指定か差込データを見直してください。"), kError);
        return;
    }
    BuildRecordList(b, doc, view, item);
}

// Draws the next piece in large type in the header and the list of pieces below it. The current
// piece comes from positions 3 to 5 of the split code and counts from 0, unlike the records of the
// merge screen.
void BuildPlacement(Builder& b, CDravinelDoc& doc, CDravinelViewState& view)
{
    const bool replace = b.pane.nMode == 1202;
    const int header = b.g.nListTop;
    const int height = header + b.g.nRows * b.g.nRowHeight;
    b.Fill(0, 0, b.g.nWidth, height, replace ? RGB(240, 255, 255) : RGB(255, 245, 255));
    b.Fill(0, 0, b.g.nWidth, header, replace ? RGB(215, 255, 255) : RGB(255, 215, 255));
    b.Frame(0, 0, b.g.nWidth, header, kBlack, 1);
    b.Text(b.S(10), b.S(10), b.g.nWidth,
           J(replace ? "次候補　　　＜doraz置換モード＞" : "次候補　　　＜dorazモード＞"));
    const CStringArray& pieces = doc.m_saPlacePieces;
    const int current = GetDigits(3, 5, view.m_iSplitCode);
    // Once the index has moved past the last piece there is no next one, and the header says so
    // instead of reading beyond the array.
    if (current < pieces.GetSize())
        b.Text(b.S(20), b.S(50), b.g.nWidth, RowText(MbcsMid(pieces[current], 1, 10), 10), kBlack, 30);
    else
        b.Text(b.S(20), b.S(50), b.g.nWidth, J("項目不足"), kError, 30);

    const int perPage = LinesPerPage(b.g.nRows);
    const int textX = b.S(30) + b.S(10) * 4;
    b.Text(b.S(6), b.RowTop(0), textX, J("№"));
    b.Text(textX, b.RowTop(0), b.g.nWidth, J(replace ? "置換候補" : "作成候補"));
    for (int r = 1; r <= perPage; ++r) {
        // Indexes count from 0 but are shown from 1: with 9 lines a page, row 1 of page 1 is index
        // 9 and carries the number 10.
        const int index = perPage * b.pane.nPanelPage + r - 1;
        if (index < 0 || index >= pieces.GetSize())
            break;
        CString number;
        number.Format("%3d", index + 1);
        b.Text(b.S(6), b.RowTop(r), textX, number);
        b.Text(textX, b.RowTop(r), b.g.nWidth, RowText(pieces[index], kRowChars));
    }
    // The reverse of the index above: index 12 with 9 lines a page is on page 1, row 4.
    if (current >= 0 && current / perPage == b.pane.nPanelPage)
        b.FrameRow(current % perPage + 1);
    b.Grid();
}

} // namespace

bool IsPlacementMode(int nMode)
{
    return nMode >= 1200 && nMode <= 1299;
}

// Adding 48, half the divisor, rounds to the nearest pixel: 15 units at 120 dpi are 18.75 and give
// 1848 / 96 = 19, where plain division would give 18.
int Scale(int v, int nDpi)
{
    return (v * nDpi + 48) / 96;
}

// The lower bound of 1 also matters because callers divide by this value.
int LinesPerPage(int nRows)
{
    return std::max(1, nRows - 1);
}

// Pages count from 0, so a full last page must not open another: with 10 a page, 20 entries give 1
// and 21 give 2.
int LastPage(int nCount, int nPerPage)
{
    return nCount > 0 ? (nCount - 1) / std::max(1, nPerPage) : 0;
}

// The lower bounds keep a heading and one line in the panel, and a row height that RowAt can
// divide by.
Geometry GetGeometry(const PaneState& pane)
{
    Geometry g;
    g.nListTop = IsPlacementMode(pane.nMode) ? Scale(120, pane.nDpi) : 0;
    g.nRowHeight = std::max(1, Scale(25, pane.nDpi));
    g.nWidth = Scale(350, pane.nDpi);
    g.nMarker = Scale(30, pane.nDpi);
    g.nRows = std::max(2, pane.nRows);
    return g;
}

// A point above the list is rejected before the division, which truncates toward zero and would
// otherwise put a point just above the list into row 0.
int RowAt(const Geometry& g, int x, int y)
{
    if (x < 0 || x > g.nWidth || y < g.nListTop)
        return -1;
    const int r = (y - g.nListTop) / g.nRowHeight;
    return r < g.nRows ? r : -1;
}

// A simple merge frame takes precedence over the selection. The display, the counter and the item
// count check all ask here, so they agree on which list is shown. The index is checked against the
// array before the document is asked about the current frame.
int ShownMergeFrame(CDravinelDoc& doc)
{
    if (doc.CountMergeFrames(9) > 0)
        return doc.QueryKindMergeFrames(0, 0);
    const int cur = doc.m_iCurFrame;
    if (cur >= 0 && cur < doc.m_paFrames.GetSize() && doc.IsCurrentMergeFrame())
        return cur;
    return -1;
}

// The early exits repeat the conditions under which BuildMergeScreen goes to the item list; a
// change to one has to be made in the other.
bool NeedsItemCountReset(CDravinelDoc& doc, CDravinelViewState& view, const PaneState& pane)
{
    // Only the item list asks it, and only once there are cells, items and merge frames.
    if (pane.nMode != 11 || doc.m_strMergeFile.IsEmpty() || doc.m_strMergeFile[0] == '?')
        return false;
    const int cells = doc.m_saMergeCells.GetSize();
    if (cells == 0 || view.m_nMergeItems <= 1 || doc.CountMergeFrames(0) == 0 || ShownMergeFrame(doc) >= 0)
        return false;
    // The items still to list from the shown page on.
    const long long left = (long long)view.m_nMergeItems - (long long)LinesPerPage(pane.nRows) * pane.nMergePage;
    return cells < left;
}

// The first cut spares the replacements a very long cell. It may split a double-byte character,
// but 4 * nChars bytes still hold at least 2 * nChars characters, even with each CR LF shrunk to a
// blank, so the final cut removes the split one.
CString RowText(const CString& strCell, int nChars)
{
    CString s = strCell.GetLength() > 4 * nChars ? strCell.Left(4 * nChars) : strCell;
    // The pair has to go first, or one line break would become two blanks.
    s.Replace("\r\n", " ");
    s.Replace("\r", " ");
    s.Replace("\n", " ");
    s.Replace("\t", " ");
    return CountMbcsChars(s) > nChars ? MbcsMid(s, 1, nChars) : s;
}

// The builder refers to the local content and to the pane, so it must not outlive this call. The
// counter text is made after the list in either mode and stays empty elsewhere.
Content Build(CDravinelDoc& doc, CDravinelViewState& view, const PaneState& pane)
{
    Content c;
    Builder b{c, pane, GetGeometry(pane)};
    if (pane.nMode == 11)
        BuildMergeScreen(b, doc, view);
    else if (IsPlacementMode(pane.nMode))
        BuildPlacement(b, doc, view);
    c.strCounter = CounterText(doc, view, pane);
    return c;
}

// Page steps set the page and derive the entry from it; record steps set the entry and derive the
// page. Commands 6 and 7 step pages even when bByPage is false.
Position StepRecords(Position p, int nCmd, int nCount, int nPerPage, bool bByPage, int nAnswer)
{
    const int per = std::max(1, nPerPage);
    const int last = LastPage(nCount, per);
    if (bByPage && nCmd >= 1 && nCmd <= 5) {
        switch (nCmd) {
        case 1: p.nPage = 0; break;
        case 2: --p.nPage; break;
        case 3: ++p.nPage; break;
        case 4: p.nPage = last; break;
        default: p.nPage = nAnswer - 1; break;
        }
        p.nPage = std::clamp(p.nPage, 0, last);
        // The entry becomes the first of the page: page 2 with 10 a page gives entry 21. For an
        // empty list this is 1.
        p.nCurrent = per * p.nPage + 1;
        return Clamp(p, nCount, per, false);
    }
    switch (nCmd) {
    case 1: p = {1, 0}; break;
    case 2: --p.nCurrent; break;
    case 3: ++p.nCurrent; break;
    case 4: p.nCurrent = nCount; break;
    case 5: p.nCurrent = nAnswer; break;
    case 6:
    case 7:
        // Starts from the shown page and not from the current entry, which may be on another page.
        p.nPage = std::clamp(p.nPage + (nCmd == 6 ? -1 : 1), 0, last);
        p.nCurrent = per * p.nPage + 1;
        return Clamp(p, nCount, per, false);
    // A refresh leaves the entry at 0 if it was 0; the steps above turn 0 into 1.
    default: return Clamp(p, nCount, per, p.nCurrent == 0);
    }
    // The entry must be clamped before the page is taken from it: command 4 on an empty list sets
    // 0, which becomes entry 1 on page 0.
    p = Clamp(p, nCount, per, false);
    // A record step always shows the page of the record it reached.
    p.nPage = (p.nCurrent - 1) / per;
    return p;
}

bool RecordStepOutOfRange(Position p, int nCmd, int nCount, bool bByPage, int nAnswer)
{
    if (bByPage || nCmd < 1 || nCmd > 5)
        return false;
    int current = p.nCurrent;
    switch (nCmd) {
    case 1: current = 1; break;
    case 2: current = p.nCurrent - 1; break;
    case 3: current = p.nCurrent + 1; break;
    case 4: current = nCount; break;
    default: current = nAnswer; break;
    }
    // 0 is still accepted: a step back from entry 1 is not refused, and StepRecords brings it back
    // to 1. A step forward from 50 of 50 reaches 51 and is refused.
    return current < 0 || current > nCount;
}

// Page and entry are limited independently, so the entry need not be on the resulting page. The
// upper bound is at least 1 because std::clamp needs its low bound not above its high one.
Position Clamp(Position p, int nCount, int nPerPage, bool bZeroAllowed)
{
    p.nPage = std::clamp(p.nPage, 0, LastPage(nCount, nPerPage));
    if (!(bZeroAllowed && p.nCurrent == 0))
        p.nCurrent = std::clamp(p.nCurrent, 1, std::max(1, nCount));
    return p;
}

// The answer is a page number from 1: with 12 items at 10 a page, answer 5 becomes 4 and is
// clamped to page 1. Command 0 just brings the page back into range after the item count has
// dropped.
int StepItemPage(int nPage, int nCmd, int nItems, int nPerPage, int nAnswer)
{
    const int last = LastPage(nItems, nPerPage);
    switch (nCmd) {
    case 1: nPage = 0; break;
    case 2: --nPage; break;
    case 3: ++nPage; break;
    case 4: nPage = last; break;
    case 5: nPage = nAnswer - 1; break;
    default: break;
    }
    return std::clamp(nPage, 0, last);
}

CString CounterText(CDravinelDoc& doc, CDravinelViewState& view, const PaneState& pane)
{
    CString s;
    const int perPage = LinesPerPage(pane.nRows);
    if (IsPlacementMode(pane.nMode)) {
        s.Format(J("%d / %d 件").GetString(), GetDigits(3, 5, view.m_iSplitCode) + 1, doc.m_saPlacePieces.GetSize());
        return s;
    }
    const int items = view.m_nMergeItems;
    if (pane.nMode != 11 || items <= 0)
        return s;
    const int records = view.GetMergeRecordCount();
    const int current = view.m_nMergeRecord;
    const CString fmtRecords = J("%d / %d 件");
    const CString fmtPages = J("%d / %d 頁");
    // With a simple merge frame the records are counted as stored, before the file name, page
    // navigation or a names record is considered.
    if (doc.CountMergeFrames(9) > 0) {
        s.Format(fmtRecords.GetString(), current, records);
        return s;
    }
    if (doc.m_strMergeFile.IsEmpty() || doc.m_saMergeCells.IsEmpty())
        return s;
    if (ShownMergeFrame(doc) < 0) {
        s.Format(fmtPages.GetString(), pane.nMergePage + 1, LastPage(items, perPage) + 1);
    } else if (pane.bNavByPage) {
        s.Format(fmtPages.GetString(), pane.nPanelPage + 1, LastPage(records, perPage) + 1);
    } else if (view.m_bFirstRecordNames) {
        // The names record is left out of both numbers: record 5 of 21 is shown as 4 / 20.
        if (current == 1)
            s = J("項目名");
        else
            s.Format(fmtRecords.GetString(), current - 1, records - 1);
    } else {
        s.Format(fmtRecords.GetString(), current, records);
    }
    return s;
}

} // namespace listpanel
