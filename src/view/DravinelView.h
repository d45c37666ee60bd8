// CDravinelView: the page view, the left pane of the main window. It draws the page and turns
// mouse and keyboard input into frame edits. Its plain state is the CDravinelViewState it derives
// from, which the document reads; the window picture is a QImage it owns.
#pragma once

#include "document/DravinelViewState.h"
#include "platform/gui/Commands.h"
#include "view/PageFailureMessage.h"
#include "view/PagePictureKey.h"
#include "links/DialogContext.h"
#include "links/PropertyPageLink.h"
#include "view/NoPropertyPages.h"
#include "view/SeamShift.h"
#include "platform/gui/GdiObjects.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDravinelDoc;
class QMenu;
class IAngleDial;
class QUrl;
class CDC;           // drawing and printing
class CImage;
class CPrintInfo;
class QPrinter;
class QPrintPreviewDialog;
class QWindow;
class CTextLine;
class CMouseEditMachine;
class ViewMouseSurface;
class ViewPrintLink;
class ViewPageLink;
class IInputPaneLink;
class IPrintView;
class IPageViewLink;
struct TextFrameLayout;
class TextLayoutCache;
class PrintImageStore;
struct KeypadContext;

// TRUE for the image file names the program takes (.jpg .jpeg .png .bmp .gif .emf .tif .tiff,
// any case).
BOOL IsImageFileName(const CString& strPath);

// The left edge (from the work area's left) of a fitted main window: nMode 1 left, 2 centre,
// 3 right, 0 the next place after x0 (bFitted: the window has the fitted size already).
int FitWindowLeft(int nMode, int x0, bool bFitted, int nFree);

// Greys (or enables again) every top-level item of the main window's menu bar, then redraws it.
void GrayMenuBar(BOOL bGray);

class CDravinelView : public QAbstractScrollArea, public CDravinelViewState, public CCmdTarget {
    Q_OBJECT
public:
    explicit CDravinelView(CDravinelDoc* pDoc, QWidget* parent = nullptr);
    ~CDravinelView() override;

    // ---- Construction and initial update ----
    // Reads folders, limits, option words and the layout defaults; runs once the window exists.
    void OnInitialUpdate();

    // ---- Zoom and scrolling ----
    // Zoom from the client area (again while scroll bars appear or vanish), scroll sizes, repaint.
    void RefitView();
    void SetScrollSizes(int nWidth, int nHeight) override;
    // The client rectangle of the page area.
    RECT GetClientRect() const;

    // ---- Window picture ----
    // Draws the page into the window picture (OnDraw on a context over it).
    void UpdatePicture();
    // Keeps the main window's caption in step with the document name (on every paint).
    void KeepTitleCurrent();
    // TRUE when the caption is exactly strName (or "無題" for "") + " - ルポカ".
    static BOOL IsTitleCurrent(const QString& caption, const CString& strName);
    // The picture has the window's device pixels (devicePixelRatio set), its drawing window pixels.
    const QImage& Picture() const { return m_imgPage; }
    // Asks for a repaint after a change: the picture is drawn again when what it was drawn from
    // differs (its key); otherwise the marks on it are brought to the selection as it is now.
    void InvalidatePicture();
    // The key of the picture the window would show now, and whether the picture has it.
    PagePictureKey CurrentPictureKey() const;
    bool PictureCurrent() const;
    // The picture's size in device pixels for a window of that size at that ratio.
    static QSize PictureSizeAt(QSize window, qreal ratio);
    // TRUE when the picture has the window's size and ratio.
    bool PictureFits() const;

    // ---- Keys and commands ----
    // The page view's key handler: every key press of the main window comes here before any
    // shortcut or focus move; TRUE when the key was used (DravinelViewKeys.cpp).
    BOOL HandleKeyDown(int vk, bool shift, bool ctrl);
    // The command guard: TRUE when a command of class nClass (0 silent test, 11 ordinary, 401
    // print, 402 merge data file, 403 preview) may not run now; classes of 10 and more show the
    // refusal's message (DravinelViewGuard.cpp).
    BOOL IsCommandBlocked(int nClass);
    // A new, empty document (the save question first with bPromptSave); 0 done, 1 stopped.
    int ResetToNewDocument(BOOL bPromptSave);
    // Puts the document's orientation on the application's printer when they differ.
    void ApplyPrinterOrientation();

    LOGFONT m_lfText;                 // font record of the text frames

    // ---- Drawing and printing ----
    // One routine draws the page for the window picture, a QImage, a printer and a PDF
    // (DravinelViewDraw*.cpp, DravinelViewOverlay.cpp, DravinelViewPrint.cpp, src/print).
    // The page at the document's zoom, or one printed page on a printer context (which
    // advances the print run's counters). Nothing is drawn without a document.
    void OnDraw(CDC* pDC);
    // nMode 0 the paper (and the grey outside it on the screen), 1 the layout-range outline.
    void DrawPageBackground(CDC* pDC, int nFactor, int nMode, BOOL bPrinting);
    // Renders the page into a picture with the scroll position (pixels) at its top-left, then
    // shows a notice that came due during the paint (never from inside it).
    void RenderWindowPicture(QImage* pImage, int nScrollX, int nScrollY);
    void ShowPendingNotice();
    BYTE m_bNoticePending = 0;

