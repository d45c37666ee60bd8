// Bitmaps between the page and the clipboard: copy as image of the page, the layout range or a
// dragged area (drawn afresh, never taken from the screen), the pasted clipboard bitmap as an
// image frame, the insertion of an image file, and an image frame's natural size.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/OwnFile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/ImageLoader.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "view/ViewMouseSurface.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

#include <cmath>

namespace {

// True when either source reports the key: the key state table or Qt's live query.
// queryKeyboardModifiers() asks for the state at this moment, so a modifier pressed after the last
// event still counts.
bool Held(int vk, Qt::KeyboardModifier mod)
{
    return keystate::IsDown(vk) || (QGuiApplication::queryKeyboardModifiers() & mod);
}

// Keeps the last two decimal digits and pads with a zero, so 7 gives "07" and a four-digit year
// gives its last two digits.
QString TwoDigits(int v)
{
    return QString("%1").arg(v % 100, 2, 10, QChar('0'));
}

// A picture saved as a file of the program's own folders: made anew, never through a link found
// at its name; a file that could not be written whole is removed.
bool SaveOwnImage(const QImage& image, const QString& path, const char* format)
{
    QFile file;
    bool ok = ownfile::CreateNew(&file, path) && image.save(&file, format);
    // close() flushes what is still buffered, so a write that fails late shows in error() only
    // after it; that is why the error is tested here and not straight after save().
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace

// Goes by the ending of the name alone and opens nothing. Both endings are lowered first, so
// "photo.JPEG" passes through its last five characters, ".jpeg".
BOOL IsImageFileName(const CString& strPath)
{
    CString four = strPath.Right(4), five = strPath.Right(5);
    four.MakeLower();
    five.MakeLower();
    for (const char* e : {".jpg", ".png", ".bmp", ".gif", ".emf", ".tif"})
        if (four == e)
            return TRUE;
    return five == ".jpeg" || five == ".tiff" ? TRUE : FALSE;
}

void CDravinelView::RegisterImageCommands()
{
    OnCommand(32997, [this] { OnEditCopyAsImage(); });
    OnUpdate(32997, [this](CCmdUI* ui) {
        ui->Enable(!m_pDoc->GetHost()->IsFontListShown() && !IsCommandBlocked(0));
    });
}

// The rectangle is in client pixels; the view adds the scroll offset itself.
void ViewMouseSurface::RenderToClipboard(const RECT& rc)
{
    m_pView->RenderToClipboard(rc.left, rc.top, rc.right, rc.bottom);
}

void CDravinelView::OnEditCopyAsImage()
{
    CopyAsImage();
}

// Ctrl and Shift choose the area: without Ctrl the page enters the dragging mode and nothing is
// copied yet, Ctrl alone takes the layout range, and Ctrl with Shift takes the whole page.
void CDravinelView::CopyAsImage()
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    if (host.IsFontListShown())
        return;
    if (!Held(VK_CONTROL, Qt::ControlModifier)) {
        // The area is dragged on the page; the release copies it.
        doc.m_iPickState = 0;
        doc.m_bRangePick = 1;
        host.SetInputMode(4);
        host.RestoreNormalLayout(-1, FALSE);
        // OnContextMenu compares this very caption to keep the menu closed during a pick, so the
        // text must stay the same in both places.
        host.SetButtonCaption(1011, J("キャンセル"));
        host.ApplyModeLayout();
        return;
    }
    // The scale works as a divisor: at 96 dpi a range value of 600 becomes 960 in view(), then 96
    // pixels at scale 1000 and 192 at scale 500.
    const int z = doc.m_iScale > 0 ? doc.m_iScale : 1000;
    const int dpi10 = 10 * (m_iScreenDpi > 0 ? m_iScreenDpi : 96);
    int cx = 0, cy = 0;
    doc.GetPageExtent(&cx, &cy);
    RECT area{};
    CString message;
    if (Held(VK_SHIFT, Qt::ShiftModifier)) {
        area = RECT{0, 0, MulDivRound(cx, 100, z), MulDivRound(cy, 100, z)};
        message = J("用紙全面をコピーしました");
    } else {
        auto view = [&](int m) { return MulDivRound(m, dpi10, 600); };
        const int l = view(doc.m_iRangeLeft), t = view(doc.m_iRangeTop);
        const int r = view(doc.m_iRangeRight), b = view(doc.m_iRangeBottom);
        // The right and bottom range values are distances in from the page's far edges, hence the
        // subtraction. With cx 7940, r 960 and z 1000 the right side is 698 + 1 = 699; the 1 makes
        // up for the division cutting off the remainder.
        area = RECT{MulDivRound(l, 100, z), MulDivRound(t, 100, z), (cx * 100 - r * 100) / z + 1,
                    (cy * 100 - b * 100) / z + 1};
        message = J("レイアウト範囲をコピーしました");
    }
    doc.m_bHideGuides = 1;
    InvalidatePicture();
    AfxMessageBox(message, MB_OK);
    // The area is in page pixels, while RenderToClipboard expects client pixels and adds the
    // scroll offset back.
    RenderToClipboard(area.left - m_ptScrollOrg.x, area.top - m_ptScrollOrg.y, area.right - m_ptScrollOrg.x,
                      area.bottom - m_ptScrollOrg.y);
    doc.m_bHideGuides = 0;
    InvalidatePicture();
}

// Draws the client rectangle into a fresh image, tries to save it as a JPEG, and puts it on the
// clipboard. FALSE means that no image could be made and the clipboard is untouched.
BOOL CDravinelView::RenderToClipboard(int x1, int y1, int x2, int y2)
{
    const int w = x2 - x1, h = y2 - y1;
    QImage image;
    // An empty or reversed rectangle, or a side above 32767, leaves the image null and ends in the
    // same beep as a failed allocation.
    if (w > 0 && h > 0 && w <= 32767 && h <= 32767)
        image = QImage(w, h, QImage::Format_RGB32);
    if (image.isNull()) {
        QApplication::beep();
        return FALSE;
    }
    // A new QImage holds undefined pixels, so the paper has to be painted before the drawing.
    image.fill(Qt::white);
    CDravinelDoc& doc = *m_pDoc;
    // The old value is kept because CopyAsImage calls with the guides already hidden and a dragged
    // copy may not.
    const BYTE hide = doc.m_bHideGuides;
    doc.m_bHideGuides = 1;
    {
        CDC dc(&image);
        // Moves the rectangle's corner to the image's origin: with a scroll offset of 200 and x1
        // of 50, the point drawn at 250 lands in column 0.
        dc.SetViewportOrg(-(m_ptScrollOrg.x + x1), -(m_ptScrollOrg.y + y1));
        OnDraw(&dc);
    }
    doc.m_bHideGuides = hide;
    if (doc.m_iCurFrame >= 0 && doc.m_iCurFrame < doc.m_paFrames.GetSize())
        doc.LoadFrameToBuffer(doc.m_iCurFrame);

    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const QString name = TwoDigits(d.year()) + TwoDigits(d.month()) + TwoDigits(d.day()) + QString::fromUtf8("－")
                         + TwoDigits(t.hour()) + "_" + TwoDigits(t.minute()) + "_" + TwoDigits(t.second()) + ".jpg";
    const CString folder = GetFolderPath(2);
    // The file is an extra: with no folder or a failed save the clipboard still gets the image,
    // and m_strLastImageCopy keeps the previous path.
    if (!folder.IsEmpty()) {
        const QString path = ToQString(folder) + name;
        if (SaveOwnImage(image, path, "JPEG"))
            m_strLastImageCopy = FromQString(path);
    }
    QGuiApplication::clipboard()->setImage(image);
    return TRUE;
}

BOOL CDravinelView::ClipboardHasBitmap() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage() ? TRUE : FALSE;
}

