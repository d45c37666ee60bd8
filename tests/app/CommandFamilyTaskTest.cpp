// Every command of the main menu, the toolbar and the pop-up menus, chosen as a user chooses it
// on a document with a selected text frame, once with the page focused and once with the input
// pane focused: it is disabled where the user meets it, or it opens a window (a dialog, a message,
// a file dialog, the keypad, the colour dialog, the desktop's opener), or it changes the document
// or what the window shows. None may do nothing without a word.
#include "view/MainWindowFixture.h"

#include "document/FolderPaths.h"
#include "pages/Page1.h"
#include "panel/GuidePanel.h"
#include "pages/Sheet.h"
#include "platform/core/ColorDialog.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/NumberPad.h"
#include "platform/gui/PrinterBackend.h"
#include "print/dialogs/PrinterProperties.h"
#include "support/ActiveWindow.h"
#include "support/CommandFamily.h"
#include "support/FakeOpener.h"

#include <QDeadlineTimer>
#include <QClipboard>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

namespace {

using commandfamily::Command;
using commandfamily::Where;

// The services a command may ask, each cancelled and counted.
class CancellingServices : public IFileDialogs, public INumberPad, public IColorDialog {
public:
    CancellingServices()
        : m_files(GetFileDialogs()), m_pad(GetNumberPad()), m_color(GetColorDialog())
    {
        SetFileDialogs(this);
        SetNumberPad(this);
        SetColorDialog(this);
        m_properties = SetPrinterPropertiesService([this](QWidget*) {
            ++asked;
            return FALSE;
        });
        FakePrinterBackend::Printer office{"Office", FakePrinterBackend::StandardPapers(), 50, 600};
        m_printer = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{office}));
    }
    ~CancellingServices() override
    {
        SetPrinterBackend(std::move(m_printer));
        SetPrinterPropertiesService(std::move(m_properties));
        SetColorDialog(m_color);
        SetNumberPad(m_pad);
        SetFileDialogs(m_files);
    }
    BOOL Show(const FileDialogRequest&, CString*) override
    {
        ++asked;
        return FALSE;
    }
    CString AskNumber(int, const CString&, const CString& strInitial, int, int, BOOL, BOOL* pbCancelled) override
    {
        ++asked;
        if (pbCancelled)
            *pbCancelled = TRUE;
        return strInitial;
    }
    BOOL ChooseColor(COLORREF, COLORREF*) override
    {
        ++asked;
        return FALSE;
    }

    int asked = 0;

private:
    IFileDialogs* m_files;
    INumberPad* m_pad;
    IColorDialog* m_color;
    std::function<BOOL(QWidget*)> m_properties;
    std::unique_ptr<PrinterBackend> m_printer;
};

// Closes every modal dialog that opens, as a user closes it with Escape (by its close button
// when Escape does not take it), and counts them.
class DialogCloser : public QObject {
public:
    explicit DialogCloser(ScriptedPrompt* pPrompt) : m_prompt(pPrompt)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    QStringList seen;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || QApplication::activePopupWidget()) {
            m_tries = 0;
            return;
        }
        if (modal != m_last) {
            m_last = modal;
            m_tries = 0;
            seen << QString::fromLatin1(modal->metaObject()->className()) + " " + modal->windowTitle();
        }
        // A dialog that asks whether to leave without keeping its work is told yes the second
        // time.
        if (++m_tries > 1)
            m_prompt->Answer(IDYES);
        if (m_tries <= 3 && QApplication::activeWindow() == modal->window())
            user::Key(Qt::Key_Escape);
        else
            modal->close();
    }
    ScriptedPrompt* m_prompt;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_tries = 0;
};

struct Param {
    Command command;
    bool paneFocused;
};

void PrintTo(const Param& p, std::ostream* os)
{
    commandfamily::PrintTo(p.command, os);
    *os << (p.paneFocused ? " (pane focused)" : " (page focused)");
}

std::vector<Param> AllParams()
{
    std::vector<Param> out;
    for (const Command& c : commandfamily::All())
        for (bool pane : {false, true})
            out.push_back({c, pane});
    return out;
}