    // text frames: the buffer frame in the device rectangle rc at the origin (nX0, nY0)
    void DrawTextFrame(CDC* pDC, int nFrame, int nFactor, RECT rc, int nX0, int nY0, int nCols, int nRows);
    int MeasureWidestChar(CDC* pDC, CString strText);
    void MeasureLineWidths(CDC* pDC, CPtrArray* pLines);
    int CalcFreeLength(CPtrArray* pLines, int* pGap, int* pPairGap, int nAvailable, int nExtraGaps);
    void SpreadFreeLength(CPtrArray* pLines, int nFree, int nExtraGaps);
    int MeasureCharAdvance(CDC* pDC, int nExtra, CString strChar);
    int MeasureLineAdvance(CDC* pDC, int nChars, CString strLine);
    int MeasureCharWidth(CDC* pDC, CString strChar);
    int TakeHundredths(int nWhich, int nGapShare, int nPairShare, int* pGapRest, int* pPairRest);
    int m_iTextArrange = 0;   // character arrangement of the frame being drawn

    // ---- Text frame layouts kept between repaints (DravinelViewDrawText.cpp, DravinelViewTextLayout.cpp) ----
    // The text a frame shows (its own, or the merge data's) before line breaking, and its colour.
    CString TextFrameSource(int nFrame, BOOL bPrinting, int nCols, int nRows);
    COLORREF TextFrameColor(int nFrame, int nFactor);
    // The buffer frame laid out: its drawing steps with the characters shaped; lines and
    // characters wholly outside *pClip (when given) are left out.
    std::shared_ptr<TextFrameLayout> LayOutTextFrame(CDC* pDC, int nFrame, int nFactor, RECT rc, int nX0, int nY0,
                                                     CString strText, COLORREF crText, const RECT* pClip,
                                                     bool bSeamScan);

private:
    // The steps of LayOutTextFrame that use the view (DravinelViewTextLayout.cpp for the frame,
    // DravinelViewTextLine.cpp for each line), and the state the steps pass on (TextFrameState.h).
    struct TextFrameState;
    struct TextLineState;
    void LoadTextFrameFont(const TextFrameState& tf);
    void FitTextFrameFont(TextFrameState& tf);
    void SelectTextFrameFont(TextFrameState& tf);
    void MeasureTextFrameLines(TextFrameState& tf);
    void ReadTextFrameDecorations(TextFrameState& tf);
    void LayOutTextLine(TextFrameState& tf, int nLine);
    void SpreadTextLine(TextFrameState& tf, TextLineState& tl);
    void PlaceTextLineBox(TextFrameState& tf, TextLineState& tl);
    void FindTextLineRun(TextFrameState& tf, TextLineState& tl);
    void ScanTextLineSeams(TextFrameState& tf, const TextLineState& tl);
    void AddTextLineDecorations(TextFrameState& tf, const TextLineState& tl);
    void PlaceTextLineChars(TextFrameState& tf, TextLineState& tl);
    void AddTextLineStrikeout(TextFrameState& tf, const TextLineState& tl);

public:
    void ReplayTextLayout(CDC* pDC, const TextFrameLayout& layout);
    // A kept layout with very many glyphs drawn on the screen picture: the pixels it made last time
    // put back when it meets the same pixels under the same mapping and clip, else drawn and kept;
    // false when the context gives no pixels.
    bool DrawTextFramePicture(CDC* pDC, int nFrame, const TextFrameLayout& layout);
    // The device pixels a layout's drawing can touch on the context's picture.
    QRect LayoutPixels(CDC* pDC, const TextFrameLayout& layout);
    // Everything a layout depends on, as its key.
    std::string TextLayoutKeyOf(CDC* pDC, int nFrame, int nFactor, RECT rc, int nX0, int nY0, const CString& strText,
                                COLORREF crText, bool bClipKnown);
    TextLayoutCache& TextLayouts();
    std::unique_ptr<TextLayoutCache> m_pTextLayouts;

    // images and arrow boxes; the image stage gives the border corners it drew over
    void DrawImageFrame(CDC* pDC, int nFrame, int nFactor, int nOffX, int nOffY, int nRatio,
                        int nCols, int nRows, POINT ptsBorder[4]);
    // The image file the buffer frame shows (its own, or the merge data's; *pMerge tells which).
    CString ImageFramePath(int nFrame, BOOL bPrinting, int nCols, int nRows, bool* pMerge = nullptr);
    // On the screen, in place of an image that cannot be shown: the buffer frame's outline
    // crossed by its diagonals.
    void DrawImagePlaceholder(CDC* pDC, int nFactor);
    static constexpr COLORREF kImagePlaceholderColor = RGB(255, 0, 0);
    // After a document opened: the page drawn as the window shows it, then one message naming
    // the images of its frames that cannot be shown (a file that cannot be decoded, beyond the
    // image memory limit, or too large to decode at all), none when all can.
    void ReportUnreadableImages();
    // The message naming the images drawings met that could not be shown and were not told
    // yet; nothing when there are none. A screen drawing that meets one asks for it at once,
    // once the paint is over.
    void TellUnshownImages();
    // The reason given for an image whose decoded bitmap alone exceeds the one-image limit: its
    // size against that limit.
    static CString TooLargeImageReason(const CString& strPath);
    void DrawImageBorder(CDC* pDC, POINT pts[4], int nFactor, int nOffX, int nOffY);
    void DrawArrowBox(CDC* pDC, int nFactor, int nOffX, int nOffY);

