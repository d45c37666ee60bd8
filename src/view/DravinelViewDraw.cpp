// The page drawing of the page view: device set-up for the screen or a printer page, the
// paper, the card grid in its passes, the frames of the chosen groups at each card, and the
// print bookkeeping after the page.
#include "view/DravinelView.h"

#include "paper/CutFreeRecord.h"

#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/PaperTables.h"
#include "platform/core/Crt.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/EventGuard.h"
#include "print/MeasureSheet.h"
#include "print/PrintLayout.h"
#include "view/StartNotice.h"
#include "view/TextFrameLayout.h"
#include "view/ViewImageCache.h"

#include <QImage>
#include <QTimer>

#include <algorithm>

namespace {

// What one page's drawing passes on to every frame.
struct PageDevice {
    BOOL printing = FALSE;
    // On screen this is 1000, which makes ten layout units one unit of the page; printing scales
    // it with the printer's resolution.
    int factor = 1000;   // device units per 10000 layout units
    int ratio = 1000;    // printer to screen resolution x 1000
    int ox = 0, oy = 0;  // print origin in dots
};

// Reads one decimal digit of a packed settings number, by asking GetDigits for a range that starts
// and ends at the same place.
int Digit(int nValue, int nDigit) { return GetDigits(nDigit, nDigit, nValue); }

} // namespace

// Draws the measurement sheet over a printed page, filled with names and times from the record in
// force. It does nothing on screen. The job text is accepted but not used.
void CDravinelView::DrawMeasureSheet(CDC* pDC, int nFactor, CString, int nOffX, int nOffY)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || !pDC || !pDC->IsPrinting())
        return;
    measuresheet::SheetPage page;
    page.paperIndex = GetDigits(6, 7, doc->m_iPaperCode);
    int cx = 0, cy = 0;
    doc->GetPageExtent(&cx, &cy);
    // Dividing by 20000 gives half of the scaled page extent: an extent of 2000 at factor 6250
    // gives 625, where DrawPageBackground would get 1250.
    page.width = MulDivRound(cx, nFactor, 20000);
    page.height = MulDivRound(cy, nFactor, 20000);
    page.x0 = nOffX;
    page.y0 = nOffY;
    // OnDraw has already stepped the tile counter for this page, so with a step of 1 the value 2
    // means the second tile. Other values count as page 1.
    page.page = m_nTileCounter == 2 ? 2 : 1;
    page.scale = nFactor;
    page.screenDpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    page.date = measuresheet::FormatStamp(doc->GetCutFreeItem(9), doc->GetCutFreeItem(10));
    page.printer = doc->GetCutFreeItem(20);
    page.overflow = doc->GetCutFreeItem(21);
    page.paperName = doc->GetCutFreeItem(22);
    page.quality = doc->GetCutFreeItem(23);
    measuresheet::Draw(pDC, page);
}

