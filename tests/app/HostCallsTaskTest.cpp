// What the document asks of the windows lands in the real windows: the image commands start the
// pane's image insertion with the page focused; a copy empties the clipboard, so a later paste
// finds the copied frame and not an old picture; an image file or a text on the clipboard is
// taken or refused as such; the arrow-shape controls of 枠操作 follow ◂ clicks, the keypad and
// Undo; Undo of a face chosen in the font list leaves one highlight on the restored face; Undo of
// a colour brings the swatch back. Everything through the main window, as a user does it.
#include "view/MainWindowFixture.h"

#include "document/ScriptedFileDialogs.h"
#include "pages/Page2.h"
#include "pages/Page3.h"
#include "pages/Sheet.h"
#include "platform/gui/ColorSwatch.h"
#include <QWidget>
#include "platform/gui/NumericField.h"
#include "resources/CommandIds.h"
#include "support/ActiveWindow.h"
#include "support/PlainPng.h"
#include "support/ScriptedColors.h"
#include "support/ScriptedNumberPad.h"
#include "panel/FavouriteFonts.h"
#include "panel/GuidePanel.h"
#include "pages/Page1.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <set>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class HostCalls : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        view->m_iMessageFlags = 0;   // no one-time notices in the way
        frame->resize(1100, 800);
        pane->ApplyModeLayout();
        frame->show();
        ASSERT_TRUE(testwait::WindowExposed(frame));
        ASSERT_TRUE(MakeActive(frame));
        png = dir.path() + "/picture.png";
        ASSERT_TRUE(plainpng::Write(png, 40, 30, 8, 200, 40, 40));
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        MainWindowFixture::TearDown();
    }
    void PickFromList(int nFrame)
    {
        auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
        ASSERT_NE(list, nullptr);
        QListWidgetItem* item = list->item(list->count() - nFrame - 1);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(user::Click(list->viewport(), list->visualItemRect(item).center()));
        ASSERT_EQ(doc().m_iCurFrame, nFrame);
    }
    // A text frame 「見本」 copied with Ctrl+C on the page.
    void CopyTextFrame()
    {
        AddText({300, 300, 1300, 800}, "見本");
        doc().FillFrameListBox();
        PickFromList(0);
        ASSERT_TRUE(user::Click(view->viewport(), SelectedCentre()));
        ASSERT_TRUE(user::HasFocus(view));
        ASSERT_TRUE(user::Key(Qt::Key_C, Qt::ControlModifier));
        QApplication::processEvents();
    }
    // A click on the empty page corner: the page view has the focus, nothing is selected.
    void ClickPage()
    {
        ASSERT_TRUE(user::Click(view->viewport(), QPoint(6, 6)));
        ASSERT_TRUE(user::HasFocus(view));
    }
    static bool ClipboardHasImage()
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasImage();
    }
    void PutFiles(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    CHArrowBox* AddArrow()
    {
        auto* a = new CHArrowBox;
        a->m_ptAnchor = POINT{1500, 400};
        a->m_iLength = 1500;
        a->m_iWidth = 800;
        a->m_iShaftRatio = 45;
        a->m_iHeadAngle = 900;
        a->m_iBarbAngle = 900;
        a->m_rcFrame = RECT{1100, 400, 1900, 1900};
        a->m_bFill = 1;
        doc().m_paFrames.Add(a);
        doc().FillFrameListBox();
        return a;
    }
    CPage3* Page3() const { return pane->m_pSheet->Page3(); }
    QScrollBar* Bar(int id) const { return qobject_cast<QScrollBar*>(Page3()->Control(id)); }
    QString Readout(int id) const { return ToQString(Page3()->Field(id)->ReadoutText()); }
    static QString TextOf(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return QString();
    }
    // The font list's cell of face nIndex on its page, and the faces framed on the panel as the
    // user sees it (cells holding the highlight's colour).
    QRect FontCell(int nIndex) const
    {
        const int rows = std::max(2, pane->m_nPanelRows);
        int page = 0, row = 0, column = 0;
        favourites::CellOf(nIndex, rows, &page, &row, &column);
        const int width = pane->Scaled(350), cell = pane->Scaled(25);
        return QRect(column * width / 2, row * cell, width / 2, cell);
    }
    std::set<int> FramedFaces() const
    {
        const QImage shot = pane->m_wndPanel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shot.devicePixelRatio();
        std::set<int> framed;
        const int rows = std::max(2, pane->m_nPanelRows);
        for (int i = pane->m_iPanelPage * 2 * rows;
             i < std::min(pane->m_saFontNames.GetSize(), (pane->m_iPanelPage + 1) * 2 * rows); ++i) {
            const QRect c = FontCell(i);
            for (int y = c.top(); y <= c.bottom() && !framed.count(i); ++y)
                for (int x = c.left(); x <= c.right(); ++x)
                    if (shot.pixel(int(x * ratio), int(y * ratio)) == qRgb(0xC8, 0xC8, 0x19)) {
                        framed.insert(i);
                        break;
                    }
        }
        return framed;
    }
    static QString Tenths(int v) { return QString::fromUtf8("%1．%2").arg(v / 10).arg(v % 10); }

    QTemporaryDir dir;
    QString png;
};