    // frame fill and line, text decorations
    void DrawFrameFillAndLine(CDC* pDC, int nFrame, int nFactor, int nOffX, int nOffY);
    RECT* GetLineBox(RECT* pOut, int nDirection, int x, int y, int dx, int dy, int nThickness, int nLength);
    int CalcLineExtent(CTextLine* pLine, int nGap, int nPairGap, int nExtra);
    void DrawTextBackBand(CDC* pDC, int nDirection, RECT rcLine, RECT rcFrame, int nMargin);
    void DrawLineDecoration(CDC* pDC, int nType, int nDirection, RECT rcLine, RECT rcFrame, int nDistance);
    void GetRunPolygon(POINT pts[4], int nType, int nDirection, RECT rcLine, int nStart, int nEnd, int nDistance);
    void DrawDecorationPolygon(CDC* pDC, int nType, int nDirection, POINT pts[4], RECT rcLine);
    // Subtracts (dx, dy) turned by the buffer frame's angle (kind 1 text, 2 image) from the points.
    void OffsetQuadRotated(int nKind, POINT quad[4], int dx, int dy);
    int m_nDrawFactor = 1000;   // device factor of the drawing in progress

    // screen overlays, frame corners, merge-setup marker
    void DrawScreenOverlay(CDC* pDC, int nLayer);
    void GetFrameCorners(POINT pts[4], int nFrame, int nFactor);
    void DrawMergeSetupMarker(CDC* pDC, int nFrame, int nFactor);
    // The input pane's operation mode (0 without an input pane).
    virtual int InputPaneMode() const;

    // print hooks, printer metrics and the print loop
    BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The step after the page count: a direct job takes the current printer and every page.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    void GetPrinterMetrics(UINT nKind, int* pX, int* pY, CString* pDevice);
    void ReadPrinterResolution();
    int ScalePenWidth(CDC* pDC, int nWidth, int nBaseDpi);
    // Prepare, one OnDraw per page, end; into a PDF file when pdfPath is given. FALSE when the
    // job could not run (no printer, a queue that refused it, or the output failed), after its
    // message.
    BOOL PrintDocument(const QString& pdfPath = QString());
    // Before a job starts: the images the run draws that cannot be drawn on paper, named in one
    // question; FALSE when the user stops the print (nothing is asked when every image can).
    BOOL ConfirmPrintImages();
    // The message of a job the print system refused: the printer and the print system's reason.
    void ShowPrintRefusal(const CString& strPrinter, const CString& strReason);
    // The same run drawn on a printer the caller owns (the print preview's).
    BOOL PrintOnPrinter(QPrinter* printer);
    // The images of the print run in progress, decoded at their printed size: the run owns
    // them and hands them to the drawing for its pages; nullptr between runs.
    PrintImageStore* m_pPrintImages = nullptr;
    int m_iTileStep = 1;      // +1, or -1 while a tile range prints in reverse order

    // the print command: the print dialog, then the print loop on OK (DravinelViewPrintCommand.cpp)
    void OnFilePrint();
    // The print dialog's answer; tests and callers that show it themselves may run the loop here.
    BOOL RunPrintDialog();
    // ファイル/印刷プレビュー: the print loop drawn into a preview window on the document's printer.
    void OnFilePrintPreview();
    // Shows the preview window, whose paint requests run the print loop; the default runs it
    // modally. Tests put their own here to look at the pages and close it.
    std::function<void(QPrintPreviewDialog*)> m_fnShowPrintPreview;

    // printer selection and the printer's paper (DravinelViewPrinter.cpp, src/print/PrinterSelection)
    // Makes the named printer the application's printer; the same printer again only with bForce.
    void SelectPrinterByName(CString strPrinter, bool bForce);
    // Selects the printer a pending choice string names and puts the document's paper on the
    // printer; returns the choice string.
    CString ApplyDocumentPrinter();
    // Shows and returns a printer's unprintable margins for a paper (sizes in 1/600 inch); the
    // printer, its paper and the choice string are put back afterwards.
    CString ShowUnprintableMargins(CString strPrinter, CString strChoice, int nWidth, int nLength, int nPaperCode);
    // The joined-sheet overlap total from the overlap code and the printer's unprintable lengths.
    void UpdateOverlapTotal();
    // The document's paper on the printer (choice string "0..."), as the print dialog applies it.
    int ApplyPaperToPrinter(int nCode, int nWidth, int nLength, CString strName, bool bCheckOption);

    // paper setup (DravinelViewPaper.cpp): ファイル/用紙設定 and the pop-up menu's 用紙設定
    void OnFilePageSetup();
    // 分割線表示 and ドロップ時のサイズ指定: the size and layout dialog's split-line and drop-size pages.
    void OnViewSplitLines();
    void OnImageDropSize();
    // The blackboard size page: TRUE after OK with the width and height in cm.
    BOOL AskBlackboardSize(int* pWidth, int* pHeight);
    // The underline position page for the selected text frame (the text decoration page's button).
    void OnUnderlinePosition();
    // Set by the main frame: its printer setup command, and the input pane's keypad chaining word.
    std::function<void()> m_fnPrinterSetup;
    int* m_piKeypadStep = nullptr;
    // The input pane's link, set by the main frame; dialogs opened from the page view get it
    // in their context.
    IInputPaneLink* m_pPaneLink = nullptr;
    // What a dialog opened from the page view is handed (view/ViewLinks implements the links).
    DialogContext MakeDialogContext();
    IPrintView* PrintView();
    // What the property sheet and its pages are handed (PageContext::pLink).
    IPageViewLink* PageLink();

