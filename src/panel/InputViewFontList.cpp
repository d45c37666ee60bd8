// The font-list screen of the input pane: its categories (favourites, faces of this document,
// installed faces with full-width and half-width names), the grid painted in the panel with
// each name in its own face, the highlight, the pick that gives the selected text frame its
// face, and the favourites with their file and pop-up menu.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/Frames.h"
#include "document/ShiftJisText.h"
#include "panel/FavouriteFonts.h"
#include "panel/GuidePanel.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/FontSubstitution.h"
#include "resources/MenuResource.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Position of the first exact match, or -1. Callers use it both as a membership test and to find
// the entry to remove.
int IndexOf(const CStringArray& a, const CString& s)
{
    for (int i = 0; i < a.GetSize(); ++i)
        if (a[i] == s)
            return i;
    return -1;
}

} // namespace

// Adds one face to the list unless its name is empty or begins with "@". It returns 1 in either
// case, so the result does not tell whether the face was added; EnumerateFonts ignores it.
int CollectFontName(const CString& strFace, CStringArray* pList)
{
    // The vertical-writing faces ("@") are never listed.
    if (!strFace.IsEmpty() && strFace.Left(1) != "@")
        pList->Add(strFace);
    return 1;
}

// No separator is inserted before the file name, so the folder path has to end with one already.
CString CInputView::FavouritesPath() const
{
    return GetFolderPath(2) + "lupooki.lof";
}

// Reads into a local list and takes it over only on success; after a failed read the favourites in
// memory stay as they were.
void CInputView::ReadFavouriteFonts()
{
    CStringArray faces;
    if (favourites::ReadFile(FavouritesPath(), &faces))
        m_saFavourites = faces;
}

// Writes the whole list, after the caller has changed it in memory. A failure is reported but not
// passed back, and the changed list remains in use. A full disk gets its own message; any other
// failure suggests choosing another folder.
void CInputView::WriteFavouriteFonts()
{
    bool bDiskFull = false;
    if (favourites::WriteFile(FavouritesPath(), m_saFavourites, &bDiskFull))
        return;
    if (bDiskFull)
        AfxMessageBox(AtomicFileWriter::DiskFullMessage(J("お気に入りフォントのファイル「lupooki.lof」")));
    else
        AfxMessageBox(J("お気に入りフォントのファイルが開けませんでした。\nメニューから「ファイル」「パス変更」「設定ファイル」で、\n保存先を指定して下さい。"));
}

// Switches the pane to the font list, but only for a selected text frame (kind 1), as a face can
// be given to nothing else.
void CInputView::OpenFontList()
{
    if (!HasValidSelection() || m_pDoc->GetFrameKind(m_pDoc->m_iCurFrame) != 1)
        return;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    m_bFontList = 1;
    m_pSheet->move(0, 1920);
    SetButtonCaption(1020, J("お気に入りに追加"));
    LayoutControls();
    if (auto* check = qobject_cast<QAbstractButton*>(Control(1022))) {
        // Signals are held back so that ticking the box from code does not set off what is
        // connected to it; the list is filled explicitly below.
        const QSignalBlocker block(check);
        check->setChecked(true);
    }
    // Has to follow the ticking of box 1022, because EnumerateFonts reads that box to choose the
    // faces. Width 1 corresponds to category 3, set below.
    EnumerateFonts(1);
    m_iPanelPage = 0;
    m_iHighlight = -1;
    m_bHighlightShown = 0;
    m_iCategory = 3;
    if (QWidget* b = Control(1004))
        b->setFocus(Qt::OtherFocusReason);
    RefreshDisplays(m_pDoc->m_iCurFrame);
    UpdateControlStates();
    m_wndPanel->update();
}

// Fills m_saFontNames for one category: 1 favourites, 2 faces used in the document, 3 full-width
// names, 4 half-width names. Any other number returns before the screen is refreshed.
void CInputView::ShowFontCategory(int nCategory)
{
    m_iCategory = nCategory;
    if (nCategory == 1) {
        if (m_saFavourites.IsEmpty()) {
            AfxMessageBox(J("お気に入り登録されているフォントはありません。"));
            return;
        }
        m_saFontNames = m_saFavourites;
        SetButtonCaption(1020, J("お気に入りから削除"));
    } else if (nCategory == 2) {
        // The faces the document's text frames use, in their order, each once.
        m_saFontNames.RemoveAll();
        for (int i = 0; i < m_pDoc->m_paFrames.GetSize(); ++i)
            if (m_pDoc->GetFrameKind(i) == 1) {
                // The cast relies on the kind test above: only frames of kind 1 are treated as
                // CHText.
                const CString face = static_cast<CHText*>(m_pDoc->m_paFrames[i])->m_strFontName;
                if (!face.IsEmpty() && IndexOf(m_saFontNames, face) < 0)
                    m_saFontNames.Add(face);
            }
    } else if (nCategory == 3 || nCategory == 4) {
        EnumerateFonts(nCategory == 3 ? 1 : 2);
    } else {
        return;
    }
    if (nCategory != 1)
        SetButtonCaption(1020, J("お気に入りに追加"));
    // Page and highlight are positions in the old list and mean nothing in the new one, so both
    // start over before anything is redrawn.
    m_iPanelPage = 0;
    m_iHighlight = -1;
    m_bHighlightShown = 0;
    RefreshDisplays(m_pDoc->m_iCurFrame);
    UpdateControlStates();
    DrawPanel();
}

