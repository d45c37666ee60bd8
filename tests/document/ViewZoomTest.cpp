// The page view's plain state: zoom list and calculation, scroll sizes, 96-dpi scaling, the
// layout defaults and the initial update's profile settings.
#include "document/DocumentFixture.h"
#include "platform/core/Profile.h"

namespace {

class ViewZoom : public DocumentFixture {
protected:
    // Sets the resolution as well as the paper, so a test that wants another resolution must
    // change it after this call. The paper size is in 1/600 inch: 210 mm / 25.4 x 600 = 4961. Zoom
    // index and scale stay as they are.
    void A4Portrait()
    {
        view.m_iScreenDpi = 96;
        doc.m_iPaperCode = 9;
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
    }
};

TEST_F(ViewZoom, ZoomListScalesAndFits)
{
    // The scale works as a divisor: 1000 is full size and 4000 a quarter of it. Index 0 takes the
    // larger of the two fits, so the whole page shows; index 1 takes the length fit and index 2
    // the width fit. An index outside the list, such as 12 or -1, gives 1000.
    struct Case { int index, widthFit, lengthFit, scale; } cases[] = {
        {0, 801, 2268, 2268}, {0, 2673, 567, 2673}, {1, 801, 2268, 2268}, {2, 801, 2268, 801},
        {3, 1, 1, 4000},      {6, 1, 1, 1000},      {8, 1, 1, 670},       {11, 1, 1, 120},
        {12, 1, 1, 1000},     {-1, 1, 1, 1000},
        // A fit that cannot be computed stays at the list's smallest zoom, never 0.
        {0, 0, 0, 4000},      {1, 5, -3, 4000},     {2, 0, 9, 4000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDravinelViewState::ZoomScale(c.index, c.widthFit, c.lengthFit), c.scale) << c.index;
    EXPECT_EQ(CDravinelViewState::GetZoomListText(0), J("用紙全面"));
    EXPECT_EQ(CDravinelViewState::GetZoomListText(11), "800%");
    EXPECT_EQ(CDravinelViewState::GetZoomListText(12), "");
}

TEST_F(ViewZoom, FitTakesTheTighterSideAndGuardsAnEmptyClientOrPage)
{
    A4Portrait();
    doc.m_iZoomIndex = 0;
    // Wide window: (((96 x 7016 + 300) / 600) x 1000 + 250) / 500 = 2246, x 101 / 100 = 2268.
    view.CalcZoom(0, 0, 1000, 500);
    EXPECT_EQ(doc.m_iScale, 2268);
    // Narrow window: the width fit (794000 + 150) / 300 = 2647 -> 2673.
    view.CalcZoom(0, 0, 300, 2000);
    EXPECT_EQ(doc.m_iScale, 2673);
    // Index 2 uses the width alone: (794000 + 500) / 1000 = 794, x 101 / 100 = 801, although the
    // length would need 2268.
    doc.m_iZoomIndex = 2;
    view.CalcZoom(0, 0, 1000, 500);
    EXPECT_EQ(doc.m_iScale, 801);

    // A collapsed pane or an empty page never gives a scale of 0.
    doc.m_iZoomIndex = 0;
    EXPECT_EQ(view.CalcZoom(0, 0, 0, 0), 1);
    EXPECT_EQ(doc.m_iScale, 4000);
    // Right and bottom lie before left and top, so both client sizes are negative; they are
    // handled like the empty client above.
    view.CalcZoom(10, 10, 5, 5);
    EXPECT_EQ(doc.m_iScale, 4000);
    doc.m_iPaperWidth = doc.m_iPaperLength = 0;
    // The return value tells the cases apart: 0 for a page without size, 1 for a collapsed client,
    // though both leave the scale at 4000.
    EXPECT_EQ(view.CalcZoom(0, 0, 1000, 500), 0);
    EXPECT_EQ(doc.m_iScale, 4000);

    // While a sheet layer is edited the second zoom index counts.
    A4Portrait();
    doc.m_iZoomIndex = 0;
    doc.m_iZoomIndex2 = 9;
    // Sheet options 20 and 40 switch to the second index, where 9 stands for scale 500. With 30
    // the first index counts again, and its whole-page fit returns to 2268.
    view.m_iSheetOptions = 20;
    view.CalcZoom(0, 0, 1000, 500);
    EXPECT_EQ(doc.m_iScale, 500);
    view.m_iSheetOptions = 40;
    view.CalcZoom(0, 0, 1000, 500);
    EXPECT_EQ(doc.m_iScale, 500);
    view.m_iSheetOptions = 30;
    view.CalcZoom(0, 0, 1000, 500);
    EXPECT_EQ(doc.m_iScale, 2268);
}

TEST_F(ViewZoom, ScrollSizesCoverTheJoinedSheets)
{
    A4Portrait();
    doc.m_iScale = 1000;
    ASSERT_EQ(view.UpdateScrollSizes(), 1);
    // 4961 x 96 / 600 = 793.76 and 7016 x 96 / 600 = 1122.56, truncated.
    EXPECT_EQ(view.m_sizeScroll, (SIZE{793, 1122}));
    doc.m_iPaperCode = 410302; // 3 sheets across, 2 down
    view.UpdateScrollSizes();
    // The sheets are joined before the division truncates: 3 x 4961 x 96 / 600 = 2381.28, whereas
    // three single widths of 793 would give only 2379.
    EXPECT_EQ(view.m_sizeScroll, (SIZE{2381, 2245}));
    doc.m_iPaperCode = 100410302; // not a joined-sheet code
    view.UpdateScrollSizes();
    EXPECT_EQ(view.m_sizeScroll, (SIZE{793, 1122}));
    doc.m_iScale = 500;
    view.UpdateScrollSizes();
    // Half the scale doubles the size before truncation: 1587.52 becomes 1587, not 2 x 793 = 1586.
    EXPECT_EQ(view.m_sizeScroll, (SIZE{1587, 2245}));

    // Without paper, resolution or scale nothing changes.
    doc.m_iPaperWidth = 0;
    EXPECT_EQ(view.UpdateScrollSizes(), 0);
    EXPECT_EQ(view.m_sizeScroll, (SIZE{1587, 2245}));
    A4Portrait();
    // Must follow A4Portrait(), which sets the resolution back to 96.
    view.m_iScreenDpi = 0;
    EXPECT_EQ(view.UpdateScrollSizes(), 0);
}

TEST_F(ViewZoom, ScaleToDpiRoundsHalfAwayFromZero)
{
    // The value is multiplied by dpi / 96. At 144 dpi, 1 becomes 1.5 and so 2, while -1 becomes
    // -2; at 72 dpi, 3 becomes 2.25 and so 2.
    struct Case { int dpi, v, out; } cases[] = {
        {120, -1, -1}, {120, 1, 1}, {120, 0, 0}, {144, 390, 585}, {144, 1, 2}, {144, -1, -2},
        {96, -7, -7},  {72, 2, 2},  {72, -2, -2}, {72, 3, 2},     {72, -3, -2},
    };
    for (const Case& c : cases) {
        view.m_iScreenDpi = c.dpi;
        EXPECT_EQ(view.ScaleToDpi(c.v), c.out) << c.v << "@" << c.dpi;
    }
}

TEST_F(ViewZoom, LayoutDefaultsOfAFreshProfileAndTheLayoutRangeOption)
{
    view.m_iOptions2 = 11111050;
    view.LoadLayoutDefaults();
    EXPECT_EQ(doc.m_iPaperCode, 9);
    EXPECT_EQ(doc.m_iPaperWidth, 4961);
    EXPECT_EQ(doc.m_iPaperLength, 7016);
    EXPECT_EQ(doc.m_iOrientation, 1);
    EXPECT_EQ(doc.m_iLayoutTop, 354);
    EXPECT_EQ(doc.m_iLayoutRight, 354);
    EXPECT_EQ(doc.m_iPrintScale, 10000);
    EXPECT_EQ(doc.m_iScalePreset, -1);
    EXPECT_EQ(view.m_nCardCols, 1);
    EXPECT_EQ(view.m_nCardRows, 1);
    EXPECT_EQ(view.m_iCardWidth, 0);
    EXPECT_FALSE(doc.m_bNoLayoutRange);
    EXPECT_TRUE(host.Has("CheckOrientationButtons(1)"));
    EXPECT_TRUE(host.Has("ApplyPrinterOrientation()"));

    // The profile is read inside LoadLayoutDefaults(), so these entries have to be written before
    // the call.
    profile::WriteInt("PaperOrientation", 2);
    profile::WriteInt("CardRetuSuu", 3);
    view.m_iOptions2 = 11011050; // digit 6 = 0: the whole page is the range
    view.LoadLayoutDefaults();
    EXPECT_TRUE(doc.m_bNoLayoutRange);
    EXPECT_EQ(view.m_iLayoutFlags % 10, 1);
    EXPECT_EQ(doc.m_iOrientation, 2);
    EXPECT_EQ(view.m_nCardCols, 3);
    EXPECT_TRUE(host.Has("CheckOrientationButtons(2)"));
    // The flag has to be cleared again by a load with digit 6 set, not merely left unset.
    view.m_iOptions2 = 11111050;
    view.LoadLayoutDefaults();
    EXPECT_FALSE(doc.m_bNoLayoutRange);
    // Both entries go back to 1, the value the fresh profile gave above.
    profile::WriteInt("PaperOrientation", 1);
    profile::WriteInt("CardRetuSuu", 1);
}

TEST_F(ViewZoom, InitialUpdateReadsLimitsOptionsAndPrinterChoice)
{
    profile::WriteString("KiteiP", "PDF");
    profile::WriteInt("seigen", 250);
    // Starts away from 0 so that the check below shows the initial update resetting the index.
    doc.m_iZoomIndex = 5;
    view.InitialUpdateState(0);
    EXPECT_EQ(view.m_iScreenDpi, 96); // no resolution reported: every division stays defined
    EXPECT_EQ(doc.m_nFrameLimit, 250);
    EXPECT_EQ(doc.m_nCharLimit, 1500);
    EXPECT_EQ(doc.m_nJoinLimit, 16);
    EXPECT_EQ(view.m_iMessageFlags, 11111111);
    EXPECT_EQ(view.m_iOptions1, 11111111);
    EXPECT_EQ(view.m_iOptions2, 11111050);
    EXPECT_EQ(view.m_iShownVersion, 0);
    // The stored printer name comes back with a 7 in front of it.
    EXPECT_EQ(view.m_strPrinterChoice, "7PDF");
    EXPECT_EQ(view.m_crCropMark, COLORREF(33023));
    EXPECT_EQ(doc.m_iRangeTop, doc.m_iLayoutTop);
    EXPECT_EQ(doc.m_iRangeLeft, 354);
    // Rounded, unlike the scroll sizes: 1889.76 becomes 1890.
    EXPECT_EQ(view.m_iMaxWidth, 1890); // 500 / 25.4 x 96
    EXPECT_EQ(view.m_iMaxHeight, 1890);
    EXPECT_EQ(doc.m_iZoomIndex, 0);
    EXPECT_FALSE(view.m_strDocFolder.IsEmpty());
    EXPECT_FALSE(view.m_strSettingsFolder.IsEmpty());
    EXPECT_FALSE(view.m_strWorkPrefix.IsEmpty());
    EXPECT_TRUE(host.Has("ReadPrinterResolution()"));

    profile::WriteString("BunsyoPath", "/tmp/docs/");
    view.InitialUpdateState(144);
    EXPECT_EQ(view.m_strDocFolder, "/tmp/docs/");
    EXPECT_EQ(view.m_iScreenDpi, 144);
    // Overwrites what this test stored, so that a later read of the profile does not get its
    // folder, printer or frame limit.
    profile::WriteString("BunsyoPath", "");
    profile::WriteString("KiteiP", "");
    profile::WriteInt("seigen", 100);
}

} // namespace