    // crop marks of card sheets and joined sheets (DravinelViewCropMarks.cpp, src/print/CropMarks)
    int DrawCardCropMarks(CDC* pDC, int nType, int nCropCode, int nOrderCode, int nScale, int nX0,
                          int nY0, double dGapDown, double dGapAcross);
    void DrawPosterCropMarks(CDC* pDC, int nScale);
    void DrawCornerCropMark(CDC* pDC, int nCorner, int x, int y, int nScale);
    // 0.1 mm to device units at the device factor nScale, halves away from zero.
    int LengthToDevice(int nTenthMm, int nScale) const;
    // The borderless measurement sheet of a registration, on a printer page only (src/print/MeasureSheet).
    virtual void DrawMeasureSheet(CDC* pDC, int nFactor, CString strJob, int nOffX, int nOffY);

    // ---- Command guard, keys and page refresh ----
    // 編集/コピー and 編集/削除: disabled without a selection or while the guard refuses.
    void OnUpdateEditCopyDelete(CCmdUI* pCmdUI);
    // After a change: the focus goes to the active page's focus control, then to the input
    // pane's focus sink, which ends the pending move; nothing while the left button is down.
    void RestorePanelFocus();
    // The hidden diagnostic commands of F4, by the modifier keys held.
    void RunDiagnosticCommand(CString strCommand);
    // Brings the active property page and the input pane's displays in line with the
    // selection and the edit buffer (DravinelViewRefresh.cpp).
    void RefreshPropertyPage();
    // A frame is selected: CDravinelDoc::m_iCurFrame names a frame of the list.
    BOOL HasSelectedFrame() const;
    // The left button is held (as the application or the page's last mouse event knows it).
    BOOL IsLeftButtonDown() const;
    // The pointer in client pixels.
    POINT CursorClientPos() const;
    // The frames Tab walks through: first .. end - 1 (the side being edited of a card sheet).
    void GetTabRange(int* pFirst, int* pEnd) const;
    // A key the handler left: the page's own handling (scrolling) only with a selected frame.
    void OnKeyDown(QKeyEvent* event);

    // ---- Property pages ----
    // The property sheet registers itself here (nullptr: the inert stand-in again). The view
    // reaches the pages only through this link.
    void SetPropertyPages(IPropertyPages* pPages);
    IPropertyPages* PropertyPages() const { return m_pPages; }
    // ---- Angle display (DravinelViewAngle.cpp) ----
    // Repaints the page and gives the angle dial the selected frame's display angle; the model
    // calls it after a change that repaints the whole page, after undo and redo.
    void UpdateAngleDisplay();
    // The selected frame's angle as the dial shows it, tenths of a degree: a text frame
    // -(font field 2), an image -(angle mod 3600), an arrow box (3600 - angle) mod 3600, none 0.
    int SelectedDisplayAngle() const;
    void SetAngleDial(IAngleDial* pDial) { m_pAngleDial = pDial; }
    IAngleDial* m_pAngleDial = nullptr;

    // ---- Mouse editing: hit test, marks, drags (DravinelViewMouse.cpp, MouseEdit*.cpp) ----
    // The press / move / release machine; these forward the page's events and calls to it.
    CMouseEditMachine& Mouse() const { return *m_pMouse; }
    BOOL OnSetCursor();
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    void SelectFrameAtPoint(BOOL bStartDrag, BOOL bForce, int x, int y);
    int GrabHandleAt(int x, int y);
    void UpdateSelectionOutline(int nOldFrame, int nNewFrame, int l, int t, int r, int b);
    void DrawSelectionMarks();
    void DrawRubberBand();
    void ShowRotationHandle(BOOL bShow);
    // Pivot of the selected frame in client pixels.
    POINT CalcFrameHandles();
    void OnEditMultiSelect();
    void OffsetSelection(int nUndoCode, int dx, int dy);
    // Before the view scrolls: the selection is parked until the scrolling ends.
    void OnScrollBy();
    // Escape, focus loss, deactivation: a running drag ends without changing the document.
    BOOL CancelMouseDrag();


