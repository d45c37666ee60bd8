// Copy, cut, paste and drop. Frames travel between windows through the frame copy file
// "TempCopy.zlt" in the work folder, in the frame-line format of the document file; a paste
// shifts them to the paste point and takes their work images over from the copying window.
#include "document/DocumentFileFormat.h"
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/NumericHelpers.h"
#include "document/ShiftJisText.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"


#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSingleFrame = 10000000;   // reference point of a copy of one frame

CString CopyFilePath()
{
    return GetFolderPath(3) + "TempCopy.zlt";
}

BOOL IsDigits(const CString& s)
{
    // An empty prefix is refused too: without it the image path built in PlacePastedFrame would
    // name no copying window.
    if (s.IsEmpty())
        return FALSE;
    for (int i = 0; i < s.GetLength(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return FALSE;
    return TRUE;
}

// Image files the program takes, by their extension.
BOOL HasImageExtension(const CString& path)
{
    // Without a dot ReverseFind gives -1 and Mid(0) returns the whole name, so a file called just
    // "png" matches the list below; the second ReverseFind test turns it down.
    CString ext = path.Mid(path.ReverseFind('.') + 1);
    ext.MakeLower();
    for (const char* e : {"jpg", "jpeg", "bmp", "png", "gif", "emf", "tif", "tiff"})
        if (ext == e)
            return path.ReverseFind('.') >= 0 ? TRUE : FALSE;
    return FALSE;
}

CHBase* FrameAt(CDravinelDoc& doc, int i)
{
    return static_cast<CHBase*>(doc.m_paFrames[i]);
}

} // namespace

// Finishes the frame that the caller has just appended, which must be the last in m_paFrames:
// shifts it, takes over its temporary image, records the undo step and hands it to
// MoveNewFrameToSide. A result of 1 means the image failed and the frame is still in the list for
// the caller to delete. On 0 the caller must still compare the frame count, because the side may
// have refused the frame.
int CDravinelDoc::PlacePastedFrame(CString strSourcePrefix, int dx, int dy)
{
    m_iCurFrame = m_paFrames.GetSize() - 1;
    CHBase* frame = FrameAt(*this, m_iCurFrame);
    const auto move = [dx, dy](RECT& rc) {
        rc.left += dx;
        rc.right += dx;
        rc.top += dy;
        rc.bottom += dy;
    };
    if (auto* t = dynamic_cast<CHText*>(frame)) {
        move(t->m_rcFrame);
    } else if (auto* a = dynamic_cast<CHArrowBox*>(frame)) {
        // An arrow box keeps its anchor apart from its rectangle, so both need the same shift to
        // stay together.
        a->m_ptAnchor.x += dx;
        a->m_ptAnchor.y += dy;
        move(a->m_rcFrame);
    } else if (auto* img = dynamic_cast<CHImage*>(frame)) {
        move(img->m_rcFrame);
        // Only a temporary image lives in the copying window's work files; an image kept by
        // its own path needs no file work.
        if (GetDigits(1, 1, img->m_iImageCode) == 1) {
            CDravinelViewState& v = *m_pView;
            const CString source = GetFolderPath(3) + strSourcePrefix + img->m_strImagePath;
            // A frame whose picture could not be taken over would show nothing, or another
            // picture of the same name: it is neither recorded nor placed.
            if (v.ImportImageFile(source, strSourcePrefix, 1))
                return 1;
            // The import may store the picture under a new name, and the frame has to follow it.
            if (v.m_strNewImagePath != img->m_strImagePath)
                img->m_strImagePath = v.m_strNewImagePath;
        }
    }
    LoadFrameToBuffer(m_iCurFrame);
    CString group;
    group.Format("%d", 2 * GetDigits(2, 2, m_pView->m_iSheetOptions));
    // The step is pushed only after the image import has succeeded, so a frame that fails there
    // leaves nothing to undo.
    PushFrameListUndo(2, group, -1);
    MoveNewFrameToSide();
    return 0;
}

// Writes one frame when nFrame is 0 or more, otherwise the whole selection. Returns TRUE when
// there was nothing to copy or the file could not be written, FALSE on success. bKeepSelection
// leaves the selection in place for a caller that still needs it.
BOOL CDravinelViewState::WriteCopyFile(int nFrame, BOOL bKeepSelection)
{
    CDravinelDoc& doc = *m_pDocument;
    IDocumentHost& host = *doc.GetHost();
    if (GetDigits(5, 5, m_iMouseState) == 1)
        host.ShowRotationHandle(FALSE);
    if (nFrame < 0 && m_saSelection.IsEmpty())
        return TRUE;

    const CString id = FileNamePart(m_strWorkPrefix);
    CString text;
    CIntArray frames;
    if (nFrame >= 0) {
        // The head line is prefix, mark, x and y joined by "@"; PasteCopyData reads fields 0, 2
        // and 3 back. Three lines per frame follow, so two frames make seven lines.
        text.Format("%s@lupoka@%d@%d\n", id.GetString(), kSingleFrame, kSingleFrame);
        frames.Add(nFrame);
    } else {
        text.Format("%s@lupoka@%d@%d\n", id.GetString(), int(m_rcSelection.left), int(m_rcSelection.top));
        for (const CString& s : m_saSelection)
            frames.Add(crt::atoi(s));
    }
    for (int i : frames) {
        CString l1, l2, l3;
        doc.FormatFrameLines(i, &l1, &l2, &l3);
        text += l1 + l2 + l3;
    }
    text.Replace("\n", "\r\n");

    AtomicFileWriter file(ToQString(CopyFilePath()), AtomicFileWriter::Links::Replace);
    if (!file.Open() || !file.Write(text) || !file.Commit()) {
        if (file.GetFailure() == AtomicFileWriter::Failure::DiskFull)
            AfxMessageBox(AtomicFileWriter::DiskFullMessage(J("枠のコピーファイル「TempCopy.zlt」")));
        else
            AfxMessageBox(AtomicFileWriter::WriteFailedMessage(J("枠のコピーファイル「") + CopyFilePath() + J("」"),
                                                               file.FailureReason()));
        return TRUE;
    }
    m_bCopyResetFailed = FALSE;
    // The selection is dropped only once the file is committed; after a failed write it is still
    // there for another try. The rubber band is drawn before m_rcSelection is reset, while the
    // rectangle is still known.
    if (nFrame < 0 && !bKeepSelection) {
        host.DrawRubberBand();
        m_saSelection.RemoveAll();
        m_rcSelection = RECT{};
        host.RefreshPropertyPage();
    }
    // PasteFrames looks at the clipboard before the copy file, so an old bitmap, file or text left
    // there would win over the frames just copied.
    host.EmptyClipboard();
    return FALSE;
}

void CDravinelViewState::OnEditCopy()
{
    // A selection takes precedence over the current frame; with neither, the copy file stays as it
    // was.
    if (!m_saSelection.IsEmpty())
        WriteCopyFile(-1, FALSE);
    else if (m_pDocument->m_iCurFrame >= 0)
        WriteCopyFile(m_pDocument->m_iCurFrame, FALSE);
}

void CDravinelViewState::OnEditDelete()
{
    CDravinelDoc& doc = *m_pDocument;
    if (doc.GetHost()->IsCommandBlocked(11))
        return;
    if (doc.m_iCurFrame < 0 && m_saSelection.IsEmpty())
        return;
    // Both WriteCopyFile and DeleteFrames take -1 to mean the selection.
    const int target = m_saSelection.IsEmpty() ? doc.m_iCurFrame : -1;
    // The copy has to come first, while the frames are still in the list to be formatted, and it
    // keeps the selection because DeleteFrames(-1) works from it.
    WriteCopyFile(target, TRUE);
    doc.DeleteFrames(target);
    doc.GetHost()->RefreshPropertyPage();
}

void CDravinelViewState::OnEditCut()
{
    OnEditDelete();
}

void CDravinelViewState::OnEditPaste()
{
    CDravinelDoc& doc = *m_pDocument;
    IDocumentHost& host = *doc.GetHost();
    // Mode 13 tells PasteFrames that the paste came from this command; an image file then starts
    // the pane's image insertion instead of being inserted at once.
    m_nPasteMode = 13;
    const int z = doc.m_iScale > 0 ? doc.m_iScale : 1;
    // Dividing by the scale cancels the conversion in PasteCopyData: 500 at scale 100 and 250 at
    // scale 200 both end up 500 units from the scroll origin. The guard on z above avoids a
    // division by zero.
    int x = 50000 / z;
    int y = 50000 / z;
    if (host.IsCtrlKeyDown()) {
        const POINT pt = host.GetCursorClientPos();
        int w = 0, l = 0;
        doc.GetPageExtent(&w, &l);
        // The page extent is converted to client coordinates to compare it with the cursor: at
        // scale 200 a width of 2100 gives 2100 * 1000 / 2000 = 1050. Each axis falls back to the
        // default on its own when the cursor is off the page.
        const int maxX = MulDivRound(w, 1000, z * 10);
        const int maxY = MulDivRound(l, 1000, z * 10);
        x = pt.x < 0 || pt.x > maxX ? 50000 / z : int(pt.x);
        y = pt.y < 0 || pt.y > maxY ? 50000 / z : int(pt.y);
    }
    PasteFrames(x, y);
    // PasteFrames has early returns that do not reset the mode, so it is cleared here as well.
    m_nPasteMode = 0;
}

void CDravinelViewState::OnInsertImage()
{
    // The window host passes on only whether the mode is nonzero, so this 1 and the 2 used by
    // PasteFrames reach the pane alike, while the 0 below does not.
    m_pDocument->GetHost()->BeginImageInsert(1);
}

void CDravinelViewState::OnInsertImageAbsolute()
{
    m_pDocument->GetHost()->BeginImageInsert(0);
}

// Takes the paste point in client coordinates. Returns 0 when the paste is done, blocked or
// refused with a message, 1 when there is no copy file, and 2 when its data cannot be read or is
// malformed.
int CDravinelViewState::PasteFrames(int x, int y)
{
    CDravinelDoc& doc = *m_pDocument;
    IDocumentHost& host = *doc.GetHost();
    if (host.IsCommandBlocked(11))
        return 0;
    const auto finish = [&]() {
        m_nPasteMode = 0;
        doc.FillFrameListBox();
        return 0;
    };
    // The rectangle is tested as well as the list, since a selection rectangle can be left without
    // any selected frame.
    if (!m_saSelection.IsEmpty() || m_rcSelection.right != m_rcSelection.left) {
        host.DrawRubberBand();
        m_saSelection.RemoveAll();
        m_rcSelection = RECT{};
    }
    if (doc.m_paFrames.GetSize() >= doc.m_nFrameLimit) {
        AfxMessageBox(J("枠の数が制限に達しているので、これ以上コピーできません。"));
        return 0;
    }

    // Something on the clipboard comes first: a bitmap, a file, a text.
    if (host.ClipboardHasBitmap()) {
        host.PasteClipboardBitmap();
        // Copying the new frame also empties the clipboard when the write succeeds, so the next
        // paste reads the frame from the copy file instead of taking the bitmap again.
        if (doc.m_iCurFrame >= 0)
            WriteCopyFile(doc.m_iCurFrame, FALSE);
        return finish();
    }
    CStringArray files;
    if (host.GetClipboardFiles(&files)) {
        // An empty list: the windows refused a name on it and have said so.
        if (files.IsEmpty())
            return finish();
        if (files.GetSize() != 1) {
            AfxMessageBox(J("コピーするファイルは１つだけにして下さい"));
            return finish();
        }
        if (!HasImageExtension(files[0])) {
            AfxMessageBox(J("ファイル名が不正です"));
            return finish();
        }
        if (m_nPasteMode == 13) {
            if (!ImportImageFile(files[0], CString(), 1))
                host.BeginImageInsert(2);
        } else {
            host.InsertImageFrame(files[0]);
        }
        return finish();
    }
    // A successful frame copy empties the clipboard, so text found here arrived later; the paste
    // stops rather than bring back the older frames.
    if (host.ClipboardHasText()) {
        AfxMessageBox(J("ファイルを貼り付ける場合は\nファイルをコピーしてください"));
        return finish();
    }

    QByteArray data;
    const regularfile::Opened opened = regularfile::ReadAll(ToQString(CopyFilePath()), &data);
    if (opened == regularfile::Opened::Missing) {
        AfxMessageBox(J("貼り付けるデータがありません"));
        return 1;
    }
    if (opened != regularfile::Opened::Ok) {
        AfxMessageBox(J("コピーデータの取得ができませんでした"));
        return 2;
    }
    return PasteCopyData(x, y, data);
}

// Checks the line count, the frame limit, the head line and every frame before it changes the
// document. Then each frame is parsed, placed and joined to one undo step, and the result becomes
// the current frame or the new selection.
int CDravinelViewState::PasteCopyData(int x, int y, const QByteArray& data)
{
    CDravinelDoc& doc = *m_pDocument;
    IDocumentHost& host = *doc.GetHost();
    const auto finish = [&]() {
        m_nPasteMode = 0;
        doc.FillFrameListBox();
        return 0;
    };
    CStringArray lines;
    QList<QByteArray> raw = data.split('\n');
    // The final newline leaves an empty piece after the split, which would upset the line count
    // below.
    if (!raw.isEmpty() && raw.back().isEmpty())
        raw.removeLast();
    for (QByteArray& l : raw) {
        l.replace("\r", "");
        lines.Add(CString(l.constData(), int(l.size())));
    }
    if (lines.GetSize() < 2) {
        AfxMessageBox(J("貼り付けるデータがありません\n貼り付けたい枠をコピーしてから実行して下さい"));
        return 0;
    }
    // One head line and three lines per frame: 7 lines give n = 2, while 8 leave a remainder of 1
    // and are refused.
    const int n = (lines.GetSize() - 1) / 3;
    if ((lines.GetSize() - 1) % 3 != 0) {
        AfxMessageBox(J("コピーデータが不正です"));
        return 2;
    }
    // Reaching the limit exactly is allowed: with a limit of 100 and 98 frames, two more fit and
    // three are refused.
    if (doc.m_paFrames.GetSize() + n > doc.m_nFrameLimit) {
        AfxMessageBox(J("枠の数が制限を超えるので、これ以上コピーできません。"));
        return 0;
    }
    CStringArray head;
    SplitString(&head, lines[0], "@");
    // The prefix names the copying window's work files, so it must be a plain id.
    if (head.GetSize() < 4 || !IsDigits(head[0])) {
        AfxMessageBox(J("コピーデータが不正です"));
        return 2;
    }
    // Every frame must be readable before the first is added: a paste is whole or nothing.
    for (int i = 0; i < n; ++i) {
        if (docfile::CheckFrameLines(docfile::kVersion, lines[1 + 3 * i], lines[2 + 3 * i],
                                     lines[3 + 3 * i]) != 0) {
            AfxMessageBox(J("コピーデータが不正です"));
            return 2;
        }
    }
    const CString prefix = head[0];
    // The copied selection's corner, held to the page's reach (the single-frame mark included)
    // so that the offsets from it cannot overflow.
    const auto corner = [](const CString& s) {
        return std::clamp(crt::atoi(s), -kSingleFrame, kSingleFrame);
    };
    const int x0 = corner(head[2]);
    const int y0 = corner(head[3]);
    const int z = doc.m_iScale;
    // Client coordinates plus the scroll position become document units: x = 250 at scale 200,
    // unscrolled, gives 250 * 2000 / 1000 = 500.
    POINT p = MulDivPoint(x + m_ptScrollOrg.x, y + m_ptScrollOrg.y, z * 10, 1000);

    int dx = 0;
    int dy = 0;
    for (int i = 0; i < n; ++i) {
        const int nCount = doc.m_paFrames.GetSize();
        doc.ParseFrameLines(docfile::kVersion, TRUE, lines[1 + 3 * i], lines[2 + 3 * i],
                            lines[3 + 3 * i]);
        const int idx = doc.m_paFrames.GetSize() - 1;
        // A lone frame has its paste point corrected for rotation before dx and dy are taken from
        // it. Frames of a group get no correction of their own, as they share one shift.
        if (n == 1) {
            int ox = 0, oy = 0;
            doc.GetRotatedEffectOffset(idx, &ox, &oy, nullptr);
            p.x += ox;
            p.y += oy;
        }
        // The shift is worked out once, from the first frame, and reused for the rest, so a group
        // keeps its spacing.
        if (i == 0) {
            host.SetInputMode(0);
            host.ApplyModeLayout();
            doc.m_iCurFrame = idx;
            // The single-frame mark is no position, so the corner comes from the parsed frame
            // itself: left 300 pasted at 500 gives dx = 200.
            if (x0 == kSingleFrame) {
                POINT corner{};
                CHBase* f = FrameAt(doc, idx);
                if (auto* a = dynamic_cast<CHArrowBox*>(f))
                    corner = a->m_ptAnchor;
                else if (auto* t = dynamic_cast<CHText*>(f))
                    corner = POINT{t->m_rcFrame.left, t->m_rcFrame.top};
                else if (auto* img = dynamic_cast<CHImage*>(f))
                    corner = POINT{img->m_rcFrame.left, img->m_rcFrame.top};
                dx = p.x - corner.x;
                dy = p.y - corner.y;
            } else {
                // With the selection's corner at 300 and the paste point at 500, dx is 200, and a
                // frame that stood at 450 goes to 650.
                dx = p.x - x0;
                dy = p.y - y0;
            }
            if (host.IsShiftKeyDown() && host.IsCtrlKeyDown()) {
                if (std::abs(p.x - x0) < std::abs(p.y - y0))
                    dx = 0;
                else
                    dy = 0;
            }
        }
        const int placed = doc.PlacePastedFrame(prefix, dx, dy);
        if (placed != 0) {
            // Its work image could not be taken over: the frame was not recorded.
            delete FrameAt(doc, idx);
            ++doc.m_nRevision;
            doc.m_paFrames.RemoveAt(idx);
        }
        if (doc.m_paFrames.GetSize() == nCount) {
            // The frame's side refused it, or its image: take back what this paste added, in
            // one step, with the work images only it brought.
            if (i > 0) {
                // The frames placed earlier have already been joined, so one Undo removes them
                // all; clearing the redo list keeps the partial paste from being redone.
                doc.Undo();
                doc.m_saRedo.RemoveAll();
                doc.PurgeTempImages(3);
                doc.FreeFrameList(3);
            }
            m_saSelection.RemoveAll();
            doc.m_iCurFrame = -1;
            return finish();
        }
        CString index;
        index.Format("%d", doc.m_iCurFrame);
        m_saSelection.Add(index);
        // Every placed frame pushes its own undo step. Joining from the second frame on keeps a
        // single running step, so the user undoes the whole paste at once.
        if (i > 0)
            doc.JoinLastUndoSteps(FALSE);
    }

    m_iHandle = -1;
    // One pasted frame stays the current frame with no selection; several become the selection
    // with no current frame.
    if (n == 1) {
        m_saSelection.RemoveAll();
    } else {
        RECT bounds{};
        bool first = true;
        for (const CString& s : m_saSelection) {
            RECT rc{};
            POINT pts[4];
            int angle = 0, kind = 0;
            BOOL rotated = FALSE;
            doc.GetFrameBounds(&rc, FALSE, crt::atoi(s), pts, &angle, &kind, &rotated, 0, 0);
            // The first rectangle seeds the bounds, since starting from the zeroed one would
            // stretch them to the origin: frames at 300 to 400 and 500 to 600 must give 300 to
            // 600, not 0 to 600.
            if (first) {
                bounds = rc;
                first = false;
            } else {
                bounds.left = std::min(bounds.left, rc.left);
                bounds.top = std::min(bounds.top, rc.top);
                bounds.right = std::max(bounds.right, rc.right);
                bounds.bottom = std::max(bounds.bottom, rc.bottom);
            }
        }
        m_rcSelection = bounds;
        doc.m_iCurFrame = -1;
    }
    return finish();
}

// Opens a dropped document or inserts a dropped image. Returns FALSE for an empty list and for an
// image inserted without maximising; the refusals, a dropped document and a maximised image return
// TRUE.
BOOL CDravinelViewState::OnDropFiles(const CStringArray& files)
{
    CDravinelDoc& doc = *m_pDocument;
    IDocumentHost& host = *doc.GetHost();
    if (host.IsCommandBlocked(11))
        return TRUE;
    if (files.GetSize() >= 2) {
        AfxMessageBox(J("ドロップするファイルは１つだけにして下さい"));
        return TRUE;
    }
    if (files.IsEmpty())
        return FALSE;
    const CString path = files[0];
    CString ext = path.Right(3);
    ext.MakeLower();
    if (ext == "zlw") {
        if (CheckPathLength(path, 3))
            return TRUE;
        // A file that is no readable document is refused while the open document is still whole.
        QByteArray data;
        if (!ReadReplacingDocument(path, &data))
            return TRUE;
        // The save question comes only after the file has been read, and the path joins the
        // history only if the document really opened.
        if (!QuerySaveChanges(FALSE) && OpenDocumentData(path, data) == 0)
            AddToFileHistory(path);
        return TRUE;
    }
    if (!HasImageExtension(path)) {
        AfxMessageBox(J("対応していないファイル形式です"));
        return TRUE;
    }
    // The image is checked before the selection is cleared, so a refused file leaves the selection
    // as it was.
    if (ReadImageSize(path, 0, TRUE))
        return TRUE;
    if (!m_saSelection.IsEmpty() || m_rcSelection.right != m_rcSelection.left) {
        host.DrawRubberBand();
        m_saSelection.RemoveAll();
        m_rcSelection = RECT{};
    }
    host.InsertImageFrame(path);
    if (host.IsAltKeyDown() && host.IsCtrlKeyDown()) {
        host.MaximizeFrame(FALSE, TRUE);
        return TRUE;
    }
    return FALSE;
}
