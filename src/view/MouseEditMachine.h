// Mouse editing of the page: the pointer test, the press / move / release state machine (select,
// move, copy, resize, rotate, rubber bands, multi-selection) and the exclusive-or marks drawn on
// the window picture. A plain object over the document and the view state; the page view feeds
// it its mouse events and lends it the picture, cursor, capture and pointer (IMouseSurface).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

class CDravinelDoc;
class CDravinelViewState;
class QImage;

constexpr int VK_LBUTTON = 0x01, VK_RBUTTON = 0x02;

// Cursors of the pointer test.
enum MouseCursorKind { kCursorDefault = 0, kCursorMove = 1, kCursorNo = 2, kCursorHandle = 3 };

// What the machine needs of the window. The defaults do nothing: a test installs what it checks.
class IMouseSurface {
public:
    virtual ~IMouseSurface() = default;
    // The window picture as it is on the screen; nullptr while a full redraw is due (marks are
    // then only remembered, and drawn again after the redraw).
    virtual QImage* CurrentPicture() { return nullptr; }
    virtual void UpdateRect(const RECT&) {}
    virtual void RepaintPage() {}
    virtual void SetCursorKind(int) {}
    virtual void CaptureMouse(BOOL) {}
    virtual BOOL HasCapture() { return TRUE; }
    // Moves the pointer to a client point; TRUE only when it really moved there.
    virtual BOOL WarpPointer(int, int) { return FALSE; }
    // Down state of VK_SHIFT, VK_CONTROL, VK_MENU (Alt), VK_TAB, VK_LBUTTON, VK_RBUTTON.
    virtual BOOL IsKeyDown(int) { return FALSE; }
    // Input pane.
    virtual void SetPaneButtonCaption(int, const CString&) {}
    virtual void LeavePick() {}          // ends a pick or creation mode, focus back to the pane
    virtual void EndCopyTarget() {}
    virtual void CloseFontList() {}
    virtual void ShowSheetPage(int) {}
    // The angle dial of the frame operation page, at a display angle (tenths of a degree).
    virtual void ShowDialAngle(int) {}
    // Copy as image of a client-pixel area of the page (the band of pick state 0).
    virtual void RenderToClipboard(const RECT&) {}
    // The pending arrangement on the selected frame (a click), or on the frames of a band.
    virtual void ApplyArrangement(const CString&) {}
    virtual void ApplyArrangementToTargets(const std::vector<int>&) {}
};

// The code of a block of split-line cells picked by a band (1/600 inch, like the page extent
// nWidth x nLength): first column + 100 x first row + 10000 x last column + 1000000 x last row,
// 99990000 for 0. nSplitLines is CDravinelView::m_iSplitLines; with its digit 8 the band and the
// extent are taken within the layout margins (left, top, right, bottom).
int SplitBlockCode(RECT band, int nWidth, int nLength, int nSplitLines, int nLeft, int nTop,
                   int nRight, int nBottom);

// One exclusive-or figure: closed outlines, circles and filled polygons in client pixels.
struct XorPrim {
    enum Kind { Closed, Ellipse, Filled, Open } kind = Closed;
    int width = 1;
    COLORREF cr = 0;
    std::vector<POINT> pts;   // Ellipse: two points, the bounding rectangle
};
using XorFigure = std::vector<XorPrim>;

class CMouseEditMachine {
public:
    CMouseEditMachine(CDravinelDoc* pDoc, CDravinelViewState* pView, IMouseSurface* pSurface);

    // ---- Events (client pixels) ----
    // The pointer test at m_ptDragCur: sets the hit frame, the handle and the cursor.
    BOOL OnSetCursor();
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    // Escape, focus loss, deactivation, a lost capture: a running drag or band ends with its
    // figure erased and the document unchanged. TRUE when one was running.
    BOOL CancelDrag();
    BOOL IsDragActive() const;
    // Before the view scrolls: the selection is parked (marks erased, deselected) and the
    // rotation handle hidden; the input pane's timer brings it back.
    void OnScrollBy();

