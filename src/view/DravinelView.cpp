#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/FontSubstitution.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtServices.h"
#include "resources/CommandIds.h"
#include "view/MouseEditMachine.h"
#include "view/TextFrameLayout.h"
#include "view/ViewImageCache.h"
#include "view/ViewLinks.h"
#include "view/ViewMouseSurface.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cmath>

CDravinelView::CDravinelView(CDravinelDoc* pDoc, QWidget* parent) : QAbstractScrollArea(parent), m_pDoc(pDoc)
{
    m_pDoc->SetView(this);
    // No printer chosen for the document: the application's printer.
    m_strPrinterChoice = "0";
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    RegisterCommands();
    RegisterGuardCommands();
    InitMouse();
    RegisterImageCommands();
    RegisterRangeCommands();
    RegisterSeamCommands();
    RegisterPosterCommands();
    RegisterWindowFitCommands();
    RegisterMergeCommands();
    RegisterArrangeCommands();
    RegisterSymmetryCommands();
}

CDravinelView::~CDravinelView()
{
    m_pDoc->SetView(nullptr);
}

void CDravinelView::OnInitialUpdate()
{
    InitialUpdateState(logicalDpiX());
    ViewImageCache::Instance().SetLimit(ViewImageCache::ProfileLimit());
    RefitView();
    setAcceptDrops(true);
    m_rcSelection = RECT{};
}

RECT CDravinelView::GetClientRect() const
{
    const QSize s = viewport()->size();
    return RECT{0, 0, s.width(), s.height()};
}

void CDravinelView::RefitView()
{
    RECT rc = GetClientRect();
    CalcZoom(rc.left, rc.top, rc.right, rc.bottom);
    // Scroll bars that appear or vanish change the client area: fit again, at most twice. The
    // scroll area shows or hides its bars by a queued call: run it now, so that the fit does
    // not depend on whether the bars were already there (a document opened again).
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        const RECT again = GetClientRect();
        if (again == rc)
            break;
        rc = again;
        CalcZoom(rc.left, rc.top, rc.right, rc.bottom);
    }
    UpdateScrollSizes();
    viewport()->update();
}

void CDravinelView::SetScrollSizes(int nWidth, int nHeight)
{
    CDravinelViewState::SetScrollSizes(nWidth, nHeight);
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, nWidth - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, nHeight - page.height()));
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 10));
}

BOOL CDravinelView::IsTitleCurrent(const QString& caption, const CString& strName)
{
    const CString name = strName.IsEmpty() ? J("無題") : strName;
    return caption == ToQString(name + " - " + J("ルポカ")) ? TRUE : FALSE;
}

void CDravinelView::UpdatePicture()
{
    m_ptScrollOrg = POINT{horizontalScrollBar()->value(), verticalScrollBar()->value()};
    // The picture has the screen's own pixels; everything drawn on it is in window pixels.
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = PictureSizeAt(viewport()->size(), ratio);
    if (m_imgPage.size() != size)
        m_imgPage = QImage(size, QImage::Format_RGB32);
    m_imgPage.setDevicePixelRatio(ratio);
    m_imgPage.fill(QColor(128, 128, 128));
    {
        CDC dc(&m_imgPage);
        dc.SetViewportOrg(-m_ptScrollOrg.x, -m_ptScrollOrg.y);
        OnDraw(&dc);
    }
    // Taken after the drawing: what the drawing itself leaves (the edit buffer, the counters)
    // is what the picture shows.
    m_pictureKey = CurrentPictureKey();
    // The end of the screen drawing: the marks (selection, band, rotation handle, resize marker,
    // a drag's outline) go onto the fresh picture, once its own painter is done with it.
    m_pMouse->RedrawMarksAfterPaint();
    // A notice that came due in the drawing waits until the picture is on the screen.
    if (m_bNoticePending)
        QTimer::singleShot(0, this, [this] { Guarded([this] { ShowPendingNotice(); }); });
}

void CDravinelView::KeepTitleCurrent()
{
    // The caption follows the document name; the whole caption is compared, so a name that
    // is the start of another still re-titles.
    if (QWidget* top = window()) {
        if (top != this && !IsTitleCurrent(top->windowTitle(), m_strDocName))
            m_pDoc->GetHost()->SetWindowTitle(m_strDocName.IsEmpty() ? J("無題") : m_strDocName);
    }
}