// Draws one page, for the screen or the printer. It first settles origin and scale, then the card
// grid and the number of passes, then draws the frames, and last moves the tile and merge counters
// on for the next page. Printing therefore changes the view's state: a page cannot be drawn twice
// with the same result unless those counters are put back.
void CDravinelView::OnDraw(CDC* pDC)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || !pDC)
        return;
    ++m_nDrawCount;
    // Opens a new round of image use before any frame is drawn; the check for images not shown
    // comes at the end of this method.
    ViewImageCache::Instance().BeginUse();
    const int screenDpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    PageDevice dev;
    dev.printing = pDC->IsPrinting();
    const int sides = Digit(m_iSheetOptions, 1);

    // Two-sided printing: the back page runs through the same records and cards as its front.
    if (dev.printing && (sides == 2 || sides == 3)) {
        // The state flips between 0 for the front and 1 for the back, so it must stand at 1 before
        // the first page. The front saves the record and card counters and the back restores them:
        // if the front began at record 5 and ended at 9, the back begins at 5 again.
        m_iTwoPassState = (m_iTwoPassState + 1) % 2;
        if (m_iTwoPassState == 0) {
            m_nSavedMergeRecord = m_nMergeRecord;
            m_iSavedCardOrder = m_iCardOrder;
        } else {
            m_nMergeRecord = m_nSavedMergeRecord;
            m_iCardOrder = m_iSavedCardOrder;
        }
    }

    const BOOL layoutFlag = Digit(m_iLayoutFlags, 1) == 1;
    const BOOL poster = IsPosterCode(doc->m_iPaperCode);
    const int posterRows = GetPosterRows(doc->m_iPaperCode);
    const int posterCols = GetPosterColumns(doc->m_iPaperCode);
    const BOOL cardSheet = GetPaperClass(doc->m_iPaperCode) == 11;
    const BOOL mergeData = m_bMergeLoaded && doc->m_saMergeCells.GetSize() > 0;
    // While a print is pending, loaded merge data does not drive the cards, and the page follows
    // the start and end positions instead.
    const BOOL printMerge = mergeData && !m_bPrintPending;

    if (dev.printing) {
        const DeviceCaps& caps = pDC->Caps();
        const int dpiX = caps.dpiX > 0 ? caps.dpiX : 600;
        const int dpiY = caps.dpiY > 0 ? caps.dpiY : 600;
        doc->m_iPrinterDpiX = dpiX;
        doc->m_iPrinterDpiY = dpiY;
        int offX = caps.offsetX, offY = caps.offsetY;
        // Only a well-formed record in force shifts and scales the print; a damaged one never does.
        const BOOL cutFree = IsCutFreeRecordInForce(doc->m_strPrintSetting);
        if (cutFree) {
            // The record's position values are brought to units of which 6000 make an inch, as the
            // divisions below show.
            int v5 = ConvertDocUnits(TRUE, MmToDots(1, crt::atoi(doc->GetCutFreeItem(5))));
            int v6 = ConvertDocUnits(TRUE, MmToDots(1, crt::atoi(doc->GetCutFreeItem(6))));
            // The corrections belong to the upright sheet, so a landscape page exchanges
            // horizontal and vertical.
            if (doc->m_iOrientation == 2)
                std::swap(v5, v6);
            // The correction is taken off the offset, and the offset is taken off the origin
            // below, so a positive value moves the print right or down. A v5 of 60 at 600 dpi
            // moves it 6 dots.
            offX -= MulDivRound(v5, dpiX, 6000);
            offY -= MulDivRound(v6, dpiY, 6000);
        }
        // The user's adjustment is in 600ths of an inch: 60 at 1200 dpi is 120 dots, and a printer
        // offset of 40 leaves an origin of 80.
        dev.ox = MulDivRound(doc->m_iPrintAdjustLeft, dpiX, 600) - offX;
        dev.oy = MulDivRound(doc->m_iPrintAdjustTop, dpiY, 600) - offY;

        int scale = 10000;
        const int preset = doc->m_iScalePreset;
        // A preset below 1 fits the page to the paper, 1 uses the stored scale, and 2 to 13 take a
        // fixed ratio. Anything higher stays at 10000.
        if (preset < 1) {
            const int physH = caps.physicalHeight > 0 ? caps.physicalHeight : caps.height;
            scale = FitPrintScale(physH, doc->m_iPaperLength, dpiY, offX, caps.height);
        } else if (preset == 1) {
            scale = doc->m_iPrintScale;
            if (cutFree) {
                const int item4 = crt::atoi(doc->GetCutFreeItem(4));
                // The ratio of items 3 and 4 replaces the stored scale: 600 and 610 give 9836. An
                // item 4 below 1 would make the division meaningless, so the stored scale is kept
                // then.
                if (item4 >= 1)
                    scale = MulDivRound(crt::atoi(doc->GetCutFreeItem(3)), 10000, item4);
            }
        } else if (preset <= 13) {
            scale = GetFixedScaleRatio(preset);
        }
        if (scale <= 0)
            scale = 10000;   // a scale of 0 would print an empty page

        if (poster) {
            double h = 0, v = 0;
            // Without the overlap digit both overlaps stay 0 and the tiles meet edge to edge.
            if (Digit(doc->m_iOverlapCode, 1) == 1)
                PosterOverlaps(doc->m_iOverlapTotal, &h, &v);
            const POINT shift = PosterTileShift(m_nTileCounter, posterRows, posterCols, doc->m_iPaperWidth,
                                                doc->m_iPaperLength, scale, h, v, dpiX, dpiY);
            // Moving the origin back by the tile's place brings that part of the joined page onto
            // this sheet. The counter is stepped right after, so the code at the end of the method
            // sees the number of the next tile.
            dev.ox -= shift.x;
            dev.oy -= shift.y;
            m_nTileCounter += m_iTileStep;
        }
        // Layout units are tenths of a screen pixel. At full scale, 600 dpi and a 96 dpi screen
        // the factor is 10000 x 600 / 960 = 6250.
        dev.factor = MulDivRound(scale, dpiX, screenDpi * 10);
        // The added half of screenDpi rounds to the nearest: 600 dpi on a 96 dpi screen gives
        // 6250.
        dev.ratio = (dpiX * 1000 + screenDpi / 2) / screenDpi;
        DrawPageBackground(pDC, dev.factor, 0, TRUE);
    } else {
        pDC->SetMapMode(MM_ANISOTROPIC);
        const int zoom = doc->m_iScale > 0 ? doc->m_iScale : 1000;
        // A window of zoom units fills 1000 device units, so a smaller value enlarges: 500 draws
        // at double size and 2000 at half.
        pDC->SetWindowExt(zoom, zoom);
        pDC->SetViewportExt(1000, 1000);
        dev.factor = 1000;
        DrawPageBackground(pDC, 1000, 0, FALSE);
        // A screen paint puts the card range back to the whole sheet, so a narrower range lasts
        // only until the next repaint.
        m_nStartPosition = 1;
        m_nEndPosition = CardCount(m_nCardCols) * CardCount(m_nCardRows);
    }
    m_nDrawFactor = dev.factor;

    const bool landscape = doc->m_iOrientation == 2;
    // The last argument asks for the real cards and is set only when a card sheet is printed. On
    // screen the cards are laid out as one, because the user edits a single card or the whole
    // sheet.
    const PrintedCardGrid grid =
        BuildCardGrid(m_nCardCols, m_nCardRows, m_iCardWidth, m_iCardLength, m_iCardLeft, m_iCardTop,
                      m_iCardRight, m_iCardBottom, doc->m_iPaperWidth, doc->m_iPaperLength, landscape,
                      dev.printing && cardSheet);
    const int first = std::max(m_nStartPosition, 1);
    const int last = std::max(m_nEndPosition, 1);
    // Three passes are the sheet-wide frames, the cards and then the marks. With neither side
    // settings nor crop marks, or on other paper, one pass does it all.
    const int passes =
        dev.printing && cardSheet && (sides >= 1 || GetDigits(1, 2, m_iCropMarkCode) >= 1) ? 3 : 1;
    const int frameCount = doc->m_paFrames.GetSize();
    // Layouts kept from earlier repaints belong to this document's frames only.
    TextLayouts().Sync(doc->m_nFrameSet, frameCount);

    bool layer2Drawn = false;
    // Draws frames [from, to) at the card offset.
    auto drawFrames = [&](int from, int to, POINT card) {
        // The range is cut to the existing frames, so callers may pass bounds beyond the list.
        const int offX = dev.ox + card.x;
        const int offY = dev.oy + card.y;
        from = std::max(from, 0);
        to = std::min(to, frameCount);
        // The middle guide layer lies over the background frames and under the others.
        if (!layer2Drawn && from >= m_nBackFrames) {
            DrawScreenOverlay(pDC, 2);
            layer2Drawn = true;
        }
        for (int i = from; i < to; ++i) {
            // Loads frame i into the document's buffer, from which the flags, rectangle and
            // kind-specific drawing below read. It must come first, and it overwrites the frame
            // the user is working on.
            doc->LoadFrameToBuffer(i);
            const int kind = doc->GetFrameKind(i);
            // A frame marked as not printed is left out on paper but still shown on screen.
            if (!(dev.printing && doc->m_bNoPrint)) {
                // Fill and line go first so that the contents lie over them.
                DrawFrameFillAndLine(pDC, i, dev.factor, offX, offY);
                if (kind == 1 && Digit(doc->m_iMergeCode, 1) >= 1)
                    DrawMergeSetupMarker(pDC, i, dev.factor);
                const RECT& r = doc->m_rcFrame;
                // The rectangle is scaled without the card offset, which is passed on separately.
                const RECT rc = doc->ScaleRectRatio(r.left, r.top, r.right, r.bottom, dev.factor);
                if (kind == 1) {
                    DrawTextFrame(pDC, i, dev.factor, rc, offX, offY, grid.nx, grid.ny);
                } else if (kind == 2) {
                    // DrawImageFrame receives the four corners to fill in, and the border is then
                    // drawn along them.
                    POINT pts[4]{};
                    DrawImageFrame(pDC, i, dev.factor, offX, offY, dev.ratio, grid.nx, grid.ny, pts);
                    DrawImageBorder(pDC, pts, dev.factor, offX, offY);
                } else if (kind == 3) {
                    DrawArrowBox(pDC, dev.factor, offX, offY);
                }
            }
            // Covers a range that runs from background frames into the others; the shared flag
            // keeps the overlay to one drawing per page.
            if (!layer2Drawn && i == m_nBackFrames - 1) {
                DrawScreenOverlay(pDC, 2);
                layer2Drawn = true;
            }
        }
    };
    // The frame range of one pass: groups (from, to), or all frames.
    auto groupRange = [&](int g1, int g2, int* pFrom, int* pTo) {
        *pFrom = doc->QueryFrameGroups(g1, 0);
        *pTo = *pFrom + doc->QueryFrameGroups(g1, g2);
    };

    // The last record ends the card loops only: the marks of the page still follow.
    bool stop = false;
    for (int p = 0; p < passes; ++p) {
        int from = 0, to = frameCount;
        // The third pass of a card sheet draws the marks and no card.
        bool drawCards = !(passes == 3 && p == 2);
        // A preview draws only the first frames, as many as digits 1 to 4 say. Clearing the
        // current frame also skips the reload at the end.
        if (Digit(m_iPreviewIndex, 5) == 1) {
            doc->m_iCurFrame = -1;
            to = std::min(GetDigits(1, 4, m_iPreviewIndex), frameCount);
        } else if (sides >= 1 && !dev.printing) {
            // On screen only the side being edited is drawn, each with its own pair of groups.
            // Sides 2 and 4 also switch off the layout range, which DrawPageBackground reads after
            // the frames. A group start of 4 and a count of 3 draw frames 4, 5 and 6.
            switch (Digit(m_iSheetOptions, 2)) {
            case 1: groupRange(1, 2, &from, &to); doc->m_bNoLayoutRange = BYTE(layoutFlag); break;
            case 2: groupRange(3, 4, &from, &to); doc->m_bNoLayoutRange = 1; break;
            case 3: groupRange(5, 6, &from, &to); doc->m_bNoLayoutRange = BYTE(layoutFlag); break;
            case 4: groupRange(7, 8, &from, &to); doc->m_bNoLayoutRange = 1; break;
            default: break;
            }
        } else if (sides >= 1) {
            // The back uses the groups four places on. Its sheet-wide pass takes groups 7 and 8
            // and its card pass 5 and 6, where the front takes 3 and 4, then 1 and 2.
            const int base = 4 * m_iTwoPassState;
            if (passes == 3 && p == 0)
                groupRange(base + 3, base + 4, &from, &to);
            else if (passes != 3 || p != 2)
                groupRange(base + 1, base + 2, &from, &to);
        }

        if (dev.printing) {
            // With three passes the marks wait for the last one and so lie over the cards.
            if (passes == 1 || p == 2)
                DrawCardCropMarks(pDC, 1, -1, -1, dev.factor, dev.ox, dev.oy, grid.gapY, grid.gapX);
            // The frames of the whole sheet are drawn once, without a card offset, for side
            // settings 1 and 3. The pass ends here in either case, before the card loop.
            if (passes == 3 && p == 0) {
                if (sides == 1 || sides == 3)
                    drawFrames(from, to, POINT{0, 0});
                continue;
            }
        } else {
            if (sides >= 1 && Digit(m_iSheetOptions, 2) % 2 == 0 && p == 0) {
                // The screen grid above has no separate cards, so the guides of the card sheet
                // need a grid of their own, built with the last argument true.
                const PrintedCardGrid guides =
                    BuildCardGrid(m_nCardCols, m_nCardRows, m_iCardWidth, m_iCardLength, m_iCardLeft,
                                  m_iCardTop, m_iCardRight, m_iCardBottom, doc->m_iPaperWidth,
                                  doc->m_iPaperLength, landscape, true);
                DrawCardCropMarks(pDC, 2, Digit(m_iCropMarkCode, 3) == 1 ? 101 : 1, -1, dev.factor, dev.ox,
                                  dev.oy, guides.gapY, guides.gapX);
            }
        }
        if (!drawCards || stop)
            continue;

        // Away from a printed card sheet there is one copy of the frames, at the page origin.
        if (!dev.printing || !cardSheet) {
            drawFrames(from, to, POINT{0, 0});
            continue;
        }
        const bool backPage = (sides == 2 || sides == 3) && m_iTwoPassState == 1;
        for (const POINT& cell : CardPrintOrder(Digit(m_iSheetOptions, 3), backPage, grid.nx, grid.ny)) {
            // The card counter runs on across cells. With a start of 3 and an end of 5, cells 1
            // and 2 stay empty, 3 to 5 are printed, and the next cell finds 5, puts the counter
            // back to it and stops.
            const int before = m_iCardOrder;
            ++m_iCardOrder;
            if (m_iCardOrder < first)
                continue;
            // With merge data the end position is not used; the records decide where to stop.
            if (!printMerge && before >= last) {
                m_iCardOrder = before;
                stop = true;
                break;
            }
            bool blank = false;
            if (printMerge) {
                // When cards are ordered for stacking, a cell without a record stays blank but
                // still counts as a cell, so the cells after it keep their places.
                const int stack = Digit(m_iSheetOptions, 4);
                if ((stack == 1 || stack == 2) && StackedCardRecord(m_iCardOrder, grid.nx, grid.ny) < 1)
                    blank = true;
            }
            if (!blank)
                drawFrames(from, to, CardOffset(grid, cell.x, cell.y, dev.factor, screenDpi));
            // The record moves on only after its card has been drawn, and a blank cell uses up
            // none. A result of 1 ends the loop.
            if (printMerge && m_nMergeRecord >= 1 && !blank && StepMergeRecord() == 1) {
                stop = true;
                break;
            }
        }
    }

    if (!dev.printing) {
        // The middle layer has not been drawn if no frame range called for it, for instance when a
        // preview shows no frames.
        if (!layer2Drawn)
            DrawScreenOverlay(pDC, 2);
        DrawPageBackground(pDC, dev.factor, 1, FALSE);
        DrawScreenOverlay(pDC, 3);
        // Dims everything outside the temporary range. The margins are in 600ths of an inch: 60 on
        // a 96 dpi screen is 10 pixels.
        if (m_iTempRange > 0) {
            int cx = 0, cy = 0;
            doc->GetPageExtent(&cx, &cy);
            const int w = MulDivRound(cx, 1, 10), h = MulDivRound(cy, 1, 10);
            const int l = MulDivRound(doc->m_iRangeLeft, screenDpi, 600);
            const int t = MulDivRound(doc->m_iRangeTop, screenDpi, 600);
            const int r = MulDivRound(doc->m_iRangeRight, screenDpi, 600);
            const int b = MulDivRound(doc->m_iRangeBottom, screenDpi, 600);
            // The four bands touch but do not overlap, since the translucent grey would come out
            // darker where two met.
            const RECT bands[4] = {{0, 0, w, t}, {0, t, l, h - b}, {w - r, t, w, h - b}, {0, h - b, w, h}};
            for (const RECT& band : bands)
                pDC->FillAlphaRect(&band, RGB(240, 240, 240), 180);
        }
    }
    // Drawing the frames has overwritten the buffer, so the selected frame is loaded again for the
    // commands that work on it.
    if (doc->m_iCurFrame >= 0 && doc->m_iCurFrame < frameCount)
        doc->LoadFrameToBuffer(doc->m_iCurFrame);

    if (dev.printing) {
        const int tiles = posterRows * posterCols;
        // Outside card sheets the record moves on once per page, and for a poster only when all
        // tiles of the record are out: with 2 x 2 tiles the counter values 1 to 3 wait and 4
        // steps.
        if (grid.nx * grid.ny == 1 && !cardSheet && printMerge &&
            !(poster && m_nTileCounter % tiles != 0))
            StepMergeRecord();
        if (poster) {
            // Each merge record needs its full set of tiles, so 4 tiles and 3 records wrap the
            // counter at 12. At least one record is counted.
            int total = tiles;
            if (doc->m_saMergeCells.GetSize() > 0)
                total *= std::max(GetMergeRecordCount(), 1);
            if (GetDigits(1, 2, m_iCropMarkCode) >= 1)
                DrawPosterCropMarks(pDC, dev.factor);
            if (m_nTileCounter >= total || m_nTileCounter < 0)
                m_nTileCounter = 0;
        }
        // This must follow the wrap: a counter of 0 marks the last tile, and emptying the job text
        // then keeps the sheet off later prints.
        if (m_strCutFreeJob.Left(10) == "KattoFuyou") {
            DrawMeasureSheet(pDC, dev.factor, m_strCutFreeJob, dev.ox, dev.oy);
            if (m_nTileCounter == 0)
                m_strCutFreeJob.Empty();
        }
    }

    // Images this drawing could not show are told at once, once the paint is over.
    if (!dev.printing && ViewImageCache::Instance().HasUntold())
        QTimer::singleShot(0, this, [this] { Guarded([this] { TellUnshownImages(); }); });

    // The one-time manual notice: due now, shown once the paint is over.
    IStartNotice* notice = GetStartNotice();
    // Only the flag is set here, because a message box must not open in the middle of a paint;
    // ShowPendingNotice opens it later.
    if (notice && notice->TakeDueNotice()) {
        m_iShownVersion = 0;
        profile::WriteInt("stet", 0);
        m_bNoticePending = 1;
    }
}

