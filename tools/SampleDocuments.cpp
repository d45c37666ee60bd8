#include "SampleDocuments.h"

#include "document/DocumentHost.h"
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "merge/MergeDataFile.h"
#include "paper/PaperTables.h"
#include "platform/core/TextCodec.h"

#include <memory>

const char* const kSampleCardSheet = "差込カード.zlw";
const char* const kSampleMergeData = "差込カード.zxt";
const char* const kSampleVertical = "縦書き.zlw";
const char* const kSamplePoster = "ポスター2枚.zlw";

namespace {

// One document with its view state, on an A4 portrait page at 96 dpi, with the program's
// layout defaults (margins 6 mm, scale 100 %, fit to the page).
class SampleDocument {
public:
    SampleDocument()
    {
        m_doc.SetView(&m_view);
        m_doc.SetHost(&m_host);
        m_view.m_iScreenDpi = 96;
        m_view.InitWorkFolder();
        m_doc.m_nFrameLimit = 100;
        m_doc.m_iPaperCode = 9;
        m_doc.m_iPaperWidth = 4961;
        m_doc.m_iPaperLength = 7016;
        m_doc.m_iOrientation = 1;
        m_doc.m_iPrintScale = 10000;
        m_doc.m_iScalePreset = -1;
        m_doc.m_iLayoutTop = m_doc.m_iLayoutBottom = m_doc.m_iLayoutLeft = m_doc.m_iLayoutRight = 354;
        m_doc.m_iRangeTop = m_doc.m_iRangeBottom = m_doc.m_iRangeLeft = m_doc.m_iRangeRight = 354;
        m_view.m_iMaxWidth = m_view.m_iMaxHeight = m_view.MmToDots(1, 500);
    }
    ~SampleDocument()
    {
        m_view.CleanupWorkFiles();
        m_doc.SetHost(nullptr);
        m_doc.SetView(nullptr);
    }

    // A text frame as the create command makes it (nCode 100 plain, 111 white-filled), then
    // given its face, direction and merge item through the edit buffer.
    int AddText(const RECT& rc, const char* text, const char* face, BOOL bVertical, int nMergeItem = 0)
    {
        m_doc.m_strText = J(text);
        m_doc.m_rcFrame = rc;
        m_doc.CreateFrame(100);
        const int i = m_doc.m_paFrames.GetSize() - 1;
        m_doc.LoadFrameToBuffer(i);
        m_doc.m_strFontName = J(face);
        if (bVertical)
            m_doc.m_iTextLayout = 2;
        if (nMergeItem > 0)
            m_doc.m_iMergeCode = nMergeItem * 10 + 1; // merge kind 1: the record's item
        m_doc.StoreBufferToFrame(i);
        return i;
    }
    void AddArrow(const RECT& rc)
    {
        m_doc.m_rcFrame = rc;
        m_doc.CreateFrame(300);
    }

    BOOL Save(const CString& strFolder, const char* name)
    {
        CString base = J(name);
        base = base.Left(base.GetLength() - 4); // without ".zlw"
        m_view.m_strDocFolder = strFolder;
        m_view.m_strDocName = base;
        return m_view.SaveDocument(FALSE);
    }

    CDravinelViewState m_view;
    CDravinelDoc m_doc;
    CDetachedHost m_host;
};

// Ten business cards on an A4 sheet, each filled from one record of the merge data.
BOOL WriteCardSheet(const CString& strFolder)
{
    const CString data = strFolder + J(kSampleMergeData);
    const char* const cells[] = {
        "会社名", "氏名", "電話番号",
        "株式会社　見本商事", "山田　太郎", "03-1234-5678",
        "見本印刷有限会社", "佐藤　花子", "06-2345-6789",
        "サンプル工房", "鈴木　一郎", "052-345-6789",
        "例題技研株式会社", "高橋　美咲", "011-456-7890",
        "試作デザイン室", "田中　健", "092-567-8901",
    };
    CStringArray list;
    for (const char* c : cells)
        list.Add(J(c));
    if (!MergeDataFile::Write(data, TRUE, 3, list))
        return FALSE;

    SampleDocument s;
    CDravinelDoc& doc = s.m_doc;
    doc.m_iPaperCode = 1001;
    CardLayout card{};
    GetPresetCardLayout(1001, &card);
    s.m_view.m_nCardCols = card.nCols;
    s.m_view.m_nCardRows = card.nRows;
    s.m_view.m_iCardWidth = card.nWidth;
    s.m_view.m_iCardLength = card.nLength;
    s.m_view.m_iCardLeft = card.nLeft;
    s.m_view.m_iCardTop = card.nTop;
    s.m_view.m_iCardRight = card.nRight;
    s.m_view.m_iCardBottom = card.nBottom;
    doc.m_iLayoutTop = doc.m_iLayoutBottom = doc.m_iLayoutLeft = doc.m_iLayoutRight = 0;
    doc.m_iRangeTop = doc.m_iRangeBottom = doc.m_iRangeLeft = doc.m_iRangeRight = 0;
    // One card is 3438 x 2078 layout units at 96 dpi.
    s.AddText({250, 200, 3200, 600}, "株式会社　見本商事", "ＭＳ ゴシック", FALSE, 1);
    s.AddText({400, 800, 3000, 1350}, "山田　太郎", "ＭＳ 明朝", FALSE, 2);
    s.AddText({1600, 1550, 3200, 1850}, "03-1234-5678", "ＭＳ ゴシック", FALSE, 3);
    doc.m_strMergeFile = data;
    return s.Save(strFolder, kSampleCardSheet);
}

// One A4 page of vertical writing.
BOOL WriteVerticalPage(const CString& strFolder)
{
    SampleDocument s;
    s.AddText({5600, 900, 7000, 10300}, "縦書きの見本", "@ＭＳ ゴシック", TRUE);
    s.AddText({900, 900, 5300, 10300},
              "春はあけぼの。やうやう白くなりゆく山ぎは、\r\n"
              "すこしあかりて、紫だちたる雲の\r\n"
              "ほそくたなびきたる。\r\n"
              "夏は夜。月のころはさらなり。\r\n"
              "やみもなほ、蛍の多く飛びちがひたる。",
              "@ＭＳ 明朝", TRUE);
    return s.Save(strFolder, kSampleVertical);
}

// A poster over two A4 sheets side by side (joined sheets: 2 across, 1 down).
BOOL WritePoster(const CString& strFolder)
{
    SampleDocument s;
    s.m_doc.m_iPaperCode = 410201;
    // The joined page is 15876 x 11226 layout units at 96 dpi.
    s.AddText({1200, 1500, 14676, 6500}, "ようこそ", "ＭＳ ゴシック", FALSE);
    s.AddText({2000, 7000, 13876, 8600}, "受付は２階です", "ＭＳ 明朝", FALSE);
    s.AddArrow({5938, 9000, 9938, 10600});
    return s.Save(strFolder, kSamplePoster);
}

} // namespace

BOOL WriteSampleDocuments(const CString& strFolder)
{
    return WriteCardSheet(strFolder) && WriteVerticalPage(strFolder) && WritePoster(strFolder);
}