// Refills the list with installed faces whose names contain double-byte characters (nWidth 1) or
// do not (nWidth 2). Any other width leaves it empty, as it is cleared before the test.
void CInputView::EnumerateFonts(int nWidth)
{
    auto* check = qobject_cast<QAbstractButton*>(Control(1022));
    // Without the check box the faces are not restricted to Japanese ones.
    const bool japaneseOnly = check && check->isChecked();
    CStringArray all;
    for (const CString& face : EnumFontFaceNames(japaneseOnly))
        CollectFontName(face, &all);
    m_saFontNames.RemoveAll();
    if (nWidth != 1 && nWidth != 2)
        return;
    CString previous;
    // Skips a name equal to the last one added, not every earlier one: A, A, B gives A, B, but A,
    // B, A of the same width keeps all three. Repeats are dropped completely only if they arrive
    // together.
    for (const CString& name : all) {
        if (name == previous)
            continue;
        // Both sides are truth values: a name with a kanji passes for width 1 and fails for width
        // 2, and a purely single-byte name the other way round.
        if (HasDoubleByteChar(name) == (nWidth == 1)) {
            m_saFontNames.Add(name);
            previous = name;
        }
    }
}

// With -1 the highlight goes to the document's current face, and nothing changes if that face is
// not in the list. With the highlighted index the frame is hidden; any other index only causes a
// repaint.
void CInputView::HighlightFontName(int nIndex)
{
    if (nIndex == -1) {
        const int at = IndexOf(m_saFontNames, m_pDoc->m_strFontName);
        if (at < 0)
            return;
        m_iHighlight = at;
        m_bHighlightShown = 1;
    } else if (nIndex == m_iHighlight) {
        // The frame around nIndex is erased. The pane keeps the one highlight and paints it
        // from m_iHighlight, so an undo step and the pane's own refresh that both erase the old
        // frame and frame the current face leave exactly one frame, however often they run.
        m_bHighlightShown = 0;
    }
    m_wndPanel->update();
}

// Paints one page of the list as two columns of at least two rows, then the grid, then the
// highlight on top.
void CInputView::DrawFontList(QPainter& painter)
{
    const int rows = std::max(2, m_nPanelRows);
    const int width = Scaled(350);
    const int cell = Scaled(25);
    const int half = width / 2;
    painter.fillRect(QRect(QPoint(0, 0), m_wndPanel->size()), Qt::white);
    const bool textFrame = HasValidSelection() && m_pDoc->GetFrameKind(m_pDoc->m_iCurFrame) == 1;
    // A page holds 2 * rows names: with 10 rows, page 1 starts at index 20 and ends at 39, or
    // earlier if the list runs out.
    const int first = m_iPanelPage * 2 * rows;
    for (int i = first; i < std::min(m_saFontNames.GetSize(), first + 2 * rows); ++i) {
        int page = 0, row = 0, column = 0;
        favourites::CellOf(i, rows, &page, &row, &column);
        const CString name = m_saFontNames[i];
        QFont font(SubstituteFace(name));
        font.setPixelSize(Scaled(16));
        font.setWeight(QFont::Normal);
        painter.setFont(font);
        // Names turn grey when no text frame is selected, as there is then nothing to give the
        // face to.
        painter.setPen(textFrame ? QColor(Qt::black) : QColor(0xC8, 0xC8, 0xC8));
        const QFontMetrics fm(font);
        // drawText expects the baseline, so the ascent is added to keep the top of each name 5
        // pixels below its cell's edge whatever the face.
        painter.drawText(column * width / 2 + 3, 5 + row * cell + fm.ascent(), ToQString(name));
    }
    painter.setPen(Qt::black);
    for (int r = 0; r <= rows; ++r)
        painter.drawLine(0, r * cell, width, r * cell);
    painter.drawLine(0, 0, 0, rows * cell);
    painter.drawLine(half, 0, half, rows * cell);
    painter.drawLine(width - 1, 0, width - 1, rows * cell);
    // The index is checked against the current list before it is turned into a cell, and the frame
    // is drawn only if that cell is on the page shown.
    if (m_bHighlightShown && m_iHighlight >= 0 && m_iHighlight < m_saFontNames.GetSize()) {
        int page = 0, row = 0, column = 0;
        favourites::CellOf(m_iHighlight, rows, &page, &row, &column);
        if (page == m_iPanelPage) {
            // The frame is inset to stay clear of the grid. At a width of 350, column 1 starts at
            // 175 and the frame runs from 177 to 348.
            const int x = width * column / 2 + 2;
            const int y = cell * row + 2;
            painter.setPen(QPen(QColor(0xC8, 0xC8, 0x19), 2));
            painter.drawRect(x, y, half - 4, cell - 4);
        }
    }
}

