// The page view's plain state that the model reads and changes: screen resolution, folders,
// merge-printing state, display options. The page view window owns one of these (it derives
// from this class), so the model and its tests work without any window.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <QByteArray>

#include <vector>

class CDravinelDoc;

class CDravinelViewState {
public:
    CDravinelViewState() = default;
    virtual ~CDravinelViewState() = default;

    // The document this view shows; set by CDravinelDoc::SetView.
    CDravinelDoc* GetDocument() const { return m_pDocument; }
    CDravinelDoc* m_pDocument = nullptr;

    // ---- Display and units ----
    int m_iScreenDpi = 96;            // horizontal screen resolution; layout units are 10 per pixel
    // MmToDots (declared with the paper's unit conversions below) is defined in
    // DravinelViewStateUnits.cpp: 0.1 mm with kind 1 gives layout units of this screen.

    // ---- Folders and work files ----
    CString m_strDocFolder;           // folder of the open document, ends with "/"
    CString m_strWorkPrefix;          // work folder + this process's id
    CString m_strDocName;             // document name without folder and ".zlw", "" untitled
    CString m_strDocExt = ".zlw";     // the document's extension as its file spells it (".ZLW")
    // A document read from UTF-8 with characters code page 932 cannot hold (shown as "?"): the
    // lines and characters ("3 行目：<U+9DD7>"); while set, the document is not saved.
    CString m_strUnencodable;
    CString m_strNewImagePath;        // path the next image frame gets (set by the import)
    CString m_strSettingsFolder;      // settings folder chosen by the path command ("lfs")
    int m_nPasteMode = 0;             // 13 while a command paste runs
    int m_iPreviewIndex = 0;          // single-frame preview, 0 none
    int m_iOptions2 = 11111050;       // "op_2": d1-3 file history length, d4 recent-file list too
    // needed from paper/print (carried by the document file)
    int m_iGuideCode2 = 0;            // second guide code
    int m_iGroupCounts = 0;           // sizes of frame groups 3-8 (card sides 2-4)
    CString m_strCutFreeJob;          // borderless job text, emptied after a save that did not happen

    // Work folder: sets m_strWorkPrefix for this process, marks the work folder as used by it and
    // removes work files of processes that ended (at start).
    void InitWorkFolder();
    // Work images (WorkImages.cpp). Import: nMode 0 absolute path, 1 copied into the work
    // folder, 2 nothing to copy; strSkipPrefix is the copying window's id. FALSE on success.
    BOOL ImportImageFile(CString strSource, CString strSkipPrefix, int nMode);
    BOOL ChooseImageFile(BOOL bNameMode);
    // The natural size into CDravinelDoc::m_iNewFrame1-3 (bCheckOnly: only tests it); TRUE when
    // the image cannot be read.
    BOOL ReadImageSize(CString strPath, int nTag, BOOL bCheckOnly);
    // 0 when every work image of the document exists, 1 after a message per missing one.
    int CheckWorkImages();
    // Deletes the listed work images of this window and forgets them; 0, 1 folder unusable.
    int DeleteUnusedWorkImages(CStringArray* pNames);
    // Close or new document: resets the copy file, deletes this window's work images and its
    // temporary merge file. FALSE when done; TRUE when the copy file could not be reset (the
    // files are deleted all the same) or the work folder is unusable.
    BOOL CleanupWorkFiles();
    // TRUE once a reset of the copy file failed and was told, until the copy file is written
    // again: the same failure, met again by the next clean-up, is not told twice.
    BOOL m_bCopyResetFailed = FALSE;
    void OnPathDocumentFolder();
    void OnPathSettingsFolder();

    // Document file (DravinelViewStateDocFile.cpp): TRUE when written completely; open results
    // 0, 1 missing file or bad image section, 2 cannot be opened, 21 empty, else the reader's.
    // *pbCancelled (when given) tells a save dialog the user cancelled from a failure.
    BOOL SaveDocument(BOOL bSaveAs, BOOL* pbCancelled = nullptr);
    int OpenDocument(const char* pszPath);
    // The same open from the bytes of a document file, as if read from pszPath (the name and
    // folder the document takes): OpenDocument reads the file and comes here.
    int OpenDocumentData(const char* pszPath, const QByteArray& data);
    // The bytes of a document file that is to replace the open one, read and judged before
    // anything of the open document goes: FALSE, with the open's message, for a file that
    // cannot be read or does not have the shape of a document this program reads.
    BOOL ReadReplacingDocument(const CString& strPath, QByteArray* pData);
    // "2.44" for 24400 (the form the too-new message names).
    static CString FormatVersion(int nVersion);