    // ---- Right button, context menu 136 and the double click (DravinelViewContextMenu.cpp) ----
    void OnRButtonDown(int x, int y);
    void OnRButtonUp(int x, int y);
    // The menu at a screen point; returns the command chosen (0 none) after running it.
    UINT OnContextMenu(int x, int y);
    void OnLButtonDblClk(int x, int y);
    // 印刷対象から外す: the selected frame is left out of printing, or printed again.
    void ToggleExcludeFromPrint();
    // Runs a command of menu 136 as the menu does.
    void RunContextCommand(UINT nId);
    // The input pane's buttons the menu and the double click press (1011 create, 1002 edit
    // text, 1008 delete or close, 1016-1019 stacking, 1035 paper setup, 1 the font list); set
    // by the pane.
    std::function<void(int)> m_onPaneButton;
    // Chooses an item of the open context menu (tests and scripted sessions).
    QMenu* m_pOpenMenu = nullptr;
    // ---- Copy as image, clipboard images, image sizes (DravinelViewClipboard.cpp) ----
    // 編集/画像にしてコピー: with Ctrl the layout range (with Shift the whole page) at once,
    // otherwise an area pick on the page.
    void OnEditCopyAsImage();
    void CopyAsImage();
    // Draws the client area (x1, y1)-(x2, y2) of the page afresh into an image (guides hidden,
    // no marks, parts scrolled off included), puts it on the clipboard and keeps it as a
    // timestamped JPEG in the settings folder. FALSE (and a beep) for an empty area.
    BOOL RenderToClipboard(int x1, int y1, int x2, int y2);
    CString m_strLastImageCopy;       // the JPEG of the last copy
    // The clipboard's bitmap as a "TempClip" BMP work file, inserted as an image frame.
    void PasteClipboardBitmap();
    BOOL ClipboardHasBitmap() const;
    // An image file as a new image frame fitted into the drop size box (Alt: the layout range)
    // at the pointer, the context-menu point or the command-paste point; FALSE when handled.
    int InsertImageFrame(const CString& strPath);
    // The image's natural size at its own resolution, in view units: nWhat 1 the width, 2 the
    // height (frame nFrame loaded first); 0 sets the frame to that size, one undo step.
    int SizeImageToActual(int nWhat, int nFrame);
    // The drop size box in view units: the width and the height the size dialog writes.
    int DropBoxWidth() const { return m_iMaxWidth; }
    int DropBoxHeight() const { return m_iMaxHeight; }
    void SetDropBox(int nWidth, int nHeight)
    {
        m_iMaxWidth = nWidth;
        m_iMaxHeight = nHeight;
    }
    void RegisterImageCommands();
    POINT m_ptMenu{};                 // screen point of the open context menu
    BYTE m_bMenuOpen = 0;

    // ---- Layout range, background, blackboard (DravinelViewRange.cpp) ----
    void RegisterRangeCommands();
    // "解除" while a temporary range is active, else "設定" (see the Shift and Ctrl cases);
    // TRUE when the command has something to act on.
    BOOL GetTempRangeCaption(CString& strCaption);
    void OnTempLayoutFrame();
    void OnTempRangeFromFrame();
    void OnTempRangeSplitBlock();
    void OnTempRangeClear();
    // The band of a split-line block is picked on the page; its release sets the range.
    void BeginSplitBlockPick();
    void OnUpdateTempLayoutFrame(CCmdUI* pCmdUI);
    void OnUpdateTempRangeFromFrame(CCmdUI* pCmdUI);
    void OnUpdateTempRangeClear(CCmdUI* pCmdUI);
    void OnUpdateTempRangeSplitBlock(CCmdUI* pCmdUI);
    // 背景に設定: the selected frame into or out of the background, one undo step.
    void OnFrameSetBackground();
    void OnUpdateFrameSetBackground(CCmdUI* pCmdUI);
    void SetBlackboardMode(int nMode);
    void OnBlackboardNormal();
    void OnBlackboardOn();
    void OnBlackboardTempOff();
    void OnUpdateBlackboardNormal(CCmdUI* pCmdUI);
    void OnUpdateBlackboardOn(CCmdUI* pCmdUI);
    void OnUpdateBlackboardTempOff(CCmdUI* pCmdUI);
    void UpdateBlackboardItem(CCmdUI* pCmdUI, int nMode);
    // 黒板作成: a dark green background board across the page, the page turned to landscape,
    // its margins 0 and its zoom to the page width, one undo step. The board's width and height
    // come from the size dialog's blackboard mode (AskBlackboardSize), reached through
    // m_fnAskBoardSize (FALSE: cancelled); tests put their own answer there.
    void OnBlackboardCreate();
    void CreateBlackboard();
    std::function<BOOL(int* pWidth, int* pHeight)> m_fnAskBoardSize;

    // ---- Paper-seam text (DravinelViewSeams.cpp) ----
    void RegisterSeamCommands();
    void OnSeamByCharacter();
    void OnSeamByLine();
    void OnUpdateSeamText(CCmdUI* pCmdUI);
    // Shifts the selected text frame so that the first seam of the joined sheets cuts none of
    // its characters (nMode 1) or lines (nMode 2); one undo step, refused off the page.
    void AdjustSeamText(int nMode);
    // The text renderer's report of one item of frame nFrame while a seam scan runs: its start
    // and end along the scan axis, in drawn units from the page origin at nFactor.
    void ComputeSeamShift(int nFrame, int nStart, int nEnd, int nFactor);
    bool SeamScanRuns(int nFrame) const { return m_nSeamMode != 0 && nFrame == m_nSeamFrame; }
    int SeamScanMode() const { return m_nSeamMode; }
    seam::PrinterEdges m_seamEdges;   // the printer's unprintable lengths (UpdateOverlapTotal)
    int m_nSeamMode = 0;              // scan running: 1 by character, 2 by line; 0 idle
    int m_nSeamFrame = -1;            // the frame scanned
    seam::Scan m_seamScan;

    // ---- Poster print setup (DravinelViewPoster.cpp) ----
    void RegisterPosterCommands();
    // ポスター印刷設定: the joined-sheet page of the size dialog on the document's paper; OK puts
    // the document on joined sheets (scale 100 %, the whole poster the layout range unless it
    // was a poster or had no margins), one undo step, printer, pane and overlap total updated.
    void OnPosterPrintSettings();
    // The poster, registration, paper setup and paste items: grey while commands are refused.
    void OnUpdateNotBusy(CCmdUI* pCmdUI);