// Takes the name from edit field 1009, not from the highlight. An empty name or one already
// registered ends quietly, without a question.
void CInputView::OnFontListAddFavourite()
{
    auto* nameEdit = qobject_cast<QLineEdit*>(Control(1009));
    const CString name = nameEdit ? FromQString(nameEdit->text()) : CString();
    if (name.IsEmpty() || IndexOf(m_saFavourites, name) >= 0)
        return;
    if (AfxMessageBox(J("「") + name + J("」をお気に入りに追加しますか"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_saFavourites.Add(name);
    UpdateControlStates();
    WriteFavouriteFonts();
}

// Returns the id of the chosen command after running it, or 0 when the font list is not open or
// the menu was dismissed.
UINT CInputView::OnContextMenu(QPoint ptScreen)
{
    if (!m_bFontList)
        return 0;
    auto* nameEdit = qobject_cast<QLineEdit*>(Control(1009));
    const CString name = nameEdit ? FromQString(nameEdit->text()) : CString();
    const bool favourite = IndexOf(m_saFavourites, name) >= 0;
    QMenu menu(this);
    menu.setObjectName("menu140");
    UINT chosenId = 0;
    for (const MenuEntry& e : Menu140()) {
        if (!e.id) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QString::fromUtf8(e.caption));
        a->setData(e.id);
        // Capturing chosenId by reference works because the menu is a local that runs and ends
        // inside this method.
        connect(a, &QAction::triggered, &menu, [&chosenId, id = e.id] { chosenId = id; });
        // In the favourites category adding is greyed and removing needs a registered name;
        // elsewhere removing is greyed and adding needs a new one. With no name shown both stay
        // enabled, and OnFontListCommand turns them away.
        if (!name.IsEmpty()) {
            if (m_iCategory != 1 && (e.id == 33052 || (e.id == 33050 && favourite)))
                a->setEnabled(false);
            if (m_iCategory == 1 && (e.id == 33050 || (e.id == 33052 && !favourite)))
                a->setEnabled(false);
        }
    }
    QAction* chosen = menu.exec(ptScreen);
    const UINT id = chosenId ? chosenId : chosen ? chosen->data().toUInt() : 0;
    if (id)
        OnFontListCommand(id);
    return id;
}

void CInputView::OnFontListCommand(UINT nId)
{
    auto* check = qobject_cast<QAbstractButton*>(Control(1022));
    auto* nameEdit = qobject_cast<QLineEdit*>(Control(1009));
    const CString name = nameEdit ? FromQString(nameEdit->text()) : CString();
    switch (nId) {
    case 33045: ShowFontCategory(1); break;
    case 33046: ShowFontCategory(2); break;
    case 33047: ShowFontCategory(3); break;
    case 33048:
    case 33049:
        // Both ids show the half-width names and differ only in the box, 33048 ticking it and
        // 33049 clearing it. This must come before ShowFontCategory, which reads the box.
        if (check) {
            const QSignalBlocker block(check);
            check->setChecked(nId == 33048);
        }
        ShowFontCategory(4);
        break;
    case 33050:
        if (m_iCategory == 1 || name.IsEmpty())
            break;
        if (IndexOf(m_saFavourites, name) >= 0) {
            AfxMessageBox(J("すでに登録されています。"));
            break;
        }
        if (AfxMessageBox(name + J("\n\nをお気に入りに追加しますか。"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            break;
        m_saFavourites.Add(name);
        UpdateControlStates();
        WriteFavouriteFonts();
        AfxMessageBox(J("お気に入りに追加しました"));
        break;
    case 33052: {
        const int at = IndexOf(m_saFavourites, name);
        // An empty or unregistered name gives -1 and stops here, before any question is asked.
        if (m_iCategory != 1 || at < 0)
            break;
        if (AfxMessageBox(name + J("\n\nをお気に入りから削除しますか"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            break;
        m_saFavourites.RemoveAt(at);
        // The list on screen is a separate array, so the name has to be taken out of it as well or
        // it would stay visible.
        const int shown = IndexOf(m_saFontNames, name);
        if (shown >= 0)
            m_saFontNames.RemoveAt(shown);
        m_iPanelPage = 0;
        m_iHighlight = -1;
        m_bHighlightShown = 0;
        WriteFavouriteFonts();
        RefreshDisplays(m_pDoc->m_iCurFrame);
        UpdateControlStates();
        DrawPanel();
        AfxMessageBox(J("お気に入りから削除しました"));
        break;
    }
    case 33053: OnBnClickedDelete(); break;
    default: break;
    }
}

// Gives an empty string both when the field is empty and when the control does not exist.
CString CInputView::ShownFontName() const
{
    auto* nameEdit = qobject_cast<QLineEdit*>(Control(1009));
    return nameEdit ? FromQString(nameEdit->text()) : CString();
}