// 画像挿入 and 絶対パスで挿入 with the page focused ask for the image file, and the pane then waits
// for the new frame's rectangle; drawn on the page it becomes an image frame of that picture.
TEST_F(HostCalls, ImageCommandsWithThePageFocusedStartTheImageInsertion)
{
    for (unsigned id : {ID_INSERT_IMAGE, ID_INSERT_IMAGE_ABSOLUTE}) {
        SCOPED_TRACE(id);
        ScriptedFileDialogs files;
        files.Answer(FromQString(png));
        const int before = doc().m_paFrames.GetSize();
        ClickPage();
        ASSERT_TRUE(Run(id)) << "the command is offered";
        ASSERT_EQ(files.requests.size(), 1u) << "the image file is asked for";
        EXPECT_EQ(pane->m_iMode, 2) << "the pane waits for the frame's rectangle";
        EXPECT_EQ(pane->GetButtonCaption(1011), J("キャンセル"));
        ASSERT_TRUE(user::Drag(view->viewport(), PagePoint(500, 500), PagePoint(1500, 1300)));
        QApplication::processEvents();
        ASSERT_EQ(doc().m_paFrames.GetSize(), before + 1) << "the drawn rectangle is the image frame";
        EXPECT_EQ(doc().GetFrameKind(before), 2);
        EXPECT_EQ(pane->m_iMode, 0);
    }
}

// A copy empties the clipboard: a picture copied in another program before it is not what the
// next paste brings, the copied frame is.
TEST_F(HostCalls, CopyingAFrameEmptiesTheClipboardSoPasteBringsTheFrame)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    ASSERT_TRUE(ClipboardHasImage());
    ASSERT_NO_FATAL_FAILURE(CopyTextFrame());
    EXPECT_FALSE(ClipboardHasImage()) << "the copy emptied the clipboard";
    ClickPage();
    ASSERT_TRUE(user::Key(Qt::Key_V, Qt::ControlModifier));
    QApplication::processEvents();
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    ASSERT_EQ(doc().GetFrameKind(1), 1) << "the copied text frame is pasted, not the old picture";
    EXPECT_EQ(Text(1)->m_strText, J("見本"));
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join('|').toStdString();
}

