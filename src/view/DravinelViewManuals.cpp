// CDravinelView: the manuals and help commands. The local manuals lie in the program's own
// folder; the online pages are addresses from the settings, and where a setting holds none the
// matching page of the shipped manual opens instead. A page that cannot be shown is told with
// the file or address tried and why; the online help is offered only where it is another road.
#include "view/DravinelView.h"

#include "document/FolderPaths.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DesktopOpener.h"
#include "view/PageFailureMessage.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace {

const char kLocalHelpFailed[] = "ローカルのヘルプファイルを表示できません。";
const char kPdfFailed[] = "説明のファイルを表示できません。";
const char kOnlineFailed[] = "ヘルプファイルを表示できません。";
const char kHtmlAdvice[] = "ＨＴＭＬファイルを開けるソフト（ブラウザ）を確認してください。";
const char kPdfAdvice[] = "ＰＤＦファイルを開けるソフトを確認してください。";
const char kWebAdvice[] = "インターネットに接続できるか、ブラウザの設定を確認してください。";

// Only web addresses are handed to the desktop from the settings: a setting must not open a
// local program or file.
bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == "https" || url.scheme() == "http");
}

bool IsPdf(const char* pszFile)
{
    return QString::fromUtf8(pszFile).endsWith(QLatin1String(".pdf"));
}

PageMessage MessageFor(const char* pszHeader, const char* pszFile, bool bOfferOnline = false)
{
    PageMessage m;
    m.strHeader = J(pszHeader);
    m.strAdvice = J(IsPdf(pszFile) ? kPdfAdvice : kHtmlAdvice);
    m.bOfferOnline = bOfferOnline;
    return m;
}

// The online manual is another road only when its setting names a web page: without one the
// online help opens the same shipped page, which would fail the same way.
bool HasOnlineManual()
{
    return IsWebAddress(QUrl(ToQString(profile::GetString("ManualURL")), QUrl::StrictMode));
}

void ShowFailure(const PageMessage& message, const QString& target, PageFailure why)
{
    AfxMessageBox(PageFailureText(message, target, why));
}

} // namespace

void CDravinelView::OpenPage(const QUrl& url, const std::function<void(PageFailure)>& onFailure)
{
    if (m_fnOpenUrl) {
        if (!m_fnOpenUrl(url))
            onFailure(PageFailure::OpenerFailed);
        return;
    }
    // A file goes to the opener only where the desktop has a program for its type, or cannot
    // say: with none, a generic desktop's xdg-open falls back on a text browser in a terminal
    // (or nothing at all) and tells no failure.
    if (url.isLocalFile() && !DesktopOpenerPath().isEmpty()) {
        const QString type = QMimeDatabase().mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension).name();
        if (DesktopViewerFor(type) == DesktopViewer::None) {
            onFailure(PageFailure::NoViewer);
            return;
        }
    }
    if (!OpenWithDesktop(url, [onFailure] { onFailure(PageFailure::OpenerFailed); }))
        onFailure(PageFailure::NoOpener);
}

QString CDravinelView::ShippedPagePath(const char* pszFile)
{
    return ToQString(GetFolderPath(0)) + QString::fromUtf8(pszFile);
}

QUrl CDravinelView::ShippedPageUrl(const char* pszFile, const char* pszFragment)
{
    const QString path = ShippedPagePath(pszFile);
    if (GetFolderPath(0).IsEmpty() || !QFileInfo(path).isFile())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(path);
    if (pszFragment && *pszFragment)
        url.setFragment(QString::fromUtf8(pszFragment));
    return url;
}

void CDravinelView::OpenShippedPage(const char* pszFile, const char* pszFragment,
                                    const std::function<void(const QString&, PageFailure)>& onFailure)
{
    const QString path = ShippedPagePath(pszFile);
    const QUrl url = ShippedPageUrl(pszFile, pszFragment);
    if (url.isEmpty()) {
        onFailure(path, PageFailure::Missing);
        return;
    }
    OpenPage(url, [onFailure, path](PageFailure why) { onFailure(path, why); });
}

void CDravinelView::OpenAddressOrPage(const char* pszKey, const char* pszFile, const char* pszFragment,
                                      const std::function<void(const QString&, PageFailure)>& onFailure)
{
    const QString address = ToQString(profile::GetString(pszKey));
    if (address.isEmpty()) {
        OpenShippedPage(pszFile, pszFragment, onFailure);
        return;
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!IsWebAddress(url)) {
        onFailure(address, PageFailure::Refused);
        return;
    }
    OpenPage(url, [onFailure, address](PageFailure why) { onFailure(address, why); });
}

void CDravinelView::OpenManual(int nCode)
{
    static const char* const files[] = {"manual.htm", "menu_betu.htm", "sin_kinou.htm",
                                        "sinki_touroku.pdf", "atai_yomitori.pdf", "posuta_insatu.pdf"};
    if (nCode < 1 || nCode > 6)
        return;
    if (IsCommandBlocked(11))
        return;
    const char* file = files[nCode - 1];
    const PageMessage message = nCode <= 3 ? MessageFor(kLocalHelpFailed, file, HasOnlineManual())
                                           : MessageFor(kPdfFailed, file);
    OpenShippedPage(file, nullptr,
                    [message](const QString& target, PageFailure why) { ShowFailure(message, target, why); });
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
    PageMessage message = MessageFor(pszFailure, file);
    if (!profile::GetString(pszKey).IsEmpty())
        message.strAdvice = J(kWebAdvice);
    OpenAddressOrPage(pszKey, file, fragment,
                      [message](const QString& target, PageFailure why) { ShowFailure(message, target, why); });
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
    const PageMessage message = MessageFor(kLocalHelpFailed, "manual.htm", HasOnlineManual());
    OpenShippedPage("manual.htm", nullptr,
                    [message](const QString& target, PageFailure why) { ShowFailure(message, target, why); });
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
    // Where no home page is set, the message names the shipped page on versions and updates.
    CString home = profile::GetString("HomeURL");
    if (home.IsEmpty()) {
        const QUrl page = ShippedPageUrl("version.htm");
        if (!page.isEmpty())
            home = FromQString(page.toLocalFile());
    }
    OpenAddressOrPage("UpgradeURL", "version.htm", nullptr, [home](const QString&, PageFailure) {
        AfxMessageBox(J("インターネットに接続できませんでした。\nインターネットに接続できる環境で\n") + home
                      + J("\nをご覧下さい。"));
    });
}