    // File commands (FileCommands.cpp).
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnAppExit();
    void AskSaveAsPath(CString* pOut);
    // TRUE when the caller must stop (cancelled, or a save failed).
    BOOL QuerySaveChanges(BOOL bAlways);
    // The merge half of that question: unsaved pasted merge data are saved or given up; TRUE = stop.
    BOOL QueryMergeDataSave();
    void ResetEditState();
    // File history (FileHistory.cpp).
    // bSaved: the path is that of a document just saved, which a failed history write names.
    void AddToFileHistory(const char* pszPath, BOOL bSaved = FALSE);
    void OnFileHistoryList();

    // Frame copy file (CopyFile.cpp). WriteCopyFile: FALSE when written. PasteFrames: 0, 1 no
    // copy file, 2 unreadable copy file; x, y in client pixels.
    BOOL WriteCopyFile(int nFrame, BOOL bKeepSelection);
    int PasteFrames(int x, int y);
    // The paste of PasteFrames from the bytes of a copy file (after the clipboard came up empty):
    // PasteFrames reads the copy file and comes here.
    int PasteCopyData(int x, int y, const QByteArray& data);
    void OnEditCopy();
    void OnEditCut();
    void OnEditDelete();
    void OnEditPaste();
    void OnInsertImage();
    void OnInsertImageAbsolute();
    // Dropped files (their paths); TRUE when the drop was handled here.
    BOOL OnDropFiles(const CStringArray& files);

    // ---- Paper and printing ----
    // Card grid of a card sheet (src/paper): counts, and lengths in document units (1/600 inch)
    // in portrait terms; a count of 0 reads as 1. m_iSheetOptions (digit 2: 0, 1, 3 a card's
    // own layer, 2 or 4 the sheet's back layer) and m_iTempRange are declared with their users.
    int m_nCardCols = 1;
    int m_nCardRows = 1;
    int m_iCardWidth = 0;
    int m_iCardLength = 0;
    int m_iCardLeft = 0;
    int m_iCardTop = 0;
    int m_iCardRight = 0;
    int m_iCardBottom = 0;
    int m_iSplitLines = 0;            // split lines: d1 shown, d2-4 columns, d5-7 rows, d8 in the layout range
    int m_iOptions1 = 11111111;       // behaviour options "op_1": d1 read the printer's paper, d2 frames may leave the range
    CString m_strPrinterChoice;       // kind character ("0", "1", "7", "8", "9") + printer name [+ recall code]
    int m_iMaxWidth = 0;              // drop size box, view units: the width (横)
    int m_iMaxHeight = 0;             // ... and the height (縦)

    // Unit conversions, rounded half away from zero with the sign kept. MmToDots: 0.1 mm to view
    // units (nKind 1) or to tenths of a document unit (nKind 2). ConvertDocUnits: document units
    // to view units, or back with bToDoc.
    int MmToDots(int nKind, int nValue) const;
    int ConvertDocUnits(BOOL bToDoc, int nValue) const;

    // ---- Mail merge ----
    // Merge state of the window (src/merge). A record is m_nMergeItems consecutive cells of
    // CDravinelDoc::m_saMergeCells; records count from 1.
    BYTE m_bMergeLoaded = 0;          // merge data are loaded and merge frames show records
    BYTE m_bFirstRecordNames = 0;     // record 1 holds the item names
    int m_nMergeRecord = 1;           // current record; 0 = frames show their own text
    int m_nMergeItems = 0;            // cells per record; 0 = no record structure
    int m_nMergeLastRecord = 0;       // last record of a print run, 0 between runs
    CString m_strRecordSelection = "0"; // [0] "1" = print selected only; [i] "1" = record i selected
    int m_nSelectedRecords = 0;       // records marked in m_strRecordSelection, kept up to date
    std::vector<int> m_anSelectedRecords; // the marked records in order; empty until asked for
    int m_nMergeSource = 0;           // 0 data file or none, 1 newly pasted table, 2 pasted over the file
    BYTE m_bPrintPending = 0;         // the print run prints the frames' own text
    int m_iSheetOptions = 0;          // sheet options of card printing; digit 4 = stack alignment
    int m_iCardOrder = 0;             // card positions passed so far in the print run
    int m_nRunFirstRecord = 0;        // first record of the print run, 0 outside a run

