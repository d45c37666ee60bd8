// CDravinelDoc: the program's one document. It owns the frames in three stores (the page, the
// deleted-frame store, the redo store), the undo and redo histories, the edit buffer of the
// selected frame, the paper and print settings and the merge data. Its operations are spread
// over several source files, one per concern (DravinelDocUndo.cpp, DravinelDocGroups.cpp, ...).
#pragma once

#include "document/DetachedHost.h"
#include "document/DocumentHost.h"
#include "document/DravinelViewState.h"
#include "document/Frames.h"
#include "document/PackedDigits.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CDravinelDoc {
public:
    CDravinelDoc();
    virtual ~CDravinelDoc();
    CDravinelDoc(const CDravinelDoc&) = delete;
    CDravinelDoc& operator=(const CDravinelDoc&) = delete;

    // The page view state and the window host the document talks to. Both default to inert
    // objects the document owns; the page view and tests install their own.
    void SetView(CDravinelViewState* pView);
    void SetHost(IDocumentHost* pHost);
    CDravinelViewState* GetView() const { return m_pView; }
    IDocumentHost* GetHost() const { return m_pHost; }

    BOOL OnNewDocument() { return TRUE; }

    // ---- Frame stores ----
    CPtrArray m_paFrames;        // drawing order: index 0 first, the last lies on top
    CPtrArray m_paDeleted;       // deleted-frame store (a stack)
    CStringArray m_saUndo;       // undo steps, oldest first
    CStringArray m_saRedo;       // redo steps, oldest first
    CPtrArray m_paRedoFrames;    // frames whose insertion was undone

    // ---- Frame set: counts the times the frame list was freed (a new or an opened document) ----
    int m_nFrameSet = 0;
    // ---- Revision: counts every change of what the document holds (frames, their order, a
    // commit, undo, redo, a new or an opened document); pictures of the page are kept with it ----
    int m_nRevision = 0;

    // ---- Document state ----
    int m_iCurFrame = -1;
    int m_iCurKind = 0;
    int m_iCurWidth = 0;
    int m_iCurHeight = 0;
    int m_iScale = 126;
    int m_iZoomIndex = 0;
    int m_iZoomIndex2 = 0;
    BYTE m_bRangePick = 0;
    CString m_strLastText;
    int m_iPickState = 0;
    int m_nChangeCount = 0;
    BYTE m_bColorChanged = 0;
    int m_nRepeatCount = 0;
    BYTE m_bDeferCommit = 0;
    RECT m_rcDeferredArea{};
    BYTE m_bNoPageRefresh = 0;
    int m_nDeferredCommits = 0;
    BYTE m_bMergedInRun = 0;
    BYTE m_bJoinNextUndo = 0;
    BYTE m_bGrowPending = 0;
    BYTE m_bGrowWithMargins = 1;
    int m_iNewFrame1 = 0;
    int m_iNewFrame2 = 0;
    int m_iNewFrame3 = 0;
    CStringArray m_saWorkImages;
    CStringArray m_saPlacePieces;
    int m_nFrameLimit = 0;
    int m_nCharLimit = 0;
    int m_nJoinLimit = 0;

    // ---- Edit buffer: members shared by several kinds ----
    RECT m_rcFrame{};
    BYTE m_bLocked = 0;
    BYTE m_bNoPrint = 0;
    int m_iFrameId = 0;
    int m_iLineCode = 0;
    COLORREF m_crLine = 0;
    int m_iAngle = 0;

    // ---- Edit buffer: text frame ----
    CString m_strText;
    CString m_strFontName;
    int m_iLineSpacing = 10;
    int m_iCharSpacing = 10;
    int m_iTextLayout = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    COLORREF m_crFill = 0;
    COLORREF m_crUnderline = 0;
    COLORREF m_crStrikeout = 0;
    BYTE m_bBack = 0;
    int m_iBackExtent = 0;
    BYTE m_bFill = 0;
    BYTE m_bLine = 0;
    CString m_strMargins;
    BYTE m_bUnderline = 0;
    BYTE m_bStrikeout = 0;
    int m_iUnderlineExtent = 0;
    int m_iStrikeoutStyle = 0;
    int m_iHalfPairRatio = 0;
    BYTE m_bWithMargins = 0;
    CString m_strPartDeco;
    CString m_strFontSpec;
    int m_iUnderlineCode = 0;
    int m_iStrikeoutCode = 0;
    BYTE m_bBox = 0;
    int m_iBoxExtent = 0;
    int m_iBoxCode = 0;
    COLORREF m_crBox = 0;
    int m_iBackCode = 0;
    int m_iTextSpare = 0;
    CString m_strTextSpare1;
    CString m_strTextSpare2;
    CString m_strTextSpare3;
    CString m_strTextSpare4;
    int m_iLineCountCode = 0;
    int m_iAutoBreakCode = 0;
    int m_iSpacingOptions = 0;
    int m_iMergeCode = 0;
    COLORREF m_crOutline = 0;
    BYTE m_bOutline = 0;
    int m_iOutlineCode = 0;
    COLORREF m_crOutline2 = 0;

    // ---- Edit buffer: image frame ----
    CString m_strImagePath;
    int m_iImageSpare1 = 0;
    int m_iImageSpare2 = 0;
    int m_iImageCode = 0;
    CString m_strImageSpare;

    // ---- Edit buffer: arrow box ----
    int m_iArrowLength = 0;
    int m_iArrowWidth = 0;
    int m_iShaftRatio = 0;
    int m_iHeadAngle = 0;
    int m_iBarbAngle = 0;
    COLORREF m_crArrowFill = 0;
    COLORREF m_crArrowLine = 0;
    POINT m_ptAnchor{};
    int m_iArrowLineWidth = 0;
    BYTE m_bArrowLine = 0;
    BYTE m_bArrowFill = 0;
    int m_iArrowSpare1 = 0;
    int m_iArrowSpare2 = 0;
    int m_iArrowSpare3 = 0;
    int m_iArrowHeadRatio = 0;   // 1000 / tan(head angle / 2), set on loading

    // ==== Operations, one section per concern (each implemented in its own source file) ====

    // ---- Frame stores and edit buffer (DravinelDocFrames.cpp) ----
    // Kind of frame nIndex by its class: 1 text, 2 image, 3 arrow box, 0 other, -1 for a
    // negative index; an index at or past the end throws InvalidArgument.
    int GetFrameKind(int nIndex) const;
    // Deletes every frame of one store: 1 the frame list (selection -1), 2 deleted, 3 redo.
    void FreeFrameList(int nList);
    // Frees all three stores and both histories; bClearList also empties the pane's frame list.
    void ClearAllFrames(BOOL bClearList);
    // Forgets the histories. bKeepFrames (after a save) purges the side stores' temporary
    // images first; without it the work files are cleaned up and the frame list freed.
    int ClearHistory(BOOL bKeepFrames);
    // Temporary-image paths of store nList (1, 2, 3) in store order; 1 for another nList.
    int CollectTempImagePaths(int nList, CStringArray* pOut) const;
    // Deletes the temporary image files that only store nStore (2 or 3) still uses.
    int PurgeTempImages(int nStore);
    // Edit buffer: copy frame nIndex into the buffer / the buffer into frame nIndex. Both
    // throw InvalidArgument for an index outside the frame list.
    void LoadFrameToBuffer(int nIndex);
    void StoreBufferToFrame(int nIndex);

    // ---- Undo records, commit, undo and redo (DravinelDocUndo*.cpp) ----
    // Recording calls: one per change of the selected frame, after the buffer was changed.
    // Codes below 100 are multiplied by 100; items 50-99 are continuous and coalesce. With no
    // frame selected they record and change nothing.
    void PushPropertyUndo(int nCode, CString strOldValue);
    void PushRectUndo(int nCode, int nLeft, int nTop, int nRight, int nBottom);
    // Insertion (nKind 2) or deletion (3) of frame nIndex (-1: the selected one) in strGroup.
    void PushFrameListUndo(int nKind, CString strGroup, int nIndex);
    // Adds a part to the newest step instead of pushing a new one (separator: a TAB).
    void AppendPropertyUndo(int nCode, CString strOldValue, CString strSeparator);
    void AppendRectUndo(int nCode, CString strSeparator, int nLeft, int nTop, int nRight,
                        int nBottom);
    // The newest step is a rectangle part of code nCode + 300 for the selected frame whose
    // values lie within 2 of the given ones (and the redo history is empty).
    BOOL IsRectUndoNear(int nCode, int nLeft, int nTop, int nRight, int nBottom) const;
    // The new part continues the newest one and must not be recorded; bMark notes a merge.
    BOOL IsUndoRepeat(CString strHead, BOOL bMark);
    // Makes the two newest steps one (older + TAB + newer, or newer first).
    void JoinLastUndoSteps(BOOL bOlderFirst);
    // Records the temporary layout range's frame number and shifts it by nDelta.
    void ShiftTempRangeFrame(int nDelta, BOOL bJoin);
    // The hub of every change: push, drop redo, store the buffer, repaint, follow the
    // temporary layout range, refresh the panels.
    void CommitChange(BOOL bPush, BOOL bStore, BOOL bRefreshPage, CString strRecord);

    // Undo and redo of whole steps; the Apply functions apply one part and return its inverse.
    void Undo();
    void Redo();
    // Forgets the redo history with its frames and the images only they used.
    void DropRedoHistory();
    CString ApplyPropertyUndo(CString strPart, int nIndex);
    CString ApplyDocumentUndo(CString strPart);
    // Brings the frame list box's row of frame nIndex up to date (after its text or arrow
    // angle changed); a host that cannot replace one row gets the whole list refilled.
    void UpdateFrameListRow(int nIndex);
    // The row text the frame list box shows for frame nIndex (nBackEnd: first index after
    // the edited side's background frames).
    CString FrameListItemText(int nIndex, int nBackEnd) const;
    // The frames the list box shows: first to last (top-most first in the list), the
    // background ones below nBackEnd.
    void GetFrameListRange(int* pFirst, int* pBackEnd, int* pLast) const;