void CDravinelView::InvalidatePicture()
{
    // A picture that still shows the page as it is keeps it; only the marks follow the state
    // (a selection changed without a change of the page).
    if (m_pMouse && PictureCurrent())
        m_pMouse->RestoreMarks();
    viewport()->update();
}

PagePictureKey CDravinelView::CurrentPictureKey() const
{
    PagePictureKey key = PagePictureKeyOf(*m_pDoc, *this, InputPaneMode());
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = PictureSizeAt(viewport()->size(), ratio);
    key.values.insert(key.values.end(),
                      {horizontalScrollBar()->value(), verticalScrollBar()->value(), size.width(),
                       size.height(), (long long)std::llround(ratio * 1000000), FontSubstitutionGeneration(),
                       ViewImageCache::Instance().Limit()});
    return key;
}

bool CDravinelView::PictureCurrent() const
{
    return PictureFits() && m_pictureKey && *m_pictureKey == CurrentPictureKey();
}

QSize CDravinelView::PictureSizeAt(QSize window, qreal ratio)
{
    // Every device pixel of the window is covered, at a ratio of 1.5 as well.
    const QSize w = window.expandedTo(QSize(1, 1));
    return QSize(int(std::ceil(w.width() * ratio - 1e-9)), int(std::ceil(w.height() * ratio - 1e-9)));
}

bool CDravinelView::PictureFits() const
{
    const qreal ratio = viewport()->devicePixelRatioF();
    return !m_imgPage.isNull() && m_imgPage.devicePixelRatio() == ratio &&
           m_imgPage.size() == PictureSizeAt(viewport()->size(), ratio);
}

void CDravinelView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // A window moved to a screen of another ratio draws its picture again at that ratio.
    QWindow* handle = window() ? window()->windowHandle() : nullptr;
    if (handle && handle != m_pWatchedWindow) {
        if (m_pWatchedWindow)
            disconnect(m_pWatchedWindow, &QWindow::screenChanged, this, nullptr);
        m_pWatchedWindow = handle;
        connect(handle, &QWindow::screenChanged, this, [this] { viewport()->update(); });
    }
}

void CDravinelView::paintEvent(QPaintEvent*)
{
    Guarded([&] {
        if (!PictureCurrent()) {
            struct Painting {
                bool& flag;
                ~Painting() { flag = false; }
            } painting{m_bPainting = true};
            UpdatePicture();
        }
        KeepTitleCurrent();
        QPainter p(viewport());
        p.drawImage(0, 0, m_imgPage);
    });
}

void CDravinelView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
}

void CDravinelView::scrollContentsBy(int, int)
{
    Guarded([this] { OnScrollBy(); });
    viewport()->update();
}

void CDravinelView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CDravinelView::dropEvent(QDropEvent* event)
{
    QStringList local;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            local.append(url.toLocalFile());
    }
    if (local.isEmpty())
        return;
    event->acceptProposedAction();
    // Handled once the drag has ended: a message box run inside the drag source's loop may
    // never be seen, and the source waits on it.
    QTimer::singleShot(0, this, [this, local] {
        Guarded([&] {
            CStringArray files;
            for (const QString& name : local) {
                CString path;
                if (!ToModelPath(name, &path))
                    return;
                files.Add(path);
            }
            OnDropFiles(files);
        });
    });
}

void CDravinelView::SetPropertyPages(IPropertyPages* pPages)
{
    m_pPages = pPages ? pPages : &m_noPages;
}

