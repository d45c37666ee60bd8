#include "app/DravinelApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "document/FileHistory.h"
#include "document/FolderPaths.h"
#include "document/ImageSizeReading.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "resources/CommandIds.h"
#include "resources/ProgramIcon.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>

static CDravinelApp* g_app = nullptr;

// The recent-file entries: the framework's range stops before the edit commands (57634 on),
// which share the numbers above it.
static constexpr UINT kRecentFileLast = ID_FILE_MRU_FILE1 + 15;

CDravinelApp* AfxGetApp()
{
    return g_app;
}

CDravinelApp::CDravinelApp(BOOL bRealDialogs)
    : m_host(this),
      m_numberPad([this] { return m_pMainWnd ? m_pMainWnd->GetKeypadContext() : KeypadContext(); }),
      m_bRealDialogs(bRealDialogs)
{
    g_app = this;
    m_doc.SetHost(&m_host);
    if (m_bRealDialogs)
        InstallServices();
    SetImageSizeReader(&m_imageSizes);
    SetStartNotice(this);
    std::unique_ptr<PrinterBackend> installed = SetPrinterBackend(nullptr);
    m_bOwnsPrinter = installed == nullptr;
    SetPrinterBackend(std::move(installed));
}

CDravinelApp::~CDravinelApp()
{
    // The host stops answering through the main window before the window goes: while it is
    // destroyed, its windows still take events (the closing window's focus-out ends a drag) and
    // call the host, and the frame they would reach is then no longer whole.
    m_pMainWnd = nullptr;
    m_frame.reset();
    if (m_bOwnsPrinter)
        SetPrinterBackend(nullptr);
    SetImageSizeReader(nullptr);
    if (GetStartNotice() == this)
        SetStartNotice(nullptr);
    if (m_bRealDialogs)
        RemoveServices();
    m_doc.SetHost(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

bool CDravinelApp::TakeDueNotice()
{
    if (!m_bShowNotice)
        return false;
    m_bShowNotice = 0;
    return true;
}

void CDravinelApp::InstallServices()
{
    SetPrompt(&m_prompt);
    SetFileDialogs(&m_fileDialogs);
    SetNumberPad(&m_numberPad);
    SetColorDialog(&m_colorDialog);
}

void CDravinelApp::RemoveServices()
{
    SetPrompt(nullptr);
    SetFileDialogs(nullptr);
    SetNumberPad(nullptr);
    SetColorDialog(nullptr);
}

bool CDravinelApp::UpdateVersionRecord()
{
    const int recorded = profile::GetInt("Version", 0);
    if (recorded >= kVersion)
        return false;
    if (recorded < 22100) {
        const int scale = profile::GetInt("InsatuSyukusyakuRitu", 10000);
        if (scale >= 1 && scale <= 4000)
            profile::WriteInt("InsatuSyukusyakuRitu", scale * 10);
    }
    profile::WriteInt("Version", kVersion);
    return true;
}

BOOL CDravinelApp::ProcessShellCommand(const QStringList& args, CString* pPath)
{
    pPath->Empty();
    for (const QString& arg : args) {
        if (arg.startsWith('-'))
            continue; // Qt's own options are taken by QApplication; others are ignored
        if (!pPath->IsEmpty())
            continue; // one document at a time: the first path is opened
        CString path;
        if (!ToModelPath(QFileInfo(arg).absoluteFilePath(), &path))
            return TRUE; // refused with its message; the program starts untitled
        *pPath = path;
    }
    return TRUE;
}

BOOL CDravinelApp::InitInstance(const QStringList& args)
{
    const CString unusable = FindUnusableFolder();
    if (!unusable.IsEmpty()) {
        AfxMessageBox(unusable, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    m_bShowNotice = UpdateVersionRecord() ? 1 : 0;
    m_recentFiles.ReadList();
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    OnCommandRange(ID_FILE_MRU_FILE1, kRecentFileLast, [this](UINT nID) { OnOpenRecentFile(nID); });
    OnUpdateRange(ID_FILE_MRU_FILE1, kRecentFileLast, [this](CCmdUI* ui) {
        ui->Enable(int(ui->m_nID - ID_FILE_MRU_FILE1) < m_recentFiles.GetSize());
    });

    CString strFile;
    if (!ProcessShellCommand(args, &strFile))
        return FALSE;

    // Every window the program opens shows its icon (a window without one of its own takes the
    // application's).
    QApplication::setWindowIcon(ProgramIcon());
    m_frame = std::make_unique<CMainFrame>(&m_doc, &m_router);
    m_pMainWnd = m_frame.get();
    m_pMainWnd->PreCreateWindow();
    if (m_pMainWnd->OnCreate() != 0 || !m_pMainWnd->OnCreateClient())
        return FALSE;
    m_prompt.SetParent(m_pMainWnd);
    m_fileDialogs.SetParent(m_pMainWnd);
    m_colorDialog.SetParent(m_pMainWnd);
    m_router.SetRoute([this] {
        if (!m_pMainWnd)
            return std::vector<CCmdTarget*>{this};
        // A command the input pane does not handle itself goes on to the page view.
        CCmdTarget* active = m_pMainWnd->ActiveView();
        CCmdTarget* page = m_pMainWnd->m_pPageView;
        if (active != page)
            return std::vector<CCmdTarget*>{active, page, m_pMainWnd, this};
        return std::vector<CCmdTarget*>{active, m_pMainWnd, this};
    });
    m_keyFilter.SetHandler([this](int vk, bool shift, bool ctrl) -> BOOL {
        // Keys typed into a dialog (the numeric keypad, a message box) are the dialog's own.
        const QWidget* focus = QApplication::focusWidget();
        if (QApplication::activeModalWidget() || (focus && focus->window() != m_pMainWnd))
            return FALSE;
        // A menu being walked with the keys takes its own arrows and letters: the menu bar holds
        // the focus then, and an open menu hands it the keys that move to the next menu.
        if (qobject_cast<const QMenuBar*>(focus) || qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return FALSE;
        return m_pMainWnd ? m_pMainWnd->m_pPageView->HandleKeyDown(vk, shift, ctrl) : FALSE;
    });
    m_keyFilter.Install();
    m_tabFocus.Install();
    m_idleUpdate.Install();
    if (QMenu* file = m_pMainWnd->FileMenu())
        QObject::connect(file, &QMenu::aboutToShow, m_pMainWnd,
                         [this] { m_pMainWnd->UpdateRecentFileMenu(m_recentFiles); });
    m_pMainWnd->UpdateRecentFileMenu(m_recentFiles);

    m_pMainWnd->m_pPageView->OnInitialUpdate();
    m_pMainWnd->m_pInputView->OnInitialUpdate();

    const BOOL bOpened = !strFile.IsEmpty() && OpenCommandLineFile(strFile);

    m_pMainWnd->show();
    m_pMainWnd->OnSize();
    if (!bOpened)
        SetWindowTitle(J("無題"));
    m_router.UpdateAll();
    return TRUE;
}

BOOL CDravinelApp::OpenCommandLineFile(const CString& strPath)
{
    CDravinelView* view = m_pMainWnd->m_pPageView;
    const int nResult = view->OpenDocument(strPath);
    if (nResult == 0) {
        view->AddToFileHistory(strPath);
        return TRUE;
    }
    // The reader reports what it found in a file; a file that is not there is told here.
    if (nResult == 1 && !FileExists(strPath))
        TellFileNotFound(strPath);
    return FALSE;
}

void CDravinelApp::SetWindowTitle(const CString& strName)
{
    if (m_pMainWnd)
        m_pMainWnd->setWindowTitle(ToQString(strName + " - " + J("ルポカ")));
}

void CDravinelApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    dlg.exec();
}

void CDravinelApp::OnFilePrintSetup()
{
    CDravinelView* view = m_pMainWnd->m_pPageView;
    if (view->IsCommandBlocked(11))
        return;
    PrinterBackend& backend = ThePrinter();
    // The printers as the print system has them now: a spooler may have started since.
    backend.Rescan();
    PrinterSettings& settings = backend.Settings();
    QPrinter printer;
    if (!settings.printerName.IsEmpty())
        printer.setPrinterName(ToQString(settings.printerName));
    printer.setPageOrientation(settings.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    QPrintDialog dlg(&printer, m_pMainWnd);
    dlg.setWindowTitle(QString::fromUtf8("プリンタの設定"));
    dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dlg.exec() == QDialog::Accepted) {
        const CString name = FromQString(printer.printerName());
        if (!name.IsEmpty() && name != settings.printerName)
            backend.SelectPrinter(name);
        backend.Settings().orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                                             ? DMORIENT_LANDSCAPE
                                             : DMORIENT_PORTRAIT;
        const int paper = PaperForPageSize(printer.pageLayout().pageSize());
        if (paper > 0)
            backend.Settings().paper = paper;
    }
    m_host.ReadPrinterResolution();
    view->RefitView();
    m_host.UpdateOverlapTotal();
}

void CDravinelApp::OnOpenRecentFile(UINT nID)
{
    const int nIndex = int(nID) - int(ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_recentFiles.GetSize())
        return;
    CDravinelView* view = m_pMainWnd->m_pPageView;
    if (view->IsCommandBlocked(11))
        return;
    if (view->QuerySaveChanges(FALSE))
        return;
    const CString path = m_recentFiles[nIndex];
    const int nResult = view->OpenDocument(path);
    if (nResult == 0) {
        view->AddToFileHistory(path);
    } else if (nResult == 1) {
        if (AfxMessageBox(J("指定のフォルダには該当するファイルがないか\n開けないファイルを指定しています。\n履歴から削除しますか"),
                          MB_YESNO | MB_ICONQUESTION) == IDYES) {
            UpdateFileHistory(3, path, nullptr);
            m_recentFiles.Remove(nIndex);
            m_recentFiles.WriteList();
            m_pMainWnd->UpdateRecentFileMenu(m_recentFiles);
        }
    }
    m_pMainWnd->UpdateRecentFileMenu(m_recentFiles);
}
