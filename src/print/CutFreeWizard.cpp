/*
 * Supplies the values and Japanese texts for registering a paper for borderless printing. The
 * functions keep no shared state and can be called in any order. Most of the name handling works
 * on one tab-separated string with the printer, overflow, paper name and quality in that order.
 * SplitNames reads it for the closing report, while WithPaperName rewrites its third field and
 * ProvisionalFixName uses that to test candidate names.
 */
#include "print/CutFreeWizard.h"

#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/Arrays.h"
#include "platform/core/Crt.h"
#include "platform/core/TextCodec.h"

#include <utility>

namespace cutfree {

int PosterCodeOf(int nPaperIndex)
{
    // The paper index goes into digits 7 and 6 above the fixed 10202, so index 21 gives 2110202.
    return SetDigits(10202, nPaperIndex, 7, 6);
}

void SheetSizeOf(int nPaperCode, int nOrientation, int* pWidth, int* pLength)
{
    int w = GetCutFreePaperInfo(nPaperCode, 1), l = GetCutFreePaperInfo(nPaperCode, 2);
    if (nOrientation == 2)
        std::swap(w, l);
    *pWidth = w;
    *pLength = l;
}

int SheetPagesOf(int nPaperIndex)
{
    return nPaperIndex == 21 || nPaperIndex == 31 ? 2 : 1;
}

CString JobTextOf(int nPaperCode, const CString& strPrinter)
{
    CString job;
    job.Format("KattoFuyou@%d@%s@%s@%s", nPaperCode == 291 || nPaperCode == 1000 ? 2 : 1,
               strPrinter.GetString(), J("はみ出し量").GetString(), J("用紙名").GetString());
    return job;
}

BOOL SplitNames(const CString& strNames, CString names[4])
{
    CStringArray parts;
    SplitString(&parts, strNames, "\t");
    // On failure the caller's array stays as it was; fields after the fourth are ignored.
    if (parts.GetSize() < 4)
        return FALSE;
    for (int i = 0; i < 4; ++i)
        names[i] = parts[i];
    return TRUE;
}

CString WithPaperName(const CString& strNames, const CString& strPaperName)
{
    CStringArray parts;
    SplitString(&parts, strNames, "\t");
    // Padding guarantees that field 3 exists before it is replaced. Fields beyond the fourth
    // survive, because the join below runs over the whole array.
    while (parts.GetSize() < 4)
        parts.Add(CString());
    parts[2] = strPaperName;
    CString out = parts[0];
    for (int i = 1; i < parts.GetSize(); ++i)
        out += "\t" + parts[i];
    return out;
}

CString ProvisionalFixName(const CString& strNames, const std::function<bool(const CString&)>& taken)
{
    CString name;
    // Ends only when taken() answers false, so the callback must refuse some name. It is asked
    // about the whole names part, not the bare name.
    for (int n = 1;; ++n) {
        name.Format(J("取りあえずの新規登録を修正_(%d)").GetString(), n);
        if (!taken(WithPaperName(strNames, name)))
            return name;
    }
}

CString NormalPrintingText(const CString& strQuality)
{
    return J("次に表示されるプリンタのプロパティで、以下の２点を設定\n\n") +
           J("　　１、フチなし印刷をしない（通常の印刷）\n") + J("　　２，印刷品質を「") + strQuality +
           J("」\n\n") + J("「ＯＫ」を押してプロパティを閉じます。");
}

CString BorderlessPrintingText(const CString& strOverflow, const CString& strQuality)
{
    CString text = J("今度は以下の３点を設定") + J("\n\n　　１、フチなし印刷をする") + J("\n　　２，はみ出し量を「") +
                   strOverflow + J("」");
    if (strOverflow == J("標準"))
        text += J("（変更しない）");
    return text + J("\n　　３，印刷品質を「") + strQuality + J("」（先ほどと同じ）") +
           J("\n\n「ＯＫ」を押してプロパティを閉じます。");
}

BOOL OffsetsLookNormal(const CString& strRecord, int nOffsetX, int nOffsetY)
{
    return nOffsetX == crt::atoi(CutFreeItemOf(11, strRecord)) || nOffsetY == crt::atoi(CutFreeItemOf(12, strRecord));
}

CString RegisteredReport(const CString& strNames)
{
    CString names[4];
    // The result is not checked: with fewer than four fields the names stay empty and the report
    // shows its captions alone.
    SplitNames(strNames, names);
    return J("次のように登録しました。\r\n\r\n") + J("用紙識別名；　") + names[2] + "\r\n" + J("印刷品質　：　") +
           names[3] + "\r\n" + J("はみ出し量：　") + names[1] +
           J("\n\nメニュー「ポスター印刷」「ポスター印刷設定」の画面で\n「カット不要印刷に設定する」にチェック\n「設定データ変更」で呼び出せます。");
}

CString ProvisionalRenamedReport(const CString& strName, int nCode)
{
    CString text = J("用紙識別名を次のように変更しました。\n") + strName;
    if (nCode == 35)
        text += J("\n\n※ 用紙を識別できる名称に変更することをお薦めします。\n　変更は　メニューの「ポスター印刷」→\n　「カット不要印刷設定」→「用紙識別名変更」");
    return text;
}

} // namespace cutfree