// File names on the clipboard (a file manager's copy): one image file is taken, by Ctrl+V at once
// as an image frame, by the menu's 貼り付け imported with the frame then drawn by the user;
// anything else is refused with its own message, and the copied frames are not pasted instead.
TEST_F(HostCalls, ClipboardFilesAreTakenOrRefusedByName)
{
    const QString text = dir.path() + "/notes.txt";
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("x");
    t.close();
    ASSERT_NO_FATAL_FAILURE(CopyTextFrame());
    struct Case {
        QStringList files;
        const char* message;   // nullptr: taken
    } cases[] = {
        {{png}, nullptr},
        {{png, text}, "コピーするファイルは１つだけにして下さい"},
        {{text}, "ファイル名が不正です"},
    };
    for (const Case& c : cases) {
        for (bool byMenu : {false, true}) {
            SCOPED_TRACE(c.files.join(',').toStdString() + (byMenu ? " by the menu" : " by Ctrl+V"));
            ScriptedFileDialogs files;
            prompt.Clear();
            const int before = doc().m_paFrames.GetSize();
            ClickPage();
            PutFiles(c.files);
            if (byMenu)
                ASSERT_TRUE(Run(ID_EDIT_PASTE));
            else
                ASSERT_TRUE(user::Key(Qt::Key_V, Qt::ControlModifier));
            QApplication::processEvents();
            EXPECT_TRUE(files.requests.empty()) << "the file on the clipboard is not asked for again";
            if (c.message) {
                EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8(c.message)});
                EXPECT_EQ(pane->m_iMode, 0);
                EXPECT_EQ(doc().m_paFrames.GetSize(), before);
                continue;
            }
            EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join('|').toStdString();
            if (byMenu) {
                ASSERT_EQ(pane->m_iMode, 2) << "the pane waits for the image frame's rectangle";
                ASSERT_TRUE(user::Drag(view->viewport(), PagePoint(500, 500), PagePoint(1500, 1300)));
                QApplication::processEvents();
            }
            ASSERT_EQ(doc().m_paFrames.GetSize(), before + 1);
            ASSERT_EQ(doc().GetFrameKind(before), 2);
            EXPECT_TRUE(ToQString(static_cast<CHImage*>(doc().m_paFrames[before])->m_strImagePath).endsWith("picture.png"));
        }
    }
}

// A text on the clipboard is not pasted as frames: the message says to copy the file instead.
TEST_F(HostCalls, TextOnTheClipboardIsAnsweredWithItsMessage)
{
    ASSERT_NO_FATAL_FAILURE(CopyTextFrame());
    QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
    ClickPage();
    prompt.Clear();
    ASSERT_TRUE(user::Key(Qt::Key_V, Qt::ControlModifier));
    QApplication::processEvents();
    EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8("ファイルを貼り付ける場合は\nファイルをコピーしてください")});
    EXPECT_EQ(doc().m_paFrames.GetSize(), 1) << "the copy file waits for a paste without the text";
}

// The arrow-shape controls of 枠操作 show the arrow's shape after ◂ clicks, after switching pages,
// after a keypad entry and after Undo; the keypad entry counts on the pane's Undo button.
TEST_F(HostCalls, ArrowShapeControlsFollowClicksKeypadAndUndo)
{
    int step = 0;
    ScriptedNumberPad keypad(&step);
    AddArrow();
    PickFromList(0);
    ASSERT_TRUE(user::ClickTab(pane->m_pSheet, 2));
    ASSERT_EQ(Readout(1032), Tenths(900));

    ASSERT_TRUE(user::ClickScrollArrow(Bar(1061), false, 5));
    Ticks();
    const int head = doc().m_iHeadAngle;
    ASSERT_LT(head, 900) << "the clicks narrowed the head";
    EXPECT_EQ(Bar(1061)->value(), head);
    EXPECT_EQ(Readout(1032), Tenths(head)) << "the text follows the clicks";
    ASSERT_TRUE(user::ClickTab(pane->m_pSheet, 0));
    ASSERT_TRUE(user::ClickTab(pane->m_pSheet, 2));
    EXPECT_EQ(Readout(1032), Tenths(head)) << "and shows the same after switching pages";

    const QString undoBefore = ToQString(pane->m_strUndoCount);
    const int stepsBefore = doc().m_saUndo.GetSize();
    keypad.Answer("60");
    ASSERT_TRUE(user::Click(Page3()->Field(1032)->Readout()));
    QApplication::processEvents();
    ASSERT_EQ(keypad.requests.size(), 1u);
    ASSERT_EQ(doc().m_iHeadAngle, 600);
    EXPECT_EQ(Readout(1032), Tenths(600));
    EXPECT_EQ(Bar(1061)->value(), 600);
    ASSERT_EQ(doc().m_saUndo.GetSize(), stepsBefore + 1);
    EXPECT_EQ(TextOf(pane->Control(1014)), QString::number(stepsBefore + 1))
        << "the pane's count follows the keypad change (was " << undoBefore.toStdString() << ")";
    EXPECT_TRUE(pane->Control(1020)->isEnabled()) << "the pane's Undo button is enabled";

    ASSERT_TRUE(user::Click(pane->Control(1020)));
    QApplication::processEvents();
    EXPECT_EQ(doc().m_iHeadAngle, head);
    EXPECT_EQ(Readout(1032), Tenths(head)) << "Undo brings the text back";
    EXPECT_EQ(Bar(1061)->value(), head);
    EXPECT_EQ(Readout(1033), Tenths(doc().m_iBarbAngle));
    EXPECT_EQ(Bar(1062)->value(), doc().m_iBarbAngle);
}