    // Records: ceil(cells / items), 0 without items.
    int GetMergeRecordCount() const;
    // Record selection (record 0 is the selected-only switch; a negative record or one past the
    // string is never selected and never changes).
    BOOL IsRecordSelected(int nRecord) const;
    void SelectRecord(BOOL bOn, int nRecord);
    int CountSelectedRecords() const;
    // The selection string replaced as a whole (its count taken once), and 全選択/全解除.
    void SetRecordSelection(const CString& strSelection);
    void SelectAllRecords(BOOL bOn);
    // The r-th selected record (1-based r), 0 when there is none; the list of selected records is
    // built on first use after the selection changes, so a print run walks the string once.
    int GetSelectedRecord(int r);
    // Fits the selection string to the current record count: marks of records that remain are
    // kept, new records start unmarked.
    void FitRecordSelection();
    // Moves m_nMergeRecord one record towards m_nMergeLastRecord (the next selected one while
    // only selected records print); 1 when there is no further record to print, else 0.
    int StepMergeRecord();
    // Stacked cutting: the records of the run (the range from its first record, or the selected
    // records in it while only selected ones print, never the item-name row), and the record
    // that card position nPos of the run takes (0: a blank card, also past the run's sheets).
    int StackedRunRecords();
    int StackedCardRecord(int nPos, int nCols, int nRows);
    // What a merge frame shows for the current record (or, while printing a stacked card sheet,
    // for the card's record): nKind 1 text, 2 image path. strOwn for a negative index, "" past
    // the data; an image cell that is not an existing regular image file gives "".
    CString* GetMergeText(CString* pOut, int nKind, BYTE bPrinting, CString strOwn, int nItem,
                          int nCols, int nRows);
    // The complete rules for a frame on the page: what text frame nFrame shows (own text, its
    // cell, line range of the simple merge record, or the item-error mark), and the image file a
    // merge image frame shows ("" = no image). nCols, nRows: the card grid while printing, else 1.
    CString GetMergeFrameText(int nFrame, BYTE bPrinting, int nCols, int nRows);
    CString GetMergeFrameImage(int nFrame, BYTE bPrinting, int nCols, int nRows);
    // The image file the cell of merge image frame nFrame names for the record shown, whether
    // it is there or not ("" when the cell names no image file): what a print is told of.
    CString GetMergeFrameImageName(int nFrame);
    // Enabling of the merge menu commands (TRUE = disabled), codes 1, 3, 4, 5, 21-24.
    BOOL CanMergeCommand(int nCode);
    // This window's temporary merge file: [work folder] + id + "差し込み" + [stamp] + [".zxt"].
    void MakeTempMergeFileName(CString* pOut, BYTE bFolder, BYTE bStamp, BYTE bExt) const;
    // Writes the merge data file (bTemp: to a new temporary file, else to a file the user
    // chooses); 0 written, 1 not written. The old file is replaced only by a complete new one.
    int SaveMergeFile(BYTE bTemp, BYTE bClearDirty);
    // 差込ファイルを名前を付けて保存: offers to save an untitled document first; 0 done, 1 stopped
    // because the document could not be saved.
    int SaveMergeFileAs();
    // The open dialog for a merge data file; returns the chosen file's title, "" on cancel.
    CString BrowseMergeFile(CString* pOut, CString strFolder);
    // Makes the selected text frame the simple merge frame, or an ordinary frame again.
    void CheckSimpleMergeFrame();

    // ---- Drawing and print state ----
    // Card positions of the print run (1-based; the print dialog sets them; 0 = to the last
    // card of the sheet) and the joined-sheet tile counter: the tile that the next printed page
    // shows is m_nTileCounter mod tiles; after the page it counts that tile 1-based.
    int m_nStartPosition = 1;
    int m_nEndPosition = 0;
    int m_nTileCounter = 0;

    // ---- Editing state ----

    // ---- Frame creation, duplication and click placement ----
    int m_iStateCode = 0;             // pick filter; for a new simple merge frame its merge code
    int m_iSplitCode = 0;             // click placement: d1 anchor, d2 ask at the end, d3-5 next piece,
                                      // d6 size and line-up rule, d7 re-set the automatic break
    int m_iModeFrame = -1;            // template frame of the click placement, -1 none

    // ---- Rotation and placement ----
    int m_iRotateOptions = 0;         // d1 rotation pivot: 0 the centre of the drawn frame, 1 its top-left (an arrow's tip)
    int m_iCornerAngle = 0;           // angle at which the frame's corners were last taken
    POINT m_ptScrollOrg{};            // scroll origin, view pixels
    int m_iPendingOp = 0;             // pick waiting for frames: d1-4 reference frame, d5-9 operation