private:
    // Undo (bRedo FALSE) or redo of the newest step; a step that does not fit the stores is
    // dropped with a message before anything is applied.
    void RunHistoryStep(BOOL bRedo);
    BOOL CheckUndoStep(const CStringArray& parts, BOOL bRedo) const;
    // Drawn bounds of frame nIndex in client pixels, for the repaint after a change.
    RECT GetUndoRepaintBounds(int nIndex) const;
    // Drawn bounds of the selected frame (client pixels or layout units), empty for none.
    RECT GetCommitBounds(BOOL bToClient) const;
    // Keeps a temporary layout range taken from the selected frame in step with the frame
    // (with the range itself, in TempLayoutRange.cpp).
    void FollowTempLayoutRange();
    // A part of the current change is already restored by the coalesced newest step.
    BOOL IsHeldByCoalescedStep(const CString& strHead);
    // After a step that inserted (bRemoved FALSE) or removed frame nIndex and nothing else
    // that the list shows: inserts or deletes that one row when the rows before the step
    // (nFirst, nBackEnd, nLast as GetFrameListRange gave them) line up, else refills.
    void UpdateFrameListAfterMove(int nIndex, BOOL bRemoved, int nFirst, int nBackEnd, int nLast);
    BYTE m_bInRangeCheck = 0;
    BYTE m_bStepCoalesced = 0;   // the last Push merged into the newest step