    // ---- Selection ----
    void SelectFrameAtPoint(BOOL bStartDrag, BOOL bForce, int x, int y);
    // Handle grab at a client point on the frame whose handles answer: 1-8 a handle drag has
    // started, 9 the rotation handle is shown instead, -1 nothing.
    int GrabHandleAt(int x, int y);
    void OnEditMultiSelect();
    BOOL OnUpdateEditMultiSelect() const;   // TRUE: enabled
    // Ends a multi-selection: band erased, list and rectangle emptied, property page refreshed.
    void DropMultiSelection();
    // Moves every multi-selected frame by (dx, dy) layout units, one undo step.
    void OffsetSelection(int nUndoCode, int dx, int dy);

    // ---- Hit test ----
    BOOL FrameInRect(int nFrame, RECT rc) const;
    int FindTextFrameAt(int x, int y) const;
    RECT* GetFrameSelectionBounds(RECT* pOut, int nFrame) const;
    RECT* GetSelectionBounds(RECT* pOut) const;

    // ---- Marks ----
    void DrawXorQuad(BOOL bFirst, const POINT pts[4]);
    void DrawXorHandle(XorFigure* pFig, int x, int y) const;
    void DrawHandleMarks(XorFigure* pFig, const POINT quad[4]) const;
    void UpdateSelectionOutline(int nOldFrame, int nNewFrame, int l, int t, int r, int b);
    void DrawSelectionMarks();
    void DrawRubberBand();
    void ShowRotationHandle(BOOL bShow);
    void DrawRotationHandle(int nAngle, int nOldAngle, BOOL bOutline, int px, int py);
    void DrawRotatedOutline(int nAngle);
    void DrawResizeMarker(BOOL bShow, int nAngle, int x, int y);
    // After a full redraw of the picture: every mark that the state shows, drawn again.
    void RedrawMarksAfterPaint();
    // The marks on a picture that is kept: the remembered ones are erased, then drawn anew from
    // the state, as after a repaint.
    void RestoreMarks();

    // ---- Rotation ----
    POINT* CalcFrameHandles(POINT* pPivot, int nFrame, POINT* pCorners);
    int AngleFromPivot(int px, int py, int x, int y, int* pDist);

    // ---- Resizing ----
    void CalcResizeQuad(int x0, int y0, int x1, int y1, const POINT corners[4], POINT quad[4],
                        int nScale, int nScrollX, int nScrollY);
    int CalcResizedAngle() const;
    void EnforceMinResize(POINT quad[4], int nAngle) const;
    void NormalizeResizedQuad(POINT quad[4], int nAngle) const;

    // ---- State of the machine (the rest lives in the view state) ----
    BYTE m_bSkipNextDown = 0;
    BYTE m_bSkipNextMove = 0;
    BYTE m_bRightAtPress = 0;
    BYTE m_bLeftDuringMenu = 0;
    BYTE m_bHandleGrab = 0;
    BYTE m_bSymmetricResize = 0;
    BYTE m_bCornersRotated = 0;
    BYTE m_bMarkerShown = 0;
    POINT m_aLastQuad[4]{};
    POINT m_ptMarker{};
    int m_iMarkerAngle = 0;
    int m_iMarkerCode = 0;
    POINT m_ptWarp{};                 // where the last real pointer warp put the pointer
    int m_iCursor = kCursorDefault;   // the cursor the pointer test chose last

    // The figure of a slot as it is (or would be) on the picture; tests read these.
    enum Slot { kMarks, kBand, kKnob, kPointer, kRotOutline, kMarker, kDrag, kSlotCount };
    const XorFigure& Figure(int nSlot) const { return m_figures[nSlot]; }

private:
    // Erases what the slot shows and draws fig in its place (an empty figure only erases).
    void ShowFigure(int nSlot, const XorFigure& fig);
    void PaintFigure(const XorFigure& fig);
    XorFigure QuadFigure(BOOL bFirst, const POINT pts[4]) const;
    XorFigure SelectionMarksFigure(int nFrame, BOOL bHandles) const;
    BOOL OutlinesShown() const;