    // ---- Window fitting, manuals and help, undo and redo (DravinelViewWindowFit.cpp) ----
    void RegisterWindowFitCommands();
    // The main window fitted to the screen's work area so that the whole page shows: nMode 0
    // cycles left, centre, right (F11); 1 left, 2 centre, 3 right, 4 the full height only;
    // 10 registers the window's place as 1 or 2, 11 and 12 recall it. Shift: a fixed place.
    void OptimizeWindow(UINT nMode);
    void OnWindowFitLeft();
    void OnWindowFitCenter();
    void OnWindowFitRight();
    void OnWindowFitHeight();
    void OnWindowFitStore();
    void OnWindowFitRecall1();
    void OnWindowFitRecall2();
    // The local manual nCode 1-6 from the program's own folder; a failure shows its message,
    // naming the file and why it could not be shown.
    void OpenManual(int nCode);
    // The web address of the setting pszKey, or the shipped page standing for it when the
    // setting is empty; a failure shows pszFailure with the page tried and why.
    void OpenOnlinePage(const char* pszKey, const char* pszFailure);
    // A file of the program's own folder, whether it is there or not.
    QString ShippedPagePath(const char* pszFile);
    // A page of the shipped manual (file of the program's own folder, optional #fragment); an
    // empty address when the file is not there.
    QUrl ShippedPageUrl(const char* pszFile, const char* pszFragment = nullptr);
    // Opens the shipped page; onFailure gets the file tried and the reason (at once, or from
    // the event loop for an opener that fails after it started).
    void OpenShippedPage(const char* pszFile, const char* pszFragment,
                         const std::function<void(const QString&, PageFailure)>& onFailure);
    // The setting's web address, or the shipped page when the setting is empty; onFailure gets
    // the address or file tried.
    void OpenAddressOrPage(const char* pszKey, const char* pszFile, const char* pszFragment,
                           const std::function<void(const QString&, PageFailure)>& onFailure);
    void OnManualShow();
    void OnManualMenuIndex();
    void OnManualNewFeatures();
    void OnManualCutFreeSteps();
    void OnManualReadValues();
    void OnManualPosterSetup();
    void OnManualOnline();
    void OnManualVideo();
    void OnManualByPurpose();
    void OnHelpLocal();
    void OnHelpOnline();
    void OnHelpUpgradeInfo();
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // Opens a page or file with the desktop's opener; onFailure gets why it could not. Tests
    // put their own opener in m_fnOpenUrl (false: the opener failed).
    void OpenPage(const QUrl& url, const std::function<void(PageFailure)>& onFailure);
    std::function<bool(const QUrl&)> m_fnOpenUrl;

    // ---- Borderless registration (DravinelViewCutFree.cpp) ----
    // The ポスター印刷 → カット不要印刷登録 commands and their update handler.
    void RegisterCutFreeCommands();
    void OnCutFreeRegisterNew();
    void OnCutFreeRegisterQuick();
    void OnCutFreeFixPosition();
    void OnCutFreeFixSize();
    void OnCutFreeRenameQuality();
    void OnCutFreeRenameOverflow();
    void OnCutFreeRenamePaper();
    void OnUpdateCutFree(CCmdUI* pCmdUI);
    // nMode 1 a full registration with the measurement sheet, 2 a provisional one.
    void RegisterCutFreeSetting(int nMode);
    // nCode 34 position, 35 size correction, 36 quality, 37 overflow, 38 paper name.
    void EditCutFreeSetting(int nCode);
    // The values of the document's record through the size dialog (31 all four, 34 position,
    // 35 size) and into the file: 0 done, 1 cancelled, 2 the file was not written.
    int EnterCutFreeValues(int nCode);
    // One name of the document's record (36, 37, 38) through the settings dialog and into the
    // file; 0 done, 1 cancelled, 2 the file was not written.
    int RenameCutFreeSetting(int nCode);
    // The current printer's own settings; FALSE only when the user cancelled them.
    BOOL ShowPrinterProperties();
    KeypadContext CutFreeKeypadContext();
    // The settings dialog in a registration mode with the names part in and out; IDOK or IDCANCEL.
    int RunCutFreeSettei(int nMode, CString* pNames, CString* pShortPaper);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // ---- Property page commands (DravinelViewPages.cpp) ----
    // 用紙全体を使用: the whole page becomes (or stops being) the layout range, one undo step.
    void SetWholePaperLayout(int nUnused, BOOL bWhole);
    // 指定倍率に拡大・縮小: the magnification dialog; on OK the frames picked next are scaled.
    void OnScaleByRatio();
    void RegisterPageCommands();

    // ---- The input pane's settings commands from the page (DravinelViewPaneCommands.cpp) ----
    // 表示/メッセージ表示設定 and 設定/オプション run the input pane's own commands, which the pane
    // hands over through m_onPaneCommand (a command id).
    void RegisterPaneCommands();
    void OnViewMessageSettings();
    void OnSettingsOptions();
    std::function<void(UINT)> m_onPaneCommand;