public:

    // ---- Groups, card sides, stacking order (DravinelDocGroups.cpp) ----
    // The frame list is cut into eight consecutive groups: for side s (1-4) group 2s - 1 holds
    // its background frames and group 2s its other frames. Group 1's size is the view's
    // m_nBackFrames, groups 3-8 are packed in the view's m_iGroupCounts (d1, d2-3, d4, d5-6,
    // d7, d8-9) and group 2 holds the rest.
    // nFirst 0: the group (1-8) of frame nLast, 0 when outside every group; nFirst -1: the side
    // being edited; nFirst 1-8 with nLast 0: the group's first index; with nLast 1-8: the
    // sizes of groups nFirst..nLast added up (0 when nLast < nFirst).
    int QueryFrameGroups(int nFirst, int nLast) const;
    // Group 3-8 resized by nDelta; returns the new m_iGroupCounts. A size that its digits
    // cannot hold (background groups 9, other groups 99) is refused with a message.
    int AdjustGroupCount(int nGroup, int nDelta);
    // Before frame nIndex leaves the list: the count of its group 3-8 goes down. Returns 0.
    int RemoveFromGroup(int nIndex);
    // Last index of the selected frame's group; with no selection, of the edited side's group.
    int GetGroupEndIndex() const;
    // FALSE, after its message, when the edited side cannot take one more frame.
    BOOL CheckSideGroupRoom();
    // After a new frame was appended and its insertion recorded: moves it into the frames
    // group of the side being edited (one undo step with the insertion). A side that is full
    // refuses: the frame and its insertion step are taken back. 0, or 1 when refused.
    int MoveNewFrameToSide();
    // Refills the input pane's frame list with the edited side's frames, top-most first.
    int FillFrameListBox();
    // While set, FillFrameListBox waits: a command that adds many frames refills once.
    BYTE m_bHoldFrameList = 0;
    // Deletes frame nIndex, or (-1) every frame of the multi-selection, as one undo step.
    void DeleteFrames(int nIndex);
    // Stacking order within the frame's group: nOp 1 top, 2 up one, 3 down one, 4 bottom,
    // 5 to a number asked on the keypad, 6 reverses the multi-selection (nIndex -1).
    void MoveFrameOrder(int nOp, int nIndex);
    // Moves frame nFrom to nTo and records it, keeping the temporary layout range's frame.
    int MoveFrameInList(int nFrom, int nTo);

    // ---- Frame creation and duplication (DravinelDocCreate.cpp) ----
    // Appends a new frame of code nCode (100-199 text, 200 image, 300-303 arrows) built from
    // the edit buffer's rectangle and text; 0 appended, 1 refused. Records nothing: the caller
    // records the insertion.
    int CreateFrame(int nCode);
    // Copies frame nIndex to the point (x, y) (layout units) or over a drawn nWidth x nHeight;
    // bInPlace leaves it over its source. The copy is selected and its insertion recorded.
    void DuplicateFrame(int nIndex, int nWidth, int nHeight, BOOL bInPlace, BOOL bNoEffectOffset,
                        int x, int y);
    // Frames of kind 1 text, 2 image, 3 arrow (0 for another kind).
    int CountFramesOfKind(int nKind) const;
    // Stored rectangle and lock of frame nIndex; InvalidArgument outside the list.
    RECT GetFrameRect(int nIndex) const;
    BOOL IsFrameLocked(int nIndex) const;
    // (A new simple merge frame builds its records with BuildSimpleMergeData, declared with
    // the mail merge members.)
private:
    // Size, anchor, effect offset and click-placement corrections of a text copy.
    void PlaceTextCopy(int nCopy, int nSource, int nWidth, int nHeight, BOOL bNoEffectOffset,
                       int x, int y);
