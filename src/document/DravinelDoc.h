// CDravinelDoc: the program's one document. It owns the frames in three stores (the page, the
// deleted-frame store, the redo store), the undo and redo histories, the edit buffer of the
// selected frame, the paper and print settings and the merge data. Its operations are spread
// over several source files, one per concern (DravinelDocUndo.cpp, DravinelDocGroups.cpp, ...).
#pragma once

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
    BYTE m_bKeepOuterFrame = 0;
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

    // ---- Undo records, commit, undo and redo (DravinelDocUndo.cpp) ----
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
    CString ApplyPropertyUndo(CString strPart, int nIndex);
    CString ApplyDocumentUndo(CString strPart);

    // ---- Groups, card sides, stacking order (DravinelDocGroups.cpp) ----

    // ---- Frame creation and duplication (DravinelDocCreate.cpp) ----

    // ---- Font description and attribute setters (DravinelDocAttributes.cpp) ----

    // ---- Geometry, arrow shape, placement, format copy, scaling (DravinelDocGeometry.cpp) ----

    // ---- Numeric and text helpers that are members (DravinelDocHelpers.cpp) ----
    // Each edge * nRatio / 10000 (a scale in 1/100 percent), rounded half away from zero.
    RECT ScaleRectRatio(int left, int top, int right, int bottom, int nRatio) const;
    // Exchange the two values (paper width and length for landscape).
    void SwapInt(int* pA, int* pB) const;
    void SwapDouble(double* pA, double* pB) const;

    // ---- Paper, page geometry, layout range, registrations (src/paper) ----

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
    int BuildSimpleMergeData(int nFrame);
    // nTarget 1 the merge cells, 2 the placement pieces; both are emptied first. A width or
    // line count below 1 counts as 1. SplitTextByLines returns pieces * 1000 when there are too
    // many, else the number of the first line longer than 150 bytes, else 0.
    int SplitTextByWidth(int nTarget, CString strText, int nWidth);
    int SplitTextByLines(int nTarget, int nLines, CString strText);

    // Choosing, loading and releasing the merge file (the input pane's commands call these).
    // bReload (or Ctrl held) reloads the set file, otherwise the open dialog chooses one.
    void ChooseMergeFile(BYTE bReload);
    void LoadMergeFile(CString strLabel);
    void ReleaseMergeFile(BYTE bAsk);
    // The data-source label: strGiven with bGiven, else the pasted-data notes or the file name
    // ("" for this window's temporary file); bShow also puts it into the pane's label.
    void GetMergeSourceText(CString* pOut, BYTE bShow, int nUnused, BYTE bGiven,
                            CString strGiven);

    // ---- Document file, folders, work images, copy file, file commands, history ----

private:
    CDravinelViewState m_ownView;
    IDocumentHost m_ownHost;
    CDravinelViewState* m_pView = &m_ownView;
    IDocumentHost* m_pHost = &m_ownHost;
};