void CDravinelView::ShowPendingNotice()
{
    if (!m_bNoticePending)
        return;
    // The flag is cleared before the box opens, as repaints behind the box could come here again
    // and open a second one.
    m_bNoticePending = 0;
    CString text = J("　　　　　\r\n") + J("★ マニュアルは、メニューの\r\n") +
                   J("「マニュアル」→「マニュアル表示」をご覧下さい。\r\n\r\n") +
                   J("★ ビデオでも活用例や使用法を説明します。\r\n") +
                   J("　 メニューの「マニュアル」→「ビデオマニュアル」をご覧下さい。\r\n\r\n");
    // The sample folder where this program has it: installed under share/, or built beside it.
    const CString samples = SampleFolderPath();
    // An empty path leaves the paragraph out, which also keeps the length below from going
    // negative. The last character of the path is not shown.
    if (!samples.IsEmpty())
        text += J("★ サンプルファイルは「サンプルデータ」フォルダにあります。\r\n") +
                J("　 ") + samples.Left(samples.GetLength() - 1) + J("\r\n") +
                J("　 「ファイル」→「開く」の画面の左の一覧からも開けます。\r\n\r\n");
    text += J("このメッセージは、次回のバージョンアップまで表示されません。");
    AfxMessageBox(text, MB_OK);
}