public:

    // ---- Font description and attribute setters (DravinelDocAttributes.cpp) ----
    // The font description is thirteen "@" fields in LOGFONT order (rotation in field 2,
    // weight in 4, italic in 5); a shorter one reads the missing fields from a new frame's.
    // GetBufferLogFont fills any LOGFONT-shaped record: height and width 100, fields 2-12,
    // face "ＭＳ 明朝". SetLogFontFace puts in the buffer's face, with "@" and the escapement
    // turned by 2700 for vertical writing. Faces are cut at a character to fit the record.
    template <typename LogFont> void GetBufferLogFont(LogFont* pFont) const
    {
        int f[13];
        ReadFontFields(m_strFontSpec, f);
        pFont->lfHeight = 100;
        pFont->lfWidth = 100;
        pFont->lfEscapement = f[2];
        pFont->lfOrientation = f[3];
        pFont->lfWeight = f[4];
        pFont->lfItalic = BYTE(f[5]);
        pFont->lfUnderline = BYTE(f[6]);
        pFont->lfStrikeOut = BYTE(f[7]);
        pFont->lfCharSet = BYTE(f[8]);
        pFont->lfOutPrecision = BYTE(f[9]);
        pFont->lfClipPrecision = BYTE(f[10]);
        pFont->lfQuality = BYTE(f[11]);
        pFont->lfPitchAndFamily = BYTE(f[12]);
        CopyFaceName(pFont->lfFaceName, int(sizeof pFont->lfFaceName), DefaultFaceName());
    }
    template <typename LogFont> int SetLogFontFace(int nIndex, LogFont* pFont) const
    {
        if (GetWritingDirection(nIndex) == 2) {
            CopyFaceName(pFont->lfFaceName, int(sizeof pFont->lfFaceName), "@" + m_strFontName);
            pFont->lfEscapement = FontField(m_strFontSpec, 2) + 2700;
        } else {
            CopyFaceName(pFont->lfFaceName, int(sizeof pFont->lfFaceName), m_strFontName);
        }
        return 0;
    }
    // The thirteen fields of a font description as numbers, missing ones from a new frame's.
    static void ReadFontFields(const CString& strSpec, int pFields[13]);
    static int FontField(const CString& strSpec, int nField);
    // The description with field nField set (completed to thirteen fields first).
    static CString SetFontSpecField(const CString& strSpec, int nField, const CString& strValue);
    // Copies a face into a face field of nSize bytes, cut at a character, NUL-terminated.
    static void CopyFaceName(char* pDest, int nSize, const CString& strFace);
    static CString DefaultFaceName();
    // 2 vertical, 1 horizontal writing of the buffer frame; 0 for nIndex -1.
    int GetWritingDirection(int nIndex) const;
    // The setters change one attribute of the selected frame and record its old value; with
    // nothing selected they do nothing (SetTextMargin, SetLineBreakCode and SetDecorationGap
    // change the buffer all the same). Codes 50 higher are continuous changes.
    // nCode mod 10: 1 horizontal gap, 2 vertical gap (character or line spacing by the writing
    // direction), 3 half-width pair ratio.
    void SetSpacingRatio(int nCode, int nValue);
    // Items 21 text, 22 background, 23 underline, 24 strikeout, 26 box, 28 outline, 31 fill,
    // 32 frame line, 41/42 arrow fill/outline, 52 image border; a decoration that is off is
    // switched on in the same undo step.
    void SetFrameColor(int nItem, COLORREF cr);
    // Items 11 with margins, 21, 24, 25, 26, 28, 31, 32, 41, 42 as above, 51-53 lock, 61-63
    // excluded from printing.
    void SetFrameFlag(int nItem, BOOL bOn);
    // Margin nCode mod 10 (0 left, 1 top, 2 right, 3 bottom) set to strValue (0.1 mm).
    void SetTextMargin(int nCode, CString strValue);
    // nType mod 50: 3 rotation to nValue (53 while dragging), 5 bold (bFlag), 6 italic (bFlag).
    void SetFontField(int nType, BOOL bFlag, int nValue);
    // The line-count code: codes 1-3 its characters-per-line group, 21-23 its lines group.
    void SetLineBreakCode(int nCode, int nNewCode);
    // nCode mod 10: 1 extra character space, 2 extra line space, 3 blank-line interval,
    // 4 blank-line ratio; a value the group cannot hold is refused.
    void SetSpacingOption(int nCode, int nValue);
    void SetFrameLock(BOOL bLock);
    // Gap (digits 4-6) of 0 background, 1 underline, 2 strikeout, 3 box; nCode 0 or 50.
    void SetDecorationGap(int nWhich, int nCode, int nGap);
    // Keep-outer-frame option: the text rectangle gives way by the margins when the first of
    // with-margins, fill, frame line, underline goes on or the last goes off. TRUE when moved.
    BOOL ResizeFrameForMargins(int nUnused, BOOL bOn);
    // Characters per line for automatic breaking of strText in rc, 0 for an empty rectangle.
    int CalcAutoBreakLength(CString strText, RECT rc) const;
    // Warns when the outline is on and its colour equals or nearly equals the text colour.
    void CheckOutlineColor();

    // ---- Geometry, arrow shape, placement, format copy, scaling (DravinelDocGeometry.cpp) ----
    // Frame geometry (DravinelDocGeometry.cpp, DravinelDocBounds.cpp). Layout units; angles in
    // tenths of a degree, counterclockwise with y downwards. None of these changes the document.
    // Zoom conversions: layout to view tenths (x 1000 / m_iScale) and back, rounded half away
    // from zero; client pixels lose the scroll origin; DocToScrolledRect rounds with + 0.5.
    void ScreenToDocRect(RECT* pOut, int l, int t, int r, int b) const;
    void DocToScreenRect(RECT* pOut, int l, int t, int r, int b) const;
    void DocToClientRect(RECT* pOut, int l, int t, int r, int b) const;
    void DocToScrolledRect(RECT* pOut, int nUnused, int l, int t, int r, int b, int nOrgX,
                           int nOrgY, int nUnused2) const;
    // Corner list of the rectangle grown by the selected text frame's effect extents (bEffects)
    // or the buffer's margins (bMargins) and turned by nAngle about the drawn top-left corner.
    void GetRotatedExtent(POINT pts[4], int nAngle, BOOL bMargins, BOOL bEffects, int l, int t,
                          int r, int b) const;
    // How far frame nIndex's drawing reaches beyond its rectangle; the four values come in as
    // the base. InvalidArgument for an index outside the frame list.
    void GetEffectExtents(int nIndex, int* pLeft, int* pRight, int* pTop, int* pBottom,
                          int nUnused) const;
    // Frame nIndex's rectangle (or the given one when any edge is non-zero) grown by its shown
    // margins (bMarginsOnly) or its effect extents; nIndex -1 gives the given rectangle.
    void GetMarginRect(RECT* pOut, int nUnused, int nIndex, BOOL bMarginsOnly, int l, int t,
                       int r, int b) const;
    // Drawn bounds in pOut; the size of the margin box (or of the drawn bounds with bDrawn) and
    // the shown margin sums.
    void GetFrameBoxRect(RECT* pOut, int nIndex, BOOL bDrawn, int* pWidth, int* pHeight,
                         int* pHorzMargins, int* pVertMargins, int nOrgX, int nOrgY) const;
    // The left and top effect extents of frame nIndex turned by its angle; returns FALSE.
    BOOL GetRotatedEffectOffset(int nIndex, int* pdx, int* pdy, RECT* pUnused) const;
    // Corner list of frame nIndex drawn over the given rectangle, at its own angle or nAngle;
    // bPivotStays keeps the rotation pivot (centre or top-left) where it was at
    // CDravinelView::m_iCornerAngle.
    void GetRotatedCorners(int nIndex, POINT pts[4], int l, int t, int r, int b,
                           BOOL bGivenAngle, int nAngle, BOOL bPivotStays, BOOL bMarginsOnly,
                           BOOL bImageBorder) const;
    // Bounding rectangle of frame nIndex as drawn, its corner list, angle and kind; *pRotated
    // in: take the turned path anyway, out: the frame was handled as turned. bToClient gives
    // client pixels less (nOrgX, nOrgY). nIndex -1 gives an empty rectangle.
    void GetFrameBounds(RECT* pOut, BOOL bToClient, int nIndex, POINT pts[4], int* pAngle,
                        int* pKind, BOOL* pRotated, int nOrgX, int nOrgY) const;
    // Angle of the buffer frame and whether it counts as turned (an arrow only off the quarter
    // turns); minus that angle (an arrow's in 0..3599); the angle of frame nIndex (0 for -1).
    BOOL GetBufferAngle(int* pAngle) const;
    int GetBufferAngleNegated() const;
    int GetFrameAngle(int nIndex) const;

    // Arrow boxes (DravinelDocArrow.cpp).
    // The seven-point outline of frame nIndex; FALSE for -1 or another kind.
    BOOL GetArrowPolygon(POINT pts[7], int nUnused, int nIndex) const;
    // The four corners of the arrow's box (bShaft: of its shaft), at its angle or nAngle; with a
    // given angle and the centre pivot centred on the stored box; bTenths divides by 10.
    void GetArrowCorners(int nIndex, POINT pts[4], BOOL bTenths, BOOL bShaft, int nAngle,
                         BOOL bGivenAngle) const;
    // bPolygon: the outline's bounding box and size; otherwise (0, 0, width, length).
    void GetArrowRect(RECT* pOut, int nIndex, BOOL bPolygon, int* pWidth, int* pHeight) const;
    // 1000 / tan(head angle / 2) of the buffer arrow, truncated (0 for a flat angle).
    int CalcArrowHeadRatio() const;
    // The buffer arrow's tip moved so that its middle stays when it turns to nNewAngle.
    void GetArrowAnchorForAngle(POINT* pOut, int nNewAngle) const;
    // Moves the buffer arrow: nCode mod 10 is 2 (x) or 3 (y); a leading "n" measures the value
    // from the arrow's width or length; nCode + 50 is continuous.
    void SetArrowPosition(int nCode, CString strValue);
    // One shape value of the buffer arrow: nCode mod 50 is 11 length, 12 width (0.1 mm), 13
    // angle, 21 head angle, 22 barb angle, 23 shaft ratio; 50 and more are continuous.
    void SetArrowParameter(int nCode, CString strValue, BOOL bNoRect);

    // Numeric placement (DravinelDocPlacement.cpp). nWhat mod 10: 1 left, 2 top, 3 width, 4
    // height; above 50 continuous. strMode "suuti" asks the keypad, else it is the new value.
    void SetFrameGeometryValue(int nWhat, CString strValue, CString strMode);
    // Turns the wanted drawn size *pSize of frame nIndex into the change of its stored
    // rectangle; may turn a one-sided change (*pWhat 1 or 2) into both (3). Returns FALSE.
    BOOL AdjustPlacementForExtents(int nIndex, int* pWhat, SIZE* pSize, int* pCy, int nUnused);

    // Format copy (DravinelDocFormatCopy.cpp): with Alt the selected frame becomes the source,
    // otherwise the chosen attributes of the source go onto the selected frame in one step.
    BOOL ApplyFormatCopy(BOOL bJoin);

    // Rectangle, angle and scale (DravinelDocScale.cpp).
    // Stores the buffer rectangle (an axis-aligned arrow also takes its tip, length and width
    // from it) and records the old one as a new step, code nCode + 300. Returns 0.
    int SetFrameRect(int nCode, int l, int t, int r, int b);
    // Turns the buffer's image frame (or arrow) to nAngle; nCode 4001, or 4051 while dragging.
    void SetFrameAngle(int nCode, int nAngle);
    // The buffer rectangle moved so that the centre (GetRectForAngle) or the top-left corner
    // (GetRectForAngleAtCorner; nMode 2 reads m_iAngle, else the font description) of the drawn
    // frame stays when the angle becomes nNewAngle.
    void GetRectForAngle(RECT* pOut, int nNewAngle) const;
    void GetRectForAngleAtCorner(RECT* pOut, int nMode, int nNewAngle) const;
    // How the selected frame sits in the layout range when turned to nAngle.
    RECT* GetRotatedFitInfo(RECT* pBounds, int* pOffX, int* pOffY, int* pWidth, int* pHeight,
                            int* pRelAngle, int* pMaxWidth, int* pMaxHeight, int nAngle,
                            int nUnused);
    // Every frame's rectangle (arrows also length, width, tip) times nNum / nDen, rounded.
    // A zero nNum or nDen changes nothing.
    void ScaleAllFrames(int nNum, int nDen);