    // ---- Selection, handles and the change commit ----
    int m_iMouseState = 0;            // packed: d1-4 frame + 1 with rotation handle, d5 shown, d6-9 handle frame + 1
    int m_iHandle = -1;               // handle being dragged: 1-8 handles, 0 body, -1 none
    int m_iHitFrame = -1;             // frame under the pointer at the last press, -1 none
    RECT m_rcSelection{};             // rubber-band rectangle of a multi-selection, empty if none
    CStringArray m_saSelection;       // multi-selection: frame indexes as text, ascending
    RECT m_rcFirstRepeat{};           // stored rectangle before the first step of a continuous change
    POINT m_aCorners[4]{};            // arrow box corners before the first step of a continuous change
    int m_iTempRange = 0;             // temporary layout range: d1-4 frame + 1 that defines it
    int m_nBackFrames = 0;            // background frames of side 1
    // Settings that document-level undo records restore (their features live in the page view).
    int m_iCropMarkCode = 0;          // d1-2 poster crop marks, d3 card-sheet guides, d4 diagnostic
    COLORREF m_crCropMark = 33023;    // crop-mark colour
    int m_iLayoutFlags = 0;           // layout option digits; d1 = 1 the whole page is the range
    int m_iBlackboard = 0;            // blackboard mode

    // ---- Page view object: settings, zoom and scroll sizes (DravinelViewStateZoom.cpp) ----
    int m_iMessageFlags = 0;          // "yajirusi": one digit per optional notice, 1 = show
    int m_iShownVersion = 0;          // "stet": state of the one-time manual notice
    int m_nDrawCount = 0;             // counted by every drawing and by the mouse handlers
    // Mouse machine and marks (their handlers live in the page view).
    POINT m_ptDragStart{};
    POINT m_ptDragCur{};
    BYTE m_bDragging = 0;
    int m_iPrevFrame = -1;
    POINT m_aXorPoints[4]{};          // outline last drawn during a continuous change
    int m_iPickDrag = 0;              // 1 a pick-range drag runs, 2 the next release is ignored
    int m_iParkedFrame = -1;          // selected frame parked while the view scrolls
    // Print run state (the card positions and the tile counter are m_nStartPosition,
    // m_nEndPosition and m_nTileCounter, with the merge members above).
    int m_iTwoPassState = 0;
    int m_nSavedMergeRecord = 0;
    int m_iSavedCardOrder = 0;
    CStringArray m_saListItems;

    // The zoom list of the input pane: kZoomListCount entries, "用紙全面" ... "800%".
    static constexpr int kZoomListCount = 12;
    static CString GetZoomListText(int nIndex);
    // The display scale for a zoom index: indexes 0-2 take the fits, 3-11 their fixed scales,
    // others 1000. A scale that would be 0 or less is the smallest zoom of the list (4000, 25 %).
    static int ZoomScale(int nIndex, int nWidthFit, int nLengthFit);

    // Sets CDravinelDoc::m_iScale from the zoom index for a client rectangle, then the scroll
    // sizes (their result). A client area without width or height shows the page at 25 %.
    int CalcZoom(int nLeft, int nTop, int nRight, int nBottom);
    // Scroll sizes of the page in screen pixels at the document's scale; FALSE while the paper
    // or the screen resolution is still 0 (the sizes are then left as they are).
    BOOL GetScrollTotalSize(int* pWidth, int* pHeight) const;
    // Applies GetScrollTotalSize through SetScrollSizes; 0 without change.
    int UpdateScrollSizes();
    // The window sets its scroll bars here; the plain state only records the last sizes.
    virtual void SetScrollSizes(int nWidth, int nHeight);
    SIZE m_sizeScroll{};              // scroll sizes last set

    // A 96-dpi length at the screen resolution, rounded half away from zero.
    int ScaleToDpi(int nLength96) const;

    // Reads the paper and card defaults from the profile into the document and the view, then
    // the layout-range flag, the input pane's orientation buttons and the printer orientation.
    void LoadLayoutDefaults();
    // The profile part of the initial update at the given screen resolution: folders, limits,
    // option words, printer choice, work prefix, printer resolution, layout defaults, the layout
    // range, the drop size box and zoom index 0. The window then refits itself.
    void InitialUpdateState(int nScreenDpi);

private:
    // ---- Document file: the steps of an open (DravinelViewStateDocFile.cpp) ----
    // Forgets the old document's history and work files and takes the new name and folder.
    void BeginOpenDocument(const CString& strPath);
    // Writes the work images of the image part (from body on), then sets up the document read
    // or a new untitled one; gives the open result.
    int FinishOpenDocument(int nStatus, const QByteArray& data, qsizetype body, int nVersion);
};