// Undo of a face chosen in the font list frames the restored face, once; a restored face the
// list does not show leaves no frame at all.
TEST_F(HostCalls, UndoInTheFontListLeavesOneHighlightOnTheRestoredFace)
{
    // A face of a document made elsewhere, which this machine's list does not hold.
    const CString first = J("見本の書体");
    AddText({300, 300, 1300, 800}, "見本")->m_strFontName = first;
    doc().FillFrameListBox();
    PickFromList(0);
    ASSERT_TRUE(user::ClickTab(pane->m_pSheet, 0));
    ASSERT_TRUE(user::Click(pane->m_pPage1->Control(1130)));
    QApplication::processEvents();
    ASSERT_TRUE(pane->m_bFontList) << "the face read-out opens the font list";
    ASSERT_GE(pane->m_saFontNames.GetSize(), 2);
    for (const CString& n : pane->m_saFontNames)
        ASSERT_NE(n, first);
    EXPECT_TRUE(FramedFaces().empty());

    ASSERT_TRUE(user::Click(pane->m_wndPanel, FontCell(0).center()));
    QApplication::processEvents();
    ASSERT_EQ(doc().m_strFontName, pane->m_saFontNames[0]);
    EXPECT_EQ(FramedFaces(), std::set<int>{0});
    ASSERT_TRUE(user::Click(pane->m_wndPanel, FontCell(1).center()));
    QApplication::processEvents();
    ASSERT_EQ(doc().m_strFontName, pane->m_saFontNames[1]);
    EXPECT_EQ(FramedFaces(), std::set<int>{1});

    ASSERT_TRUE(Run(ID_EDIT_UNDO));
    EXPECT_EQ(doc().m_strFontName, pane->m_saFontNames[0]);
    EXPECT_EQ(FramedFaces(), std::set<int>{0}) << "the restored face is framed, the other is not";
    ASSERT_TRUE(Run(ID_EDIT_REDO));
    EXPECT_EQ(FramedFaces(), std::set<int>{1});
    ASSERT_TRUE(Run(ID_EDIT_UNDO));
    ASSERT_TRUE(Run(ID_EDIT_UNDO));
    ASSERT_EQ(doc().m_strFontName, first);
    EXPECT_TRUE(FramedFaces().empty()) << "a face the list does not show is framed nowhere";
}

// Undo of a colour chosen on 文字飾り shows the restored colour on its swatch.
TEST_F(HostCalls, UndoOfAColourRepaintsTheSwatch)
{
    ScriptedColors colours;
    AddText({300, 300, 1300, 800}, "見本");
    doc().FillFrameListBox();
    PickFromList(0);
    ASSERT_TRUE(user::ClickTab(pane->m_pSheet, 1));
    CPage2* page = pane->m_pSheet->Page2();
    const COLORREF before = doc().m_crText;
    colours.answer = RGB(10, 200, 30);
    ASSERT_TRUE(user::Click(page->Control(1004))) << "the text colour button";
    QApplication::processEvents();
    ASSERT_EQ(colours.asked, 1);
    ASSERT_EQ(page->Swatch(21)->Color(), RGB(10, 200, 30));
    ASSERT_TRUE(user::Click(pane->Control(1020)));
    QApplication::processEvents();
    EXPECT_EQ(doc().m_crText, before);
    EXPECT_EQ(page->Swatch(21)->Color(), before) << "the swatch shows the restored colour";
}

} // namespace