class CommandFamily : public MainWindowFixture, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override
    {
        services = std::make_unique<CancellingServices>();
        MainWindowFixture::SetUp();
        // No one-time notices: each command must show what it does itself.
        view->m_iMessageFlags = 0;
        frame->resize(1100, 800);
        pane->ApplyModeLayout();
        frame->show();
        ASSERT_TRUE(testwait::WindowExposed(frame));
        ASSERT_TRUE(MakeActive(frame));
        AddText({400, 400, 1800, 1000}, "見本");
        doc().FillFrameListBox();
        auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
        ASSERT_TRUE(user::Click(list->viewport(), list->visualItemRect(list->item(0)).center()));
        ASSERT_EQ(doc().m_iCurFrame, 0);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        closer.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frame && w->isVisible() && !before.contains(w))
                w->close();
        MainWindowFixture::TearDown();
        services.reset();
    }

    // What a user can see of the program and what the document holds.
    struct Look {
        QString state;
        QImage picture;
        bool operator==(const Look& o) const { return state == o.state && picture == o.picture; }
    };
    Look Take()
    {
        QApplication::processEvents();
        app.m_router.UpdateAll();
        QStringList s;
        const CDravinelDoc& d = doc();
        for (int i = 0; i < d.m_paFrames.GetSize(); ++i) {
            const auto* p = static_cast<const CHBase*>(d.m_paFrames[i]);
            QStringList f;
            f << QString::number(FrameKindOf(p));
            if (auto* t = dynamic_cast<const CHText*>(p))
                f << ToQString(t->m_strText) << ToQString(t->m_strFontName) << ToQString(t->m_strFontSpec)
                  << QString::number(t->m_rcFrame.left) << QString::number(t->m_rcFrame.top)
                  << QString::number(t->m_rcFrame.right) << QString::number(t->m_rcFrame.bottom)
                  << QString::number(t->m_crText) << QString::number(t->m_bLocked) << QString::number(t->m_bNoPrint)
                  << QString::number(t->m_bWithMargins) << QString::number(t->m_iTextLayout);
            s << f.join(',');
        }
        const CDravinelView& v = *view;
        for (long long n : {(long long)d.m_saUndo.GetSize(), (long long)d.m_saRedo.GetSize(), (long long)d.m_iCurFrame,
                            (long long)d.m_iPaperCode, (long long)d.m_iPaperWidth, (long long)d.m_iPaperLength,
                            (long long)d.m_iOrientation, (long long)d.m_iScale, (long long)d.m_bRangePick,
                            (long long)d.m_bNoLayoutRange, (long long)v.m_ptScrollOrg.x, (long long)v.m_ptScrollOrg.y,
                            (long long)v.m_iOptions1, (long long)v.m_iSheetOptions, (long long)v.m_iRotateOptions,
                            (long long)v.m_iMouseState, (long long)v.m_iPendingOp, (long long)v.m_saSelection.GetSize(),
                            (long long)pane->m_iMode, (long long)pane->m_bFontList, (long long)pane->m_pSheet->currentIndex(),
                            (long long)frame->isVisible()})
            s << QString::number(n);
        for (unsigned id : AllCommandIds()) {
            QAction* a = app.m_router.Action(id);
            s << QString("%1:%2%3").arg(id).arg(a->isCheckable() && a->isChecked() ? "x" : "").arg(a->text());
        }
        s << frame->windowTitle();
        // A copy leaves the copy file and an empty clipboard behind.
        QFile copy(ToQString(GetFolderPath(3) + "TempCopy.zlt"));
        s << (copy.open(QIODevice::ReadOnly) ? QString::fromLatin1(copy.readAll().toHex()) : QString("no copy file"));
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        s << (clip ? clip->formats().join(',') : QString("empty clipboard"));
        // The pane and its pages as their controls stand (a pointer resting over a button
        // changes its look, not what it says), and the page as drawn.
        for (QWidget* w : pane->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            QString c = QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName() + " " +
                        (w->isEnabled() ? "on" : "off");
            const QRect g(w->mapTo(pane, QPoint(0, 0)), w->size());
            c += QString(" %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                c += " " + b->text() + (b->isChecked() ? " checked" : "");
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                c += " " + e->text();
            else if (auto* l = qobject_cast<QLabel*>(w))
                c += " " + l->text();
            else if (auto* list = qobject_cast<QListWidget*>(w)) {
                c += QString(" row %1").arg(list->currentRow());
                for (int i = 0; i < list->count(); ++i)
                    c += " " + list->item(i)->text();
            } else if (auto* bar = qobject_cast<QAbstractSlider*>(w))
                c += QString(" %1").arg(bar->value());
            s << c;
        }
        if (QWidget* panel = pane->m_wndPanel; panel && panel->isVisible())
            s << QString::fromLatin1(QByteArray::number(qHashBits(panel->grab().toImage().constBits(),
                                                                  panel->grab().toImage().sizeInBytes())));
        return {s.join('\n'), frame->isVisible() ? view->viewport()->grab().toImage() : QImage()};
    }
    // Windows on the screen other than the main window and menus.
    QSet<QWidget*> Windows() const
    {
        QSet<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frame && w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip)
                out.insert(w);
        return out;
    }
    // Gives the focus as the parameter says, without changing anything.
    void Focus()
    {
        if (GetParam().paneFocused) {
            ASSERT_TRUE(ClickIntoFrameList());
        } else {
            ASSERT_TRUE(user::Click(view->viewport(), SelectedCentre()));
            ASSERT_TRUE(user::HasFocus(view));
        }
        QApplication::processEvents();
        ASSERT_EQ(doc().m_iCurFrame, 0);
    }
    // The item of `menu` (or of a submenu under it) that runs `id`.
    static QAction* Item(QMenu& menu, unsigned id, QMenu** pOwner)
    {
        for (QAction* a : menu.actions()) {
            if (!a->menu() && !a->isSeparator() && a->data().toUInt() == id) {
                *pOwner = &menu;
                return a;
            }
            if (a->menu())
                if (QAction* sub = Item(*a->menu(), id, pOwner))
                    return sub;
        }
        return nullptr;
    }
    // Clicks `item` in the pop-up `menu`, through the submenu that holds it.
    static bool ClickItem(QMenu& menu, QAction* item)
    {
        if (menu.actions().contains(item))
            return user::Hover(&menu, menu.actionGeometry(item).center()) &&
                   user::Click(&menu, menu.actionGeometry(item).center());
        for (QAction* a : menu.actions()) {
            QMenu* owner = nullptr;
            if (a->menu() && Item(*a->menu(), item->data().toUInt(), &owner)) {
                if (!user::Hover(&menu, menu.actionGeometry(a).center()) ||
                    !user::Click(&menu, menu.actionGeometry(a).center()))
                    return false;
                testwait::WaitUntil([&] { return a->menu()->isVisible(); });
                return ClickItem(*a->menu(), item);
            }
        }
        return false;
    }
    // Right click at p on w; when the pop-up shows, its item for the command is clicked, or
    // found disabled. False when no pop-up showed or it lacks the item.
    bool ChooseFromPopup(QWidget* w, QPoint p, unsigned id, bool* pDisabled)
    {
        bool shown = false, found = false;
        QObject waiter;
        const QDeadlineTimer deadline(testwait::DeadlineMs());
        std::function<void()> look = [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) {
                if (!deadline.hasExpired())
                    QTimer::singleShot(5, &waiter, look);
                return;
            }
            shown = true;
            QMenu* owner = nullptr;
            QAction* item = Item(*menu, id, &owner);
            found = item != nullptr;
            if (item && !item->isEnabled())
                *pDisabled = true;
            else if (item)
                ClickItem(*menu, item);
            if (menu->isVisible())
                menu->close();
        };
        QTimer::singleShot(0, &waiter, look);
        user::Press(w, p, Qt::NoModifier, Qt::RightButton);
        user::Release(w, p, Qt::NoModifier, Qt::RightButton);
        testwait::WaitUntil([&] { return shown || deadline.hasExpired(); });
        return shown && found;
    }

    std::unique_ptr<CancellingServices> services;
    std::unique_ptr<DialogCloser> closer;
    FakeOpener opener;
    QSet<QWidget*> before;
};

