// CDravinelView: the manuals and help commands. The local manuals lie in the program's own
// folder; the online pages are addresses from the settings, and where a setting holds none the
// matching page of the shipped manual opens instead.
#include "view/DravinelView.h"

#include "document/FolderPaths.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

const char kLocalHelpFailed[] = "ローカルのヘルプファイルを表示できません。\nオンラインヘルプを選択して下さい。";
const char kPdfFailed[] = "説明のファイルを表示できません。\nＰＤＦファイルを開けるソフトを確認してください。";
const char kOnlineFailed[] = "ヘルプファイルを表示できません。";

// Only web addresses are handed to the desktop from the settings: a setting must not open a
// local program or file.
bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == "https" || url.scheme() == "http");
}

} // namespace

BOOL CDravinelView::OpenUrl(const QUrl& url)
{
    if (m_fnOpenUrl)
        return m_fnOpenUrl(url) ? TRUE : FALSE;
    return QDesktopServices::openUrl(url) ? TRUE : FALSE;
}

QUrl CDravinelView::ShippedPageUrl(const char* pszFile, const char* pszFragment)
{
    const QString path = ToQString(GetFolderPath(0)) + QString::fromUtf8(pszFile);
    if (GetFolderPath(0).IsEmpty() || !QFileInfo(path).isFile())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(path);
    if (pszFragment && *pszFragment)
        url.setFragment(QString::fromUtf8(pszFragment));
    return url;
}

BOOL CDravinelView::OpenShippedPage(const char* pszFile, const char* pszFragment)
{
    const QUrl url = ShippedPageUrl(pszFile, pszFragment);
    return !url.isEmpty() && OpenUrl(url);
}

BOOL CDravinelView::OpenAddressOrPage(const char* pszKey, const char* pszFile, const char* pszFragment)
{
    const QString address = ToQString(profile::GetString(pszKey));
    if (address.isEmpty())
        return OpenShippedPage(pszFile, pszFragment);
    const QUrl url(address, QUrl::StrictMode);
    return IsWebAddress(url) && OpenUrl(url);
}

void CDravinelView::OpenManual(int nCode)
{
    static const char* const files[] = {"manual.htm", "menu_betu.htm", "sin_kinou.htm",
                                        "sinki_touroku.pdf", "atai_yomitori.pdf", "posuta_insatu.pdf"};
    if (nCode < 1 || nCode > 6)
        return;
    if (IsCommandBlocked(11))
        return;
    if (!OpenShippedPage(files[nCode - 1]))
        AfxMessageBox(J(nCode <= 3 ? kLocalHelpFailed : kPdfFailed));
}

void CDravinelView::OpenOnlinePage(const char* pszKey, const char* pszFailure)
{
    // The shipped pages that stand for the online ones.
    static const struct { const char* key; const char* file; const char* fragment; } pages[] = {
        {"ManualURL", "manual.htm", nullptr},
        {"VideoURL", "manual.htm", "video"},
        {"PurposeURL", "sin_kinou.htm", nullptr},
        {"ManualBasicUrl", "manual.htm", nullptr},
    };
    const char* file = "manual.htm";
    const char* fragment = nullptr;
    for (const auto& p : pages)
        if (qstrcmp(p.key, pszKey) == 0) {
            file = p.file;
            fragment = p.fragment;
        }
    if (!OpenAddressOrPage(pszKey, file, fragment))
        AfxMessageBox(J(pszFailure));
}

void CDravinelView::OnManualShow() { OpenManual(1); }
void CDravinelView::OnManualMenuIndex() { OpenManual(2); }
void CDravinelView::OnManualNewFeatures() { OpenManual(3); }
void CDravinelView::OnManualCutFreeSteps() { OpenManual(4); }
void CDravinelView::OnManualReadValues() { OpenManual(5); }
void CDravinelView::OnManualPosterSetup() { OpenManual(6); }

void CDravinelView::OnManualOnline()
{
    if (!IsCommandBlocked(11))
        OpenOnlinePage("ManualURL", kOnlineFailed);
}

void CDravinelView::OnManualVideo()
{
    if (!IsCommandBlocked(11))
        OpenOnlinePage("VideoURL", "ビデオマニュアルの目次を表示できません。");
}

void CDravinelView::OnManualByPurpose()
{
    if (!IsCommandBlocked(11))
        OpenOnlinePage("PurposeURL", kOnlineFailed);
}

void CDravinelView::OnHelpLocal()
{
    if (!OpenShippedPage("manual.htm"))
        AfxMessageBox(J(kLocalHelpFailed));
}

void CDravinelView::OnHelpOnline()
{
    OpenOnlinePage("ManualURL", kOnlineFailed);
}

void CDravinelView::OnHelpUpgradeInfo()
{
    if (AfxMessageBox(J("「ルポカ」のホームページに接続して、\nバージョンアップ情報を取得しますか。"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (OpenAddressOrPage("UpgradeURL", "version.htm"))
        return;
    // Where no home page is set, the message names the shipped page on versions and updates.
    CString home = profile::GetString("HomeURL");
    if (home.IsEmpty()) {
        const QUrl page = ShippedPageUrl("version.htm");
        if (!page.isEmpty())
            home = FromQString(page.toLocalFile());
    }
    AfxMessageBox(J("インターネットに接続できませんでした。\nインターネットに接続できる環境で\n") + home
                  + J("\nをご覧下さい。"));
}