private:
    // Appends the old barb angle that a head-angle change widened to the head's step, also
    // past the first step of a spin.
    void RecordWidenedBarb(int nHeadCode, int nOldBarb);
public:

    // ---- Numeric and text helpers that are members (DravinelDocHelpers.cpp) ----
    // Each edge * nRatio / 10000 (a scale in 1/100 percent), rounded half away from zero.
    RECT ScaleRectRatio(int left, int top, int right, int bottom, int nRatio) const;
    // Exchange the two values (paper width and length for landscape).
    void SwapInt(int* pA, int* pB) const;
    void SwapDouble(double* pA, double* pB) const;

    // ---- Copy as image ----
    BYTE m_bHideGuides = 0;       // the page is drawn without the layout range's outline

    // ---- Paper, page geometry, layout range, registrations (src/paper) ----
    // Paper fields; lengths in document units (1/600 inch), sizes already turned for landscape
    // and divided by the display divisor of a roll. The layout defaults of the view fill them.
    int m_iPaperCode = 0;         // packed paper code (paper/PaperTables.h)
    int m_iPaperWidth = 0;
    int m_iPaperLength = 0;
    int m_iOrientation = 0;       // 1 portrait, 2 landscape
    int m_iPrinterDpiX = 0;       // the printer's resolution (300 without a printer)
    int m_iPrinterDpiY = 0;
    int m_iPrintScale = 0;        // 1/100 %, 10000 = 100 %
    int m_iScalePreset = 0;       // |value| - 1 = fixed-scale list position; <= 0 fit to the page
    int m_iPrintAdjustTop = 0;    // print shift down and to the right
    int m_iPrintAdjustLeft = 0;
    int m_iLayoutTop = 0;         // base layout-range margins (the user's setting)
    int m_iLayoutBottom = 0;
    int m_iLayoutLeft = 0;
    int m_iLayoutRight = 0;
    int m_iRangeTop = 0;          // current margins: the base ones unless a temporary range is set
    int m_iRangeBottom = 0;
    int m_iRangeLeft = 0;
    int m_iRangeRight = 0;
    BYTE m_bNoLayoutRange = 0;    // the whole page is the layout range
    int m_iOverlapCode = 0;       // joined sheets: d1 on, d2-5 across, d6-9 down (0.01 mm), d10 add unprintable
    int m_iOverlapTotal = 0;      // vertical * 100000 + horizontal, 0.01 mm; 0 while overlap is off
    CString m_strPrintSetting;    // borderless registration record in use, "" none

    // Page geometry (PageGeometry.cpp), in view units unless told: the page is one sheet, the
    // joined sheets, or one card while a card's own layer is edited.
    void GetPageExtent(int* pWidth, int* pLength);
    void GetLayoutRect(int* pRight, int* pBottom, int* pLeft, int* pTop);
    // Page in document units (no overlap correction) and its length / width.
    double GetPageAspect(int* pWidth, int* pLength);
    // Far edge of the layout range along nAxis (1 across, else down); the near and far margins.
    int GetLayoutSpan(int nAxis, int* pNear, int* pFar);
    // Takes the seam overlaps of joined sheets (view units / nDiv) off the extents.
    void ApplyOverlapCorrection(int nDiv, int* pX, int* pY);
    // Page-setup undo payload: 21 numbers and the registration record, "@"-separated.
    CString FormatPageSetupSnapshot();
    // After a paper change that pushed undo steps beyond nStepsBefore: where the change also
    // chose another printer than strChoiceBefore (the view's printer choice before it), the
    // choices before and after (with the printers in use then and now) are joined to the
    // change's step, so that undo and redo put the printer back with the paper.
    void RecordPrinterChoiceChange(int nStepsBefore, const CString& strChoiceBefore,
                                   const CString& strPrinterBefore, const CString& strPrinterAfter);
    // Drops the margins a one-sheet-wide (or -long) poster has no room for, with a message.
    void ClearSingleSheetLayoutRange();

    // Temporary layout range (TempLayoutRange.cpp): set from the selected frame or a split-line
    // block, clear it, or (bRefreshOnly) recompute an active one from nSource. Returns 0.
    int SetTempLayoutRange(bool bClear, bool bPushUndo, bool bJoinUndo, bool bRefreshOnly,
                           int nSource);
    // After the paper setup wrote the document: follows orientation and paper changes.
    void ApplyPageSetupChange(int nOldOrientation, int nOldPaperCode, bool bResetRange);

    // Borderless registrations (CutFreeRecord.cpp, CutFreeRegistry.cpp). strRecord "" means
    // m_strPrintSetting. Items 1-12 of the code, 20-23 the names; "" for other items.
    CString GetCutFreeItem(int nItem, CString strRecord = CString());
    // A new record from the given values; keep markers (0, 100000000, "") take the base's
    // values (strBase, or m_strPrintSetting when empty). "" after a refused name.
    CString BuildCutFreeRecord(CString strKind, int nPaperIndex, int nResolution,
                               int nBorderlessResolution, int nPosX, int nPosY, int nWidthCorr,
                               int nLengthCorr, int nOffsetX, int nOffsetY, BOOL bNewStamp,
                               CString strNames, CString strBase);
    // Reads the registration file and selects records by mode 1-9 (2 deletes, 3 changes the
    // preferred mark); their count, or -1 when the file cannot be read (pResult untouched).
    int QueryCutFreeFile(int nMode, int nPaperIndex, CString strPrinter, CString strName,
                         CString strKey, CStringArray* pResult);

    // ---- Borderless registration request ----
    // Set when the registration chooser asks for a new registration; the command that opened it
    // clears it and starts the registration.
    BYTE m_bCutFreeRequest = 0;

    // ---- Mail merge (src/merge) ----
    // Merge data: cells record after record (cell = (record - 1) * items + item - 1); a cell may
    // hold CRLF line breaks. The window's merge state lives in CDravinelViewState.
    CStringArray m_saMergeCells;
    CString m_strMergeFile;          // stored path of the merge data file, "" = none
    CString m_strMergeImageFolder;   // stored folder of merge images, "" = none
    BYTE m_bMergeCountFixed = 0;     // the item count came from the file header or the user
    BYTE m_bMergeDirty = 0;          // pasted table data not yet saved as a merge data file
    BYTE m_bShowMergeSource = 0;     // while editing, merge frames show their own text

    // Reads the merge data file: 0 read, 1 no file set, 2 missing, 3 cannot be opened, 5 empty,
    // damaged or too few cells. Only a successful read replaces the merge data in memory.
    int ReadMergeFile(BOOL bQuiet);
    // Empties the cells and resets the merge state; bKeepSource keeps source and dirty flag.
    void ClearMergeData(BOOL bKeepSource);
    // Merge frames: the highest item used (at least nMin) for (-1, -1); the first frame using
    // nItem from nStart on (nStart -1: from the start); -1 when none.
    int FindMergeFrame(int nStart, int nItem, BYTE nMin);
    // 0 every merge frame; -1 merge images; 9 simple merge frames; k text frames of kind k and
    // merge images.
    int CountMergeFrames(int nKind);
    // bCount: kind-8 frames; bMin: smallest (first line - 1) of kind-8 frames, -1 for none;
    // neither: index of the last kind-9 frame, -1 for none.
    int QueryKindMergeFrames(BYTE bCount, BYTE bMin);
    // The edit buffer holds a merge frame.
    BOOL IsCurrentMergeFrame();
    // m_strMergeFile names this process's temporary merge file in the work folder.
    BOOL IsTempMergeFile();

    // Simple merge: records cut from a text frame's own text (nFrame -1: the edit buffer).
    // 1 (nothing changed) when unsaved pasted data were kept at the save question.
    int BuildSimpleMergeData(int nFrame);
    // nTarget 1 the merge cells, 2 the placement pieces; both are emptied first. A width or
    // line count below 1 counts as 1. SplitTextByLines returns pieces * 1000 when there are too
    // many, else the number of the first line longer than 150 bytes, else 0.
    int SplitTextByWidth(int nTarget, CString strText, int nWidth);
    int SplitTextByLines(int nTarget, int nLines, CString strText);
    // 一行文字数を連動 on or off for the buffer's text frame (through SetLineBreakCode); switched
    // on with no characters per line yet, they become the widest line (at most 999) or 2.
    void SetLinkedLineLength(BYTE bOn);

    // Choosing, loading and releasing the merge file (the input pane's commands call these).
    // bReload (or Ctrl held) reloads the set file, otherwise the open dialog chooses one.
    void ChooseMergeFile(BYTE bReload);
    // Reads the set merge file and shows strLabel; returns ReadMergeFile's result. A newly
    // chosen file whose content is refused (3, 5) leaves the data as they were: with pPrevious
    // the setting goes back to that file and the label with it, so name, label and data agree.
    int LoadMergeFile(CString strLabel, const CString* pPrevious = nullptr);
    void ReleaseMergeFile(BYTE bAsk);
    // The data-source label: strGiven with bGiven, else the pasted-data notes or the file name
    // ("" for this window's temporary file); bShow also puts it into the pane's label.
    void GetMergeSourceText(CString* pOut, BYTE bShow, int nUnused, BYTE bGiven,
                            CString strGiven);

    // ---- Merge item list of the input pane's list panel (src/merge/DravinelDocMergeItems.cpp) ----
    // The numbers of the frames that use item nItem: "表" or "裏" before the first, ", " between,
    // frames of the second side numbered from that side's first frame ("表1, 4, 裏2").
    CString* FormatMergeItemFrames(CString* pOut, int nItem);

    // ---- Document file, folders, work images, copy file, file commands, history ----
    // The layout document file (DravinelDocFile.cpp writes, DravinelDocFileRead.cpp reads).
    // Lines end in LF here; the page view writes them with CR LF. Coordinates are stored at 96
    // dpi and converted with the view's screen resolution, halves away from zero.
    // The header line, 51 items. The merge file and merge image folder are first re-encoded
    // against the view's document folder (their old stored forms decoded against strOldFolder).
    void FormatHeaderLine(CString* pOut, CString strOldFolder, CString strNewFolder);
    // Content, geometry and attribute line of frame nIndex; InvalidArgument outside the list.
    void FormatFrameLines(int nIndex, CString* pLine1, CString* pLine2, CString* pLine3);
    // Restores header, font block and frames: 0 (with *pVersion), 1 not a layout document, 10
    // the frame limit is exceeded, 11 invalid, or the file's version when newer than ours.
    int ParseDocumentLines(CStringArray* pLines, int* pVersion);
    // Appends one frame (it becomes the selected index): 0; 11 wrong item count or a work image
    // not named by a plain file name (nothing added); 10 the frame list now exceeds the frame
    // limit. bPaste: read from the copy file (its work images are listed by the paste).
    int ParseFrameLines(int nVersion, BOOL bPaste, CString strLine1, CString strLine2,
                        CString strLine3);
    // Every member that the header and the frame lines set, back to a new document's value,
    // so that a shorter old header inherits nothing from the document read before.
    void ResetFileMembers();
    // A text item of a document line (face, stored path, registration record) may hold no
    // comma, which would split its line: TRUE when strValue can be written.
    static BOOL CheckLineItem(const CString& strValue);

    // Frame copy file (CopyFile.cpp): moves the frame just read from the copy file by (dx, dy),
    // takes its work image over from the copying window's prefix, records the insertion and
    // moves it to the side being edited. 0; 1 when its work image could not be taken over (after
    // the message): the frame is then left unrecorded at the end of the list for the caller.
    int PlacePastedFrame(CString strSourcePrefix, int dx, int dy);

private:
    // GetFrameBounds' two halves: the bounds and corners in layout units (kept with the frame),
    // and their conversion to client pixels.
    void WorkOutFrameBounds(int nIndex, int nKind, BOOL bForced, RECT* pBounds, POINT pts[4], int* pAngle,
                            BOOL* pRotated) const;
    void FinishFrameBounds(RECT* pOut, BOOL bToClient, POINT pts[4], RECT bounds, int nOrgX, int nOrgY) const;

    CDravinelViewState m_ownView;
    // The host while no window host is set: the document stands alone.
    CDetachedHost m_ownHost;
    CDravinelViewState* m_pView = &m_ownView;
    IDocumentHost* m_pHost = &m_ownHost;
};