    // Conversions: layout units to client pixels and back, a client length to layout units.
    POINT DocToClient(POINT p) const;
    POINT ClientToDoc(POINT p) const;
    int ClientToDocLength(int d) const;
    RECT DocRectToClient(const RECT& rc) const;
    // Corners of frame nFrame as drawn, in client pixels; its angle and kind.
    void ClientCorners(int nFrame, POINT pts[4], int* pAngle, int* pKind, BOOL* pTurned) const;
    BOOL HandleTest(int x, int y);
    // Direction of the resize marker at a handle: the frame's angle (an arrow box at a quarter
    // turn one more), then diagonal for corners and across for the side middles.
    static int MarkerAngle(int nFrameAngle, int nKind, int nHandle);
    // The drawn outline of every frame in client pixels, taken once per repaint of the page:
    // the pointer runs over the page far more often than the page changes.
    struct HitEntry {
        RECT bounds{};
        POINT pts[7]{};
        int n = 0;
        int kind = 0;
        BOOL turned = FALSE;
    };
    BOOL HitOutline(int nFrame, int x, int y, HitEntry* pEntry) const;
    void EnsureHitCache();
    std::vector<HitEntry> m_hitCache;
    int m_hitKey[6]{};
    bool m_bHitCacheValid = false;
    BOOL InBorderBand(int x, int y, const POINT c[4], BOOL bTurned) const;

    // ---- Limits and the font list (MouseEditArrowLimit.cpp, MouseEditFontFace.cpp) ----
    // While frames may leave the range, a selected arrow box is dragged within the head
    // position limits of its arrow geometry (layout units); FALSE for any other selection.
    BOOL ArrowLimitRect(RECT* pOut) const;
    // With the font list open, a Ctrl press on a text frame takes the face the list shows
    // (TRUE with *pFace) and gives it to the frame selected by the press, one undo step.
    BOOL TakeShownFontFace(CString* pFace) const;
    void ApplyTakenFontFace(const CString& strFace);

    // Drag steps.
    RECT LimitRect(BOOL bBand) const;
    BOOL BandRuns() const;
    void MoveBand(int x, int y);
    void MoveBody(int x, int y);
    void MoveHandle(int x, int y);
    XorFigure BodyFigure(POINT d) const;
    XorFigure HandleFigure(POINT p);
    void PutPointer(int x, int y);
    void ReleaseCapture();
    void FinishMove();
    void FinishResize();
    void FinishRotation(int x, int y);
    void FinishPickRange();
    void FinishCreationBand();
    // Parts of the release of a creation band (MouseEditCreate.cpp).
    void FinishSplitBlock(RECT band);
    void FinishNewFrame(RECT band, int nPick, int nMode);
    BOOL TakePlacementPiece(int nMode, CString* pText, BOOL* pLast);
    int ValidFormatSource() const;
    void EndPlacementAfterFrame(BOOL bLast, BOOL bCreated);
    void SelectByRange(RECT band);
    // The frames a band takes: those of the side being edited whose drawn outline overlaps it,
    // of the kinds the pick filter (CDravinelViewState::m_iStateCode) lets through; nSkip left out.
    std::vector<int> FramesInBand(RECT band, int nSkip) const;
    // The pending arrangement of a pick: a click on the frame the press selected, or a band.
    void ApplyPick(RECT band, BOOL bClick);
    int MouseFrame(int nFirst, int nLast) const;   // digits of m_iMouseState, - 1
    int CurFrame() const;                          // the selected frame, -1 when none or invalid

    CDravinelDoc* m_pDoc;
    CDravinelViewState* m_pView;
    IMouseSurface* m_pSurface;
    XorFigure m_figures[kSlotCount];
    POINT m_aDragCorners[4]{};        // client corners of the dragged frame at the press
    int m_iDragAngle = 0;
    POINT m_ptPivot{};                // pivot of the rotation drag, client pixels
    int m_iDragKind = 0;
    BOOL m_bDragTurned = FALSE;
    int m_iPressScrollX = 0, m_iPressScrollY = 0;
    int m_iRotationShownAngle = 0;
    bool m_bRebuilding = false;       // figures are being rebuilt after a full redraw    // pointer angle of the rotation feedback on the picture
};
