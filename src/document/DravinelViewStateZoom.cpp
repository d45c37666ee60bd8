// The page view's settings at its initial update, the layout defaults, the zoom calculation and
// the scroll sizes: plain arithmetic over the document and the view state.
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/PackedDigits.h"
#include "platform/core/Profile.h"

#include <climits>
#include <cstdint>

namespace {

struct ZoomEntry {
    const char* text;  // UTF-8
    int scale;         // 0: one of the fits
};

// The position is the zoom index that ZoomScale receives, so the order must match its cases 0 to
// 2. A scale is the reduction times 1000: 100% is 1000, 200% is 500, 400% is 250; some entries are
// rounded, such as 1330 for 75%.
const ZoomEntry kZoomList[CDravinelViewState::kZoomListCount] = {
    {"用紙全面", 0}, {"用紙長", 0}, {"用紙幅", 0}, {"25%", 4000},  {"50%", 2000},  {"75%", 1330},
    {"100%", 1000},  {"125%", 800}, {"150%", 670}, {"200%", 500}, {"400%", 250}, {"800%", 120},
};

// The scale of the most reduced entry of the list: what a fit shows when it cannot be computed.
constexpr int kSmallestZoomScale = 4000;

// ((((dpi × extent + 300) / 600) × 1000 + client / 2) / client) × 101 / 100, each division
// truncating; 64-bit so that a poster of many sheets cannot overflow.
int FitScale(int nDpi, int nExtent, int nClient)
{
    // A client area without extent would divide by zero; the 0 returned here becomes
    // kSmallestZoomScale in ZoomScale.
    if (nClient <= 0)
        return 0;
    // At 96 dpi an extent of 4961 gives 794 dots; in a client of 800 that is 993, and the extra
    // hundredth makes it 1002. A larger scale is a smaller picture, so the page ends just inside
    // the client area.
    const std::int64_t dots = (std::int64_t(nDpi) * nExtent + 300) / 600;
    const std::int64_t fit = ((dots * 1000 + nClient / 2) / nClient) * 101 / 100;
    return fit > INT_MAX ? INT_MAX : int(fit);
}

} // namespace

CString CDravinelViewState::GetZoomListText(int nIndex)
{
    if (nIndex < 0 || nIndex >= kZoomListCount)
        return CString();
    return J(kZoomList[nIndex].text);
}

int CDravinelViewState::ZoomScale(int nIndex, int nWidthFit, int nLengthFit)
{
    int scale = 1000;
    switch (nIndex) {
    case 0:
        // The larger scale reduces more, so the page fits in both directions: with fits 1002 and
        // 1400 the result is 1400.
        scale = nWidthFit > nLengthFit ? nWidthFit : nLengthFit;
        break;
    case 1:
        scale = nLengthFit;
        break;
    case 2:
        scale = nWidthFit;
        break;
    default:
        // An index outside the list keeps the starting value 1000, which is 100%.
        if (nIndex > 2 && nIndex < kZoomListCount)
            scale = kZoomList[nIndex].scale;
        break;
    }
    // Later code divides by the scale: an empty page or a vanished client area must not give 0.
    return scale > 0 ? scale : kSmallestZoomScale;
}

// Both fits are worked out whichever index is set, then the chosen scale goes into the document
// before UpdateScrollSizes, which reads it from there. Returns 1 when scroll sizes were set, 0
// when a paper size or the resolution is missing.
int CDravinelViewState::CalcZoom(int nLeft, int nTop, int nRight, int nBottom)
{
    CDravinelDoc& doc = *m_pDocument;
    int w = 0, l = 0;
    doc.GetPageAspect(&w, &l);
    const int widthFit = FitScale(m_iScreenDpi, w, nRight - nLeft);
    const int lengthFit = FitScale(m_iScreenDpi, l, nBottom - nTop);
    const int layer = GetDigits(2, 2, m_iSheetOptions);
    const int index = (layer == 2 || layer == 4) ? doc.m_iZoomIndex2 : doc.m_iZoomIndex;
    doc.m_iScale = ZoomScale(index, widthFit, lengthFit);
    return UpdateScrollSizes();
}

BOOL CDravinelViewState::GetScrollTotalSize(int* pWidth, int* pHeight) const
{
    const CDravinelDoc& doc = *m_pDocument;
    // A zero scale or resolution has no usable size; on FALSE the two outputs stay untouched, so
    // callers must test the result.
    if (doc.m_iPaperWidth == 0 || doc.m_iPaperLength == 0 || m_iScreenDpi == 0 || doc.m_iScale <= 0)
        return FALSE;
    int cols = 1, rows = 1;
    // Digit 5 equal to 1 in a code below 100000000 marks a grid of sheets, columns in digits 3 and
    // 4, rows in 1 and 2; any other code counts as one sheet.
    const int code = doc.m_iPaperCode;
    if (GetDigits(5, 5, code) == 1 && code < 100000000) {
        cols = GetDigits(3, 4, code);
        rows = GetDigits(1, 2, code);
        // A damaged code with no sheets still shows one.
        if (cols < 1)
            cols = 1;
        if (rows < 1)
            rows = 1;
    }
    // Paper sizes count 600 to the inch. A width of 4961 at 96 dpi, scale 1000 and one column
    // gives 793.76, cut to 793. Doubles hold the product, which may pass the int range before the
    // division.
    const double div = double(doc.m_iScale) * 600.0;
    const double width = double(doc.m_iPaperWidth) * m_iScreenDpi * cols / div * 1000;
    const double height = double(doc.m_iPaperLength) * m_iScreenDpi * rows / div * 1000;
    *pWidth = width >= INT_MAX ? INT_MAX : int(width);
    *pHeight = height >= INT_MAX ? INT_MAX : int(height);
    return TRUE;
}