TEST_P(CommandFamily, EveryCommandActsOrIsDisabled)
{
    const Command& c = GetParam().command;
    if (c.where == Where::FontListMenu) {
        // The font list's pop-up shows while the font list is open: its face read-out opens it.
        ASSERT_TRUE(user::ClickTab(pane->m_pSheet, 0));
        ASSERT_TRUE(user::Click(pane->m_pPage1->Control(1130)));
        QApplication::processEvents();
        ASSERT_TRUE(pane->m_bFontList);
        if (GetParam().paneFocused) {
            ASSERT_TRUE(pane->isAncestorOf(QApplication::focusWidget())) << "the font list takes the focus";
        } else {
            ASSERT_TRUE(user::Click(view->viewport(), SelectedCentre()));
            ASSERT_TRUE(user::HasFocus(view));
        }
    } else {
        Focus();
    }
    before = Windows();
    const int category = pane->m_iCategory;
    const Look was = Take();
    const int messages = prompt.Messages().size();
    closer = std::make_unique<DialogCloser>(&prompt);

    bool disabled = false;
    switch (c.where) {
    case Where::MainMenu:
    case Where::Toolbar: {
        QAction* a = Update(c.id);
        if (!a->isEnabled()) {
            disabled = true;
            break;
        }
        ASSERT_TRUE(user::ChooseCommand(frame, a));
        break;
    }
    case Where::PageMenu:
        ASSERT_TRUE(ChooseFromPopup(view->viewport(), SelectedCentre(), c.id, &disabled))
            << "the page's pop-up menu holds the command";
        break;
    case Where::FontListMenu:
        ASSERT_TRUE(ChooseFromPopup(pane->m_wndPanel, QPoint(20, 10), c.id, &disabled))
            << "the font list's pop-up menu holds the command";
        break;
    }
    if (disabled)
        return;   // greyed where the user meets it: the user is told by its look
    // The seam adjustments move a text frame that a sheet seam crosses; on a page of one sheet
    // none does, and their rule is to leave the frame as it is without a word.
    if (c.id == 33011 || c.id == 33012)
        return;
    // 逆順に移動 reverses the order of a multi-selection; with one frame selected there is none,
    // and its rule is to do nothing then.
    if (c.id == 33137)
        return;
    // The font list's category that is shown already is shown again, as it was.
    if (c.where == Where::FontListMenu && c.id >= 33045 && c.id <= 33047 && int(c.id) - 33044 == category)
        return;

    // What the command did, once the program has taken the events it caused (an opener starts
    // a little later).
    QStringList did;
    const auto look = [&] {
        did.clear();
        if (!closer->seen.isEmpty())
            did << "opened " + closer->seen.join(", ");
        if (prompt.Messages().size() > messages)
            did << "said " + prompt.Messages().mid(messages).join(" | ");
        if (services->asked)
            did << "asked the user";
        if (!opener.Opened().isEmpty())
            did << "opened " + opener.Opened().join(", ");
        const QSet<QWidget*> now = Windows();
        for (QWidget* w : now)
            if (!before.contains(w))
                did << QString("showed ") + w->metaObject()->className();
        if (!(Take() == was))
            did << "changed the document or the window";
        return !did.isEmpty();
    };
    EXPECT_TRUE(testwait::WaitUntil(look)) << "the command did nothing and said nothing";
}

std::string Name(const ::testing::TestParamInfo<Param>& info)
{
    const char* where[] = {"Menu", "Toolbar", "PagePopup", "FontListPopup"};
    return std::to_string(info.index) + "_" + where[int(info.param.command.where)] + "_" + std::to_string(info.param.command.id) +
           (info.param.paneFocused ? "_PaneFocused" : "_PageFocused");
}

INSTANTIATE_TEST_SUITE_P(AllCommands, CommandFamily, ::testing::ValuesIn(AllParams()), Name);

} // namespace