// Paints the visible part of the page into an image and then shows a notice that fell due during
// the drawing. A null or empty image does nothing.
void CDravinelView::RenderWindowPicture(QImage* pImage, int nScrollX, int nScrollY)
{
    if (!pImage || pImage->isNull())
        return;
    {
        // The inner block ends the device context, and with it the painting on the image, before a
        // message box can open.
        CDC dc(pImage);
        // The origin moves against the scroll position: at a scroll of 100, the point 100 of the
        // page lands on the first pixel.
        dc.SetViewportOrg(-nScrollX, -nScrollY);
        OnDraw(&dc);
    }
    ShowPendingNotice();
}

// Mode 0 paints the paper under the frames, with its grey surroundings on screen. Other modes draw
// the dotted layout range and belong after the frames, or the frames would cover it.
void CDravinelView::DrawPageBackground(CDC* pDC, int nFactor, int nMode, BOOL bPrinting)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    const int screenDpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    if (nMode == 0) {
        int cx = 0, cy = 0;
        doc->GetPageExtent(&cx, &cy);
        const RECT page{0, 0, MulDivRound(cx, nFactor, 10000), MulDivRound(cy, nFactor, 10000)};
        // On paper there is no surrounding area and no guide layer, so the white page is enough.
        if (bPrinting) {
            pDC->FillSolidRect(&page, RGB(255, 255, 255));
            return;
        }
        // The far corner of the picture in page units, wherever the page is scrolled to, rounded
        // outwards: the grey reaches the window's last pixel at any zoom and pixel ratio.
        const DeviceCaps& caps = pDC->Caps();
        const QPointF farCorner = pDC->Mapping().inverted().map(
            QPointF(caps.width > 0 ? caps.width : viewport()->width(), caps.height > 0 ? caps.height : viewport()->height()));
        // The small subtraction keeps rounding noise from adding a unit: 800.0000001 stays 800,
        // while 800.3 becomes 801.
        const int clientW = int(std::ceil(farCorner.x() - 1e-6)), clientH = int(std::ceil(farCorner.y() - 1e-6));
        const int bottom = std::max(clientH, int(page.bottom));
        // The right strip reaches the bottom and the lower one only spans the page width, so the
        // corner is painted once. The maxima keep both from turning inside out when the page is
        // larger than the window.
        const RECT right{page.right, 0, std::max(clientW, int(page.right)), bottom};
        const RECT below{0, page.bottom, page.right, bottom};
        pDC->FillSolidRect(&right, 6579300);
        pDC->FillSolidRect(&below, 6579300);
        pDC->FillSolidRect(&page, 16777215);
        // The lowest guide layer goes directly on the white paper, before any frame.
        DrawScreenOverlay(pDC, 1);
        return;
    }
    if (bPrinting || doc->m_bNoLayoutRange || doc->m_bHideGuides)
        return;
    // The layout range: the joined page, the sheet or the card being edited, less the margins.
    int outerW = doc->m_iPaperWidth, outerL = doc->m_iPaperLength;
    const int code = doc->m_iPaperCode;
    if (IsPosterCode(code)) {
        const int cols = GetPosterColumns(code), rows = GetPosterRows(code);
        outerW *= cols;
        outerL *= rows;
        if (Digit(doc->m_iOverlapCode, 1) == 1) {
            // Each joint takes one overlap off the joined size. The stored value is in hundredths
            // of a millimetre and becomes 600ths of an inch, rounded: 100 gives 24, so three
            // columns lose 48.
            outerW -= (cols - 1) * ((GetDigits(2, 5, doc->m_iOverlapCode) * 60 + 127) / 254);
            outerL -= (rows - 1) * ((GetDigits(6, 9, doc->m_iOverlapCode) * 60 + 127) / 254);
        }
    } else if (GetPaperClass(code) == 11) {
        const int side = Digit(m_iSheetOptions, 2);
        // Sides 2 and 4 edit the whole sheet and keep its size; the others edit one card, whose
        // width and length change places in landscape.
        if (side != 2 && side != 4) {
            outerW = doc->m_iOrientation == 2 ? m_iCardLength : m_iCardWidth;
            outerL = doc->m_iOrientation == 2 ? m_iCardWidth : m_iCardLength;
        }
    }
    RECT range{doc->m_iLayoutLeft, doc->m_iLayoutTop, outerW - doc->m_iLayoutRight, outerL - doc->m_iLayoutBottom};
    // For a temporary range on a landscape card sheet the margins turn with the card: top and left
    // change places, and so do bottom and right.
    if (GetPaperClass(code) == 11 && doc->m_iOrientation == 2 && m_iTempRange > 0)
        range = RECT{doc->m_iLayoutTop, doc->m_iLayoutLeft, outerW - doc->m_iLayoutBottom,
                     outerL - doc->m_iLayoutRight};
    // From 600ths of an inch to screen pixels, so 600 becomes 96 on a 96 dpi screen.
    range = MulDivRect(range.left, range.top, range.right, range.bottom, screenDpi, 600);
    CPen pen(PS_DOT, 1, 15119485);
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(range.left, range.top);
    pDC->LineTo(range.right, range.top);
    pDC->LineTo(range.right, range.bottom);
    pDC->LineTo(range.left, range.bottom);
    pDC->LineTo(range.left, range.top);
    // The old pen goes back in before the local one is destroyed, as a pen must not be deleted
    // while it is selected.
    pDC->SelectObject(old);
    (void)nFactor;
}