// InsertImageFrame takes a path, so the clipboard image is first written out as a BMP and then
// inserted like any other image file.
void CDravinelView::PasteClipboardBitmap()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const QString name = "TempClip" + TwoDigits(d.year()) + TwoDigits(d.month()) + TwoDigits(d.day())
                         + TwoDigits(t.hour()) + TwoDigits(t.minute()) + TwoDigits(t.second()) + ".bmp";
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        AfxMessageBox(J("貼り付けに対応していないファイル形式です。"));
        return;
    }
    const CString folder = GetFolderPath(3);
    const QString path = ToQString(folder) + name;
    // The folder is tested first, so an empty one never leads to a write under the bare file name.
    if (folder.IsEmpty() || !SaveOwnImage(image, path, "BMP")) {
        AfxMessageBox(J("画像の貼付ができませんでした。"));
        return;
    }
    InsertImageFrame(FromQString(path));
}

// TRUE comes back only when CheckPathLength objects to the path. A failed import, a bad size and a
// finished insertion all give FALSE, so a caller cannot read FALSE as "inserted".
int CDravinelView::InsertImageFrame(const CString& strPath)
{
    CDravinelDoc& doc = *m_pDoc;
    if (CheckPathLength(strPath, 1))
        return TRUE;
    if (ImportImageFile(strPath, CString(), 1))
        return FALSE;
    const int iw = doc.m_iNewFrame1, ih = doc.m_iNewFrame2;
    if (iw <= 0 || ih <= 0) {
        AfxMessageBox(J("不正なファイルです"));
        return FALSE;
    }
    const BOOL alt = Held(VK_MENU, Qt::AltModifier);
    const BOOL shift = Held(VK_SHIFT, Qt::ShiftModifier);
    int lr = 0, lb = 0, ll = 0, lt = 0;
    // The order of the results is right, bottom, left, top.
    doc.GetLayoutRect(&lr, &lb, &ll, &lt);
    const int bw = alt ? lr - ll : DropBoxWidth();
    const int bh = alt ? lb - lt : DropBoxHeight();
    int w = bw, h = bh;
    // Compares the proportions by cross-multiplying in 64 bits, then fills the box on its tighter
    // side. A 400 x 300 picture in a 1000 x 600 box gives 300000 > 240000, so the height is 600
    // and the width 800. Small pictures are enlarged the same way.
    if (1LL * ih * bw > 1LL * bh * iw) {
        h = bh;
        w = MulDivRound(bh, iw, ih);
    } else {
        w = bw;
        h = MulDivRound(bw, ih, iw);
    }

    const int z = doc.m_iScale > 0 ? doc.m_iScale : 1000;
    POINT c{};
    if (m_bMenuOpen) {
        const QPoint p = viewport()->mapFromGlobal(QPoint(m_ptMenu.x, m_ptMenu.y));
        c = POINT{p.x(), p.y()};
    } else if (m_nPasteMode == 13) {
        // A fixed page position at any zoom: scale 1000 gives pixel 50 and scale 500 gives pixel
        // 100, and the conversion below turns both into 500 page units.
        c = POINT{50000 / z - m_ptScrollOrg.x, 50000 / z - m_ptScrollOrg.y};
    } else {
        c = CursorClientPos();
    }
    RECT rc{MulDivRound((c.x + m_ptScrollOrg.x) * 10, z, 1000), MulDivRound((c.y + m_ptScrollOrg.y) * 10, z, 1000), 0, 0};
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
    // Paste mode 13 keeps its own position even with Alt or Shift held, although Alt has by then
    // already chosen the layout range as the box.
    if ((!alt && !shift) || m_nPasteMode == 13) {
        // Kept on the page: a frame that starts beyond an edge starts 150 inside it.
        int cx = 0, cy = 0;
        doc.GetPageExtent(&cx, &cy);
        if (rc.left > cx) {
            rc.left = cx - 150;
            rc.right = rc.left + w;
        }
        if (rc.top > cy) {
            rc.top = cy - 150;
            rc.bottom = rc.top + h;
        }
    } else {
        rc.left = ll + (lr - ll - w) / 2;
        rc.top = lt + (lb - lt - h) / 2;
        rc.right = rc.left + w;
        rc.bottom = rc.top + h;
    }
    // CreateFrame is given no rectangle, so the place and size are set in the document's buffer
    // before the call.
    doc.m_rcFrame = rc;
    const int count = doc.m_paFrames.GetSize();
    if (doc.CreateFrame(200) == 0 && doc.m_paFrames.GetSize() > count) {
        // The new frame is taken to be the last in the list, which is why the list must have grown
        // before the index is used.
        const int index = doc.m_paFrames.GetUpperBound();
        doc.m_iCurFrame = index;
        doc.LoadFrameToBuffer(index);
        const int side = GetDigits(2, 2, m_iSheetOptions);
        CString group;
        // Sides 1 to 4 are written as 2, 4, 6 and 8, any other digit as 0; side 3 gives "6".
        group.Format("%d", side >= 1 && side <= 4 ? 2 * side : 0);
        doc.PushFrameListUndo(2, group, -1);
        doc.MoveNewFrameToSide();
    }
    InvalidatePicture();
    RefreshPropertyPage();
    return FALSE;
}