    // ---- 枠の配置: placement in the layout range (DravinelViewPlacement.cpp) ----
    void RegisterPlacementCommands();
    // The selected frame or the whole multi-selection placed by axis (0 both centred, 1
    // horizontal, 2 vertical, 3 width, 4 height) and type (1-3: edge/centre/edge, or 1/1, 1/2,
    // 1/3 of the range); Shift places from the start edge or the frame's own corner.
    void PlaceFrame(int nAxis, UINT nType);
    // The direct placement of an unturned text or image frame (nType an axis, 5 both sizes);
    // FALSE for an arrow box or a turned frame (nothing done), TRUE when handled.
    BOOL PlaceUnrotatedFrame(int nType, int nArg);
    BOOL IsPlacementBlocked(int nAxis);
    // After a width (nAxis 3) or height (4) change of a frame turned by 270° (width) or 90°
    // (height): the frame put at the range's top (left) edge, joined into the size change's undo
    // step (nStepsBefore: the undo list's size before it).
    void PlaceTurnedAfterResize(int nAxis, UINT nType, int nStepsBefore);
    void OnMoveToLeft();
    void OnMoveToHCenter();
    void OnMoveToRight();
    void OnMoveToTop();
    void OnMoveToVCenter();
    void OnMoveToBottom();
    void OnMoveToCenter();
    void OnSizeWidthMax();
    void OnSizeWidthHalf();
    void OnSizeWidthThird();
    void OnSizeHeightMax();
    void OnSizeHeightHalf();
    void OnSizeHeightThird();
    void OnUpdateMoveFrame(CCmdUI* pCmdUI);
    void OnUpdateSizeFrame(CCmdUI* pCmdUI);
    // 幅・長さ 最大 (Alt: as 画像をはみ出して最大化): a text frame over the whole range; an image
    // keeps its shape, fills the room's width or height (bOverflow: the other one, so that it
    // covers the room) and is centred the other way unless bShift; one undo step.
    void MaximizeFrame(BOOL bShift, BOOL bOverflow);
    void OnSizeBothMax();
    void OnSizeImageOverflow();
    void OnUpdateSizeBothMax(CCmdUI* pCmdUI);
    void OnUpdateSizeImageOverflow(CCmdUI* pCmdUI);

public:
    // ---- Arrangement engine: picked frames changed against a reference frame
    //      (DravinelViewArrange.cpp, DravinelViewArrangeApply.cpp, DravinelViewArrangeScale.cpp) ----
    void RegisterArrangeCommands();
    // Starts a pick for operation nCode: m_iPendingOp gets the selected frame (9999 none) in
    // digits 1-4 and the code in digits 5-9, the input pane shows pick mode 5. Shift asks an
    // amount (code + 5000). While a pick waits only the pick filter changes.
    void BeginArrangement(int nCode);
    // Applies the pending operation to the frame in the edit buffer; strTag "" for a user's pick
    // (its own undo step), "zz" when the caller has recorded the step already. Returns 0.
    int ApplyArrangement(CString strTag);
    // The target's new left or top (or, for an arrow box, its step) against the reference
    // rectangle R, from the pending code's chaining digit (arrange::AlignedCoord).
    int CalcAlignedCoord(int nPass, int nKind, int* pAxis, RECT R, RECT T, int nWidth, int nHeight);
    // Moves the buffer frame so that its drawn left (kinds 1-3) or top (4-6) lies at nCoord.
    CString MoveFrameToCoord(int nKind, int nCoord, CString strTag);
    // Sizes frame nTarget (in the buffer) to the width and/or height of frame nRef.
    void SizeFrameToReference(int nRef, int nTarget);
    // The drawn box of a frame as the engine measures it: the outline's bounds for an arrow box.
    RECT ArrangeBox(int nFrame, int* pWidth, int* pHeight) const;
    // A band pick: every target in turn, sorted for the line-up codes, even spacing first
    // computing its gap (exact, in layout units).
    void ApplyArrangementToTargets(const std::vector<int>& targets);
    void OnAlignLeft();
    void OnAlignHCenter();
    void OnAlignRight();
    void OnAlignTop();
    void OnAlignVCenter();
    void OnAlignBottom();
    void OnAlignWidth();
    void OnAlignHeight();
    void OnAlignSize();
    void OnAlignCenterPoint();
    void OnAlignImageRatio();
    void OnArrangeRightTop();
    void OnArrangeRightMiddle();
    void OnArrangeRightBottom();
    void OnArrangeBelowLeft();
    void OnArrangeBelowCenter();
    void OnArrangeBelowRight();
    void OnArrangeEvenRight();
    void OnArrangeEvenDown();
    void OnShiftByX();
    void OnShiftByY();
    void OnResizeWidthBy();
    void OnResizeHeightBy();
    void OnResizeBothBy();
    void OnEditFormatCopy();
    void OnUpdateAlignCommand(CCmdUI* pCmdUI);
    void OnUpdateAlignImageRatio(CCmdUI* pCmdUI);
    void OnUpdateChangeByAmount(CCmdUI* pCmdUI);
    // The amount of the pending pick in layout units: the exact gap of an even spacing, else the
    // 0.1 mm amount of m_iSplitCode converted.
    int PickAmountDots() const;
    int m_iExactGap = 0;              // even spacing: the gap in layout units ...
    BYTE m_bExactGap = 0;             // ... while this is set
private:
    // Steps of ApplyArrangement on the buffer frame (DravinelViewArrangeApply.cpp).
    void StepArrowBox(int dx, int dy, const CString& strTag);
    void ChangeSizeByAmount(int nSide, int nRef);
    void MirrorFrame(int nPrimary, int nSecondary, int nRef, const CString& strTag);
    void MatchImageScale(int nRef);
    // Scale by the ratio of m_strCutFreeJob, every record joined to the one before
    // (DravinelViewArrangeScale.cpp).
    void ScaleFrameByRatio();
public:

