// The page view's plain state that the model reads and changes: screen resolution, folders,
// merge-printing state, display options. The page view window owns one of these (it derives
// from this class), so the model and its tests work without any window.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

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
    // nValue mm (callers pass 0.1 mm) as dots at 600 per inch (nKind 2) or at the screen
    // resolution (other kinds), rounded half away from zero: 0.1 mm with kind 1 gives layout units.
    int MmToDots(int nKind, int nValue) const;

    // ---- Folders and work files ----
    CString m_strDocFolder;           // folder of the open document, ends with "/"
    CString m_strWorkPrefix;          // work folder + this process's id

    // ---- Paper and printing ----

    // ---- Mail merge ----
    // Merge state of the window (src/merge). A record is m_nMergeItems consecutive cells of
    // CDravinelDoc::m_saMergeCells; records count from 1.
    BYTE m_bMergeLoaded = 0;          // merge data are loaded and merge frames show records
    BYTE m_bFirstRecordNames = 0;     // record 1 holds the item names
    int m_nMergeRecord = 1;           // current record; 0 = frames show their own text
    int m_nMergeItems = 0;            // cells per record; 0 = no record structure
    int m_nMergeLastRecord = 0;       // last record of a print run, 0 between runs
    CString m_strRecordSelection = "0"; // [0] "1" = print selected only; [i] "1" = record i selected
    int m_nMergeSource = 0;           // 0 data file or none, 1 newly pasted table, 2 pasted over the file
    BYTE m_bNoMergePrint = 0;         // the print run prints the frames' own text
    int m_iSheetOptions = 0;          // sheet options of card printing; digit 4 = stack alignment
    int m_iCardOrder = 0;             // card positions passed so far in the print run

    // Records: ceil(cells / items), 0 without items.
    int GetMergeRecordCount() const;
    // Record selection (record 0 is the selected-only switch; a negative record or one past the
    // string is never selected and never changes).
    BOOL IsRecordSelected(int nRecord) const;
    void SelectRecord(BOOL bOn, int nRecord);
    int CountSelectedRecords() const;
    // Fits the selection string to the current record count: marks of records that remain are
    // kept, new records start unmarked.
    void FitRecordSelection();
    // Moves m_nMergeRecord one record towards m_nMergeLastRecord (the next selected one while
    // only selected records print); 1 when there is no further record to print, else 0.
    int StepMergeRecord();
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
    // Enabling of the merge menu commands (TRUE = disabled), codes 1, 3, 4, 5, 21-24.
    BOOL CanMergeCommand(int nCode);
    // This window's temporary merge file: [work folder] + id + "差し込み" + [stamp] + [".zxt"].
    void MakeTempMergeFileName(CString* pOut, BYTE bFolder, BYTE bStamp, BYTE bExt) const;
    // Writes the merge data file (bTemp: to a new temporary file, else to a file the user
    // chooses); 0 written, 1 not written. The old file is replaced only by a complete new one.
    int SaveMergeFile(BYTE bTemp, BYTE bClearDirty);
    // The open dialog for a merge data file; returns the chosen file's title, "" on cancel.
    CString BrowseMergeFile(CString* pOut, CString strFolder);
    // Makes the selected text frame the simple merge frame, or an ordinary frame again.
    void CheckSimpleMergeFrame();

    // ---- Editing state ----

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
};