int CDravinelViewState::UpdateScrollSizes()
{
    int w = 0, h = 0;
    if (!GetScrollTotalSize(&w, &h))
        return 0;
    SetScrollSizes(w, h);
    return 1;
}

void CDravinelViewState::SetScrollSizes(int nWidth, int nHeight)
{
    m_sizeScroll = SIZE{nWidth, nHeight};
}

int CDravinelViewState::ScaleToDpi(int nLength96) const
{
    if (nLength96 == 0)
        return 0;
    const std::int64_t v = std::int64_t(nLength96) * m_iScreenDpi;
    // Half rounds away from zero on either side: 5 at 144 dpi is 720, plus 48 is 768, giving 8; -5
    // gives -8.
    return int(nLength96 > 0 ? (v + 48) / 96 : (v - 48) / 96);
}

void CDravinelViewState::LoadLayoutDefaults()
{
    CDravinelDoc& doc = *m_pDocument;
    doc.m_iLayoutTop = profile::GetInt("ReiautoWakuTop", 354);
    doc.m_iLayoutBottom = profile::GetInt("ReiautoWakuBottom", 354);
    doc.m_iLayoutLeft = profile::GetInt("ReiautoWakuLeft", 354);
    doc.m_iLayoutRight = profile::GetInt("ReiautoWakuRight", 354);
    doc.m_iPrintScale = profile::GetInt("InsatuSyukusyakuRitu", 10000);
    doc.m_iPrintAdjustTop = profile::GetInt("InsatuCyouseiTop", 0);
    doc.m_iPrintAdjustLeft = profile::GetInt("InsatuCyouseiLeft", 0);
    doc.m_iPaperCode = profile::GetInt("PaperSize", 9);
    doc.m_iPaperWidth = profile::GetInt("PaperWidth", 4961);
    doc.m_iPaperLength = profile::GetInt("PaperLength", 7016);
    doc.m_iScalePreset = profile::GetInt("InsatuTeikeiSyukusyaku", -1);
    doc.m_iOrientation = profile::GetInt("PaperOrientation", 1);
    m_nCardCols = profile::GetInt("CardRetuSuu", 1);
    m_nCardRows = profile::GetInt("CardGyouSuu", 1);
    m_iCardWidth = profile::GetInt("CardWidth", 0);
    m_iCardLength = profile::GetInt("CardLength", 0);
    m_iCardLeft = profile::GetInt("CardKaisiLeft", 0);
    m_iCardTop = profile::GetInt("CardKaisiTop", 0);
    m_iCardRight = profile::GetInt("CardYohakuRight", 0);
    m_iCardBottom = profile::GetInt("CardYohakuBottom", 0);

    // Digit 6 of the options decides the flag: 0 sets digit 1 of the layout flags to 1, 1 sets it
    // to 0, another value leaves it. m_iOptions2 must therefore be loaded before this method runs.
    const int useRange = GetDigits(6, 6, m_iOptions2);
    if (useRange == 0)
        m_iLayoutFlags = SetDigits(m_iLayoutFlags, 1, 1, 1);
    else if (useRange == 1)
        m_iLayoutFlags = SetDigits(m_iLayoutFlags, 0, 1, 1);
    doc.m_bNoLayoutRange = GetDigits(1, 1, m_iLayoutFlags) != 0 ? 1 : 0;

    IDocumentHost& host = *doc.GetHost();
    host.CheckOrientationButtons(doc.m_iOrientation);
    host.ApplyPrinterOrientation();
}

// The order matters: options come before LoadLayoutDefaults, which tests m_iOptions2, and the
// screen resolution before MmToDots.
void CDravinelViewState::InitialUpdateState(int nScreenDpi)
{
    CDravinelDoc& doc = *m_pDocument;
    m_strDocFolder = profile::GetString("BunsyoPath");
    if (m_strDocFolder.IsEmpty())
        m_strDocFolder = GetFolderPath(1);
    m_strSettingsFolder = profile::GetString("lfs");
    if (m_strSettingsFolder.IsEmpty())
        m_strSettingsFolder = GetFolderPath(2);

    m_iCropMarkCode = 0;
    m_iGuideCode2 = 0;
    m_iSheetOptions = 0;
    m_iGroupCounts = 0;
    m_crCropMark = 33023;

    doc.m_nFrameLimit = profile::GetInt("seigen", 100);
    doc.m_nCharLimit = profile::GetInt("moji_jougen", 1500);
    doc.m_nJoinLimit = profile::GetInt("renketu", 16);

    m_iMessageFlags = profile::GetInt("yajirusi", 11111111);
    m_iOptions1 = profile::GetInt("op_1", 11111111);
    m_iOptions2 = profile::GetInt("op_2", 11111050);
    m_iShownVersion = profile::GetInt("stet", 0);

    const CString printer = profile::GetString("KiteiP");
    if (!printer.IsEmpty())
        m_strPrinterChoice = "7" + printer;

    // Every later division by the resolution relies on a positive value.
    m_iScreenDpi = nScreenDpi > 0 ? nScreenDpi : 96;
    InitWorkFolder();

    doc.GetHost()->ReadPrinterResolution();
    LoadLayoutDefaults();

    doc.m_iRangeLeft = doc.m_iLayoutLeft;
    doc.m_iRangeTop = doc.m_iLayoutTop;
    doc.m_iRangeRight = doc.m_iLayoutRight;
    doc.m_iRangeBottom = doc.m_iLayoutBottom;

    // Kind 1 uses the screen resolution: at 96 dpi 500 mm is 1890 dots.
    m_iMaxWidth = m_iMaxHeight = MmToDots(1, 500);
    doc.m_iZoomIndex = 0;
}