int CDravinelView::ResetToNewDocument(BOOL bPromptSave)
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    if (IsCommandBlocked(11))
        return 1;
    if (bPromptSave && QuerySaveChanges(FALSE))
        return 2;
    doc.ClearHistory(FALSE);
    doc.ClearAllFrames(TRUE);
    m_saSelection.RemoveAll();

    LoadLayoutDefaults();
    doc.m_iRangeLeft = doc.m_iLayoutLeft;
    doc.m_iRangeTop = doc.m_iLayoutTop;
    doc.m_iRangeRight = doc.m_iLayoutRight;
    doc.m_iRangeBottom = doc.m_iLayoutBottom;

    m_iCropMarkCode = 0;
    m_iGuideCode2 = 0;
    m_iSheetOptions = 0;
    m_iGroupCounts = 0;
    m_crCropMark = 33023;

    const CString printer = profile::GetString("KiteiP");
    if (m_strPrinterChoice.Left(1) == "8") {
        if (!printer.IsEmpty())
            m_strPrinterChoice = "7" + printer;
    } else if (m_strPrinterChoice.Left(1) != "7") {
        m_strPrinterChoice = "0";
    }

    m_iTempRange = 0;
    m_iSplitLines = 0;
    doc.m_iOverlapCode = 0;
    doc.m_iZoomIndex = 0;
    RefitView();

    m_strDocName.Empty();
    m_strUnencodable.Empty();
    m_iBlackboard = 0;
    m_nBackFrames = 0;
    m_iMaxWidth = m_iMaxHeight = MmToDots(1, 500);

    doc.ClearMergeData(FALSE);
    doc.m_strMergeFile.Empty();
    doc.m_strMergeImageFolder.Empty();
    doc.m_bMergeDirty = 0;
    m_nMergeSource = 0;
    host.SetMergeSourceLabel(CString());
    doc.m_strPrintSetting.Empty();
    m_strCutFreeJob.Empty();

    ResetEditState();
    host.RestoreNormalLayout(0, TRUE);
    return 0;
}

void CDravinelView::ApplyPrinterOrientation()
{
    if (!GetDocument())
        return;
    int paper = 0, orientation = 0;
    GetPrinterMetrics(0, &paper, &orientation, nullptr);
    PrinterBackend& printer = ThePrinter();
    if (!printer.HasPrinter() || m_pDoc->m_iOrientation == orientation || m_pDoc->m_iOrientation <= 0)
        return;
    printer.Settings().orientation = m_pDoc->m_iOrientation;
}

void CDravinelView::RegisterCommands()
{
    auto bind = [this](UINT id, void (CDravinelViewState::*fn)()) {
        OnCommand(id, [this, fn] { (this->*fn)(); });
    };
    OnCommand(ID_FILE_NEW, [this] { ResetToNewDocument(TRUE); });
    bind(ID_FILE_OPEN, &CDravinelViewState::OnFileOpen);
    bind(ID_FILE_SAVE, &CDravinelViewState::OnFileSave);
    bind(ID_FILE_SAVE_AS, &CDravinelViewState::OnFileSaveAs);
    bind(ID_APP_EXIT, &CDravinelViewState::OnAppExit);
    bind(ID_FILE_PATH_DOCUMENT, &CDravinelViewState::OnPathDocumentFolder);
    bind(ID_FILE_PATH_SETTINGS, &CDravinelViewState::OnPathSettingsFolder);
    bind(ID_FILE_HISTORY_LIST, &CDravinelViewState::OnFileHistoryList);
    OnCommand(ID_FILE_PAGE_SETUP, [this] { OnFilePageSetup(); });
    OnCommand(ID_POPUP_PAGE_SETUP, [this] { OnFilePageSetup(); });
    OnCommand(ID_VIEW_SPLIT_LINES, [this] { OnViewSplitLines(); });
    OnCommand(ID_DROP_IMAGE_SIZE, [this] { OnImageDropSize(); });
    bind(ID_EDIT_COPY, &CDravinelViewState::OnEditCopy);
    bind(ID_EDIT_CUT, &CDravinelViewState::OnEditCut);
    bind(ID_EDIT_DELETE, &CDravinelViewState::OnEditDelete);
    bind(ID_EDIT_PASTE, &CDravinelViewState::OnEditPaste);
    bind(ID_INSERT_IMAGE, &CDravinelViewState::OnInsertImage);
    bind(ID_INSERT_IMAGE_ABSOLUTE, &CDravinelViewState::OnInsertImageAbsolute);
    OnCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    RegisterPageCommands();
    RegisterPlacementCommands();
    RegisterPaneCommands();
    RegisterCutFreeCommands();
}