// With 1 or 2 it loads frame nFrame and only returns the natural width or height; any other value
// resizes the frame already in the buffer and returns 0. A 0 also stands for a bad index, a frame
// that is no image, or an unreadable file.
int CDravinelView::SizeImageToActual(int nWhat, int nFrame)
{
    CDravinelDoc& doc = *m_pDoc;
    if (nFrame < 0 || nFrame >= doc.m_paFrames.GetSize())
        return 0;
    if (nWhat == 1 || nWhat == 2)
        doc.LoadFrameToBuffer(nFrame);
    if (doc.m_iCurKind != 2)
        return 0;
    const CString path = GetDigits(1, 1, doc.m_iImageCode) == 1 ? m_strWorkPrefix + doc.m_strImagePath
                                                                 : doc.m_strImagePath;
    // The program's own loader, so that an EMF measures as it draws.
    CImage image;
    if (image.Load(path) != S_OK || image.IsNull() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return 0;   // an unreadable file changes nothing
    // Rounds to a whole dpi, 95.99 to 96, and replaces a missing or zero resolution by 96, so the
    // divisions below never divide by zero.
    auto dpiOf = [](double dpi) {
        const int whole = int(std::lround(dpi));
        return whole > 0 ? whole : 96;
    };
    const int xdpi = dpiOf(image.GetHorizontalResolution()), ydpi = dpiOf(image.GetVerticalResolution());
    const int sdpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    // Tenths of a screen pixel, rounded by adding half the divisor: 600 pixels at 300 dpi on a 96
    // dpi screen give (150 + 576000) / 300 = 1920. The 10LL keeps the product in 64 bits.
    const int w = int((xdpi / 2 + 10LL * sdpi * image.GetWidth()) / xdpi);
    const int h = int((ydpi / 2 + 10LL * sdpi * image.GetHeight()) / ydpi);
    if (nWhat == 1)
        return w;
    if (nWhat == 2)
        return h;
    // The resized frame moves to the page origin unless Shift is held, which keeps its top-left
    // corner.
    POINT at{0, 0};
    if (Held(VK_SHIFT, Qt::ShiftModifier))
        at = POINT{doc.m_rcFrame.left, doc.m_rcFrame.top};
    doc.SetFrameRect(0, at.x, at.y, at.x + w, at.y + h);
    InvalidatePicture();
    return 0;
}