    // ---- Symmetric copy and move, arranged copies (DravinelViewSymmetry*.cpp) ----
    void RegisterSymmetryCommands();
    void OnCopyArrangeRight();
    void OnCopyArrangeDown();
    void OnCopyArrangeRightMulti();
    void OnCopyArrangeDownMulti();
    void OnSymCopyLeftRight();
    void OnSymCopyTopBottom();
    void OnSymCopyCenter();
    void OnSymCopyLeftRightAngle();
    void OnSymCopyTopBottomAngle();
    void OnSymCopyCenterAngle();
    void OnSymMoveLeftRight();
    void OnSymMoveTopBottom();
    void OnSymMoveCenter();
    void OnSymMoveLeftRightAngle();
    void OnSymMoveTopBottomAngle();
    void OnSymMoveCenterAngle();
    void OnRotateAllFrames();
    void OnRotateAllFramesAngle();
    void OnRotateAllFramesBackAngle();
    void OnRotateSelection180();
    void OnUpdateCopyArrange(CCmdUI* pCmdUI);
    void OnUpdateSymLeftRight(CCmdUI* pCmdUI);
    void OnUpdateSymTopBottom(CCmdUI* pCmdUI);
    void OnUpdateSymCenter(CCmdUI* pCmdUI);
    void OnUpdateRotateAllFrames(CCmdUI* pCmdUI);
    void OnUpdateRotateSelection180(CCmdUI* pCmdUI);
    // nCount copies of the selected frame (below 1: the frame itself moves) run through the
    // engine with code nCode; nAngle 1800 mirrors the angle too, 5400 only of background
    // frames; nUndoMark is the undo count before the command. Returns 0.
    int CopyFrameArranged(int nCode, int nCount, int nAngle, int nUndoMark);
    // The copy count asked first with bAskCount; Shift asks a gap as well.
    void CopyFrameRepeated(int nCode, BOOL bAskCount);
    // nMode 1 copy, 0 move, -1 in place about the selection's own bounding rectangle.
    void ApplySymmetry(int nAxis, int nMode, int nAngle);
    // Every frame of the side being edited mirrored about the page's centre. Returns 0.
    int RotateAllFrames(int nAngle);
    // The multi-selection rebuilt from frames nStart .. nStart + nCount - 1 (-1: as it was).
    int SelectFrameRange(int nStart, int nCount);
    // The range a mirror takes, layout units: the layout range unless a selection's own
    // rectangle stands in for it (the in-place half turn).
    RECT MirrorRange();
    RECT m_rcMirrorRange{};           // empty: the layout range
private:
    // The buffer frame's angle mirrored for axis nAxis, its outline kept in its mirrored place.
    void MirrorFrameAngle(int nAxis);
public:

private:
    BOOL IsMultiSelection() const;
    // Text frame with a font angle, image with an angle, arrow off the quarter turns.
    BOOL IsSelectedFrameRotated() const;
    // The multi-selection moved as a whole against the layout range, one undo step.
    void PlaceSelection(int nAxis, UINT nType);

public:

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void keyPressEvent(QKeyEvent* event) override;

public:
    // ---- Merge data files and pasted tables (DravinelViewMergeCommands.cpp) ----
    void OpenTablePasteDialog();
    void OnMergeClearPasted();
    // 差込ファイル指定 (or its reload): asks first about unsaved pasted data.
    void OnMergeChooseFile(BYTE bReload);
    // 差込ファイル指定 of the menu and of the merge screen: the settings dialog's merge-file mode,
    // or straight to the open dialog with Ctrl or Shift held. Returns TRUE when OK was pressed.
    BOOL OnMergeFileSettings();
    // 差込印刷/印刷: the print command.
    void OnMergePrint();
    void OnUpdateMergeShowSource(CCmdUI* pCmdUI);
    // 選択データ印刷: prints only the selected records (nothing when none is selected).
    void OnMergePrintSelected();
    // 編集時は枠の元データを表示: merge frames show their own text or the current record.
    void OnMergeShowSource();

private:
    void RegisterMergeCommands();
    void RegisterCommands();

    // keys: the frame keys, the hidden setting commands, the selection and handle grab by key
    void RegisterGuardCommands();
    BOOL HandleFrameKey(int vk, bool shift, bool ctrl, int nFirst, int nEnd);
    void RunHiddenSetting(int vk);
    void SelectFrameByKey(int nFrame);
    void GrabHandleByKey(POINT pt);

    CDravinelDoc* m_pDoc;
    QImage m_imgPage;                 // the window picture; painting only copies it
    QPointer<QWindow> m_pWatchedWindow;   // the window whose screen changes redraw the picture
    std::optional<PagePictureKey> m_pictureKey;   // what m_imgPage was drawn from, none before

    // property pages
    CNoPropertyPages m_noPages;
    IPropertyPages* m_pPages = &m_noPages;

    // Mouse editing.
    friend class ViewMouseSurface;
    void InitMouse();
    void TakeEventState(const QMouseEvent* event);
    void RestoreParkedSelection();
    std::unique_ptr<ViewMouseSurface> m_pMouseSurface;
    std::unique_ptr<ViewPrintLink> m_pPrintLink;
    std::unique_ptr<ViewPageLink> m_pPageLink;
    std::unique_ptr<CMouseEditMachine> m_pMouse;
    Qt::KeyboardModifiers m_eventModifiers;   // of the mouse event being handled
    Qt::MouseButtons m_eventButtons;
    bool m_bMouseGrabbed = false;     // grabMouse for a grab made without a button down
    bool m_bDragFilter = false;       // the Escape filter is installed for a drag
    bool m_bPainting = false;         // marks drawn inside a paint need no update request
};
