// The page on screen shows what the document holds: after every command that changes the page,
// chosen as a user chooses it, the page view's pixels are those of a fresh drawing of the same
// document and view. The sample documents are opened through the menu.
#include "view/MainWindowFixture.h"

#include "document/PackedDigits.h"
#include "document/ScriptedFileDialogs.h"
#include "merge/dialogs/LupoSasiDlg.h"
#include "resources/CommandIds.h"
#include "support/ControlById.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScrollBar>

#include <functional>

namespace {

QString SampleFolder()
{
    return QString::fromUtf8(SAMPLE_SOURCE_DIR "/");
}

class PagePicture : public MainWindowFixture {
protected:
    void TearDown() override
    {
        pane->m_iMode = 0;   // the merge screen would refuse the close
        MainWindowFixture::TearDown();
    }
    void Open(const QString& path)
    {
        prompt.Clear();
        ScriptedFileDialogs files;
        files.Answer(FromQString(path));
        ASSERT_TRUE(Run(ID_FILE_OPEN)) << path.toStdString();
        ASSERT_EQ(files.requests.size(), 1u);
        ASSERT_EQ(view->m_strDocName, FromQString(QFileInfo(path).completeBaseName()));
    }
    // The sample documents copied into a folder of the test's own: the test saves and changes
    // them. Returns the folder, ending with "/".
    QString CopySamples()
    {
        const QString folder = testenv::HomeFolder() + "/picture/";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : QDir(SampleFolder()).entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(SampleFolder() + name, folder + name)) << name.toStdString();
        return folder;
    }
    // 差込カード.zlw with its merge data, the own text of every merge frame "ZZZ", saved and
    // opened again through the menu.
    void OpenMergeCardWithOwnText()
    {
        const QString folder = CopySamples();
        const QString path = folder + QString::fromUtf8("差込カード.zlw");
        Open(path);
        int merged = 0;
        for (int i = 0; i < doc().m_paFrames.GetSize(); ++i) {
            auto* text = dynamic_cast<CHText*>(static_cast<CHBase*>(doc().m_paFrames[i]));
            if (text && GetDigits(1, 1, text->m_iMergeCode) == 1) {
                text->m_strText = "ZZZ";
                ++merged;
            }
        }
        ASSERT_GT(merged, 0) << "the sample has merge frames";
        ASSERT_TRUE(view->SaveDocument(FALSE));
        Open(path);
        ASSERT_EQ(view->m_bMergeLoaded, 1) << "the sample's merge data are loaded: " << prompt.Messages().join("|").toStdString() << ToQString(doc().m_strMergeFile).toStdString();
        ASSERT_GE(view->m_nMergeRecord, 1);
    }
    // What the page view shows now, as a screenshot of it shows it.
    QImage Shown() const
    {
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The page drawn afresh from the document and the view as they are, with their marks.
    QImage Fresh() const
    {
        view->UpdatePicture();
        return view->Picture().convertToFormat(QImage::Format_RGB32);
    }
    ::testing::AssertionResult ShowsTheDocument(const std::string& after)
    {
        QApplication::processEvents();
        const QImage shown = Shown();
        const QImage fresh = Fresh();
        if (shown.size() != fresh.size())
            return ::testing::AssertionFailure() << "after " << after << ": the picture has another size";
        int differ = 0;
        QRect where;
        QString first;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == fresh.pixel(x, y))
                    continue;
                if (++differ == 1)
                    first = QString("(%1, %2) %3 instead of %4").arg(x).arg(y)
                                .arg(shown.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                                .arg(fresh.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'));
                where |= QRect(x, y, 1, 1);
            }
        if (differ == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "after " << after << ": " << differ
                                             << " pixels differ from a fresh drawing of the page, within ("
                                             << where.left() << ", " << where.top() << ")-(" << where.right() << ", "
                                             << where.bottom() << "), first " << first.toStdString();
    }
    // 上書貼り付け or 新規貼り付け with the table on the clipboard, answered with OK, with
    // 差込設定画面を開く ticked (as the dialog comes) or not.
    void PasteTable(UINT command, const char* table, bool bOpenSetup = true)
    {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(table));
        bool ran = false;
        user::WhenModal<CLupoSasiDlg>([&](CLupoSasiDlg& dlg) {
            ran = true;
            user::Click(dlg.Control(CLupoSasiDlg::kPaste));
            auto* box = qobject_cast<QAbstractButton*>(dlg.Control(CLupoSasiDlg::kOpenSetup));
            if (box && box->isChecked() != bOpenSetup)
                user::ClickBox(box);
            user::Click(dlg.Control(IDOK));
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the table paste dialog is still open";
                dlg.done(0);
            }
        });
        EXPECT_TRUE(Run(command)) << command;
        EXPECT_TRUE(ran) << "no table paste dialog";
    }
    // The centre of frame i on the screen.
    QPoint FrameCentre(int i) const
    {
        const RECT rc = app.m_doc.GetFrameRect(i);
        return PagePoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
};

const char kTable[] = "名前\t住所\r\nAAAA\tBBBB\r\nCCCC\tDDDD\r\n";

} // namespace

TEST_F(PagePicture, MergeSourceToggleOnTheSetupScreenShowsTheOwnTextAtOnce)
{
    OpenMergeCardWithOwnText();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Run(32886)) << "差込設定画面表示";
    ASSERT_EQ(pane->m_iMode, 11);
    ASSERT_TRUE(ShowsTheDocument("差込設定画面表示"));
    const QImage records = Shown();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Run(33124)) << "編集時は枠の元データを表示";
        EXPECT_EQ(doc().m_bShowMergeSource, i == 0 ? 1 : 0);
        EXPECT_TRUE(ShowsTheDocument("編集時は枠の元データを表示"));
        EXPECT_EQ(Shown() == records, i == 1) << "the own text ZZZ and the records look alike";
    }
}

TEST_F(PagePicture, PastedTablesShowTheirRecordsAtOnce)
{
    OpenMergeCardWithOwnText();
    if (HasFatalFailure())
        return;
    // 上書貼り付け with the setup screen open, and with it closed and not to be opened.
    const char* tables[] = {"名前\t住所\r\nAAAA\tBBBB\r\nCCCC\tDDDD\r\n", "名前\t住所\r\nEEEE\tFFFF\r\n"};
    ASSERT_TRUE(Run(32886)) << "差込設定画面表示";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the setup screen open" : "the setup screen closed");
        if (i == 1)
            ASSERT_TRUE(Run(32894)) << "差込設定画面を閉じる";
        const QImage before = Shown();
        PasteTable(33129, tables[i], i == 0);   // 上書貼り付け
        EXPECT_EQ(pane->m_iMode == 11, i == 0);
        EXPECT_TRUE(ShowsTheDocument("上書貼り付け"));
        EXPECT_FALSE(Shown() == before) << "the pasted records show on the page";
    }

    // 新規貼り付け needs no merge data: 差込ファイル解除 first, then the new table.
    ASSERT_TRUE(Update(32891)->isEnabled());
    prompt.Answer(IDNO);    // the pasted data are not saved
    prompt.Answer(IDYES);   // the merge file is released
    ASSERT_TRUE(Run(32891)) << "差込ファイル解除";
    ASSERT_TRUE(doc().m_saMergeCells.IsEmpty());
    ASSERT_TRUE(ShowsTheDocument("差込ファイル解除"));
    const QImage own = Shown();
    PasteTable(33127, tables[0], false);   // 新規貼り付け
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 6);
    EXPECT_TRUE(ShowsTheDocument("新規貼り付け"));
    EXPECT_FALSE(Shown() == own) << "the pasted records show on the page";
}

// Every sample document, and on it the commands of the menus, the toolbar and the input pane
// that change the page: after each the page on screen is a fresh drawing of it.
TEST_F(PagePicture, EveryPageChangingCommandOnEverySampleShowsTheDocument)
{
    struct Step {
        const char* name;
        std::function<bool()> act;   // false: not available on this document
    };
    auto menu = [this](UINT id) { return [this, id] { return Run(id); }; };
    auto button = [this](int id) {
        return [this, id] {
            QWidget* b = pane->Control(id);
            return b && b->isVisible() && b->isEnabled() && user::Click(b);
        };
    };
    auto selectFirst = [this] {
        if (doc().m_paFrames.IsEmpty())
            return false;
        view->setFocus();
        return user::Click(view->viewport(), FrameCentre(doc().m_paFrames.GetSize() - 1));
    };
    auto zoom = [this](int row) {
        return [this, row] {
            auto* combo = qobject_cast<QComboBox*>(pane->Control(1058));
            if (!combo)
                return false;
            const int at = row < 0 ? combo->count() - 1 : row;   // -1: the largest
            return combo->isVisible() && at >= 0 && at < combo->count() && user::Choose(combo, at);
        };
    };
    auto scroll = [this](bool forward) {
        return [this, forward] {
            QScrollBar* bar = view->verticalScrollBar();
            return bar->isVisible() && bar->maximum() > 0 && user::ClickScrollArrow(bar, forward, 3);
        };
    };
    auto clickEmpty = [this] { return user::Click(view->viewport(), QPoint(view->viewport()->width() - 3, 3)); };
    const std::vector<Step> steps = {
        {"枠を選択", selectFirst},
        {"右端", menu(32836)},
        {"幅 最大", menu(32833)},
        {"下端", menu(32839)},
        {"元に戻す", menu(ID_EDIT_UNDO)},
        {"やり直し", menu(ID_EDIT_REDO)},
        {"左右中心線で対称位置へ", menu(33094)},
        {"コピー", menu(ID_EDIT_COPY)},
        {"貼り付け", menu(ID_EDIT_PASTE)},
        {"最下", button(1019)},
        {"最上", button(1016)},
        {"削除", menu(ID_EDIT_DELETE)},
        {"Undo", button(1020)},
        {"Redo", button(1021)},
        {"元に戻す", menu(ID_EDIT_UNDO)},
        {"選択中の枠を範囲にする", menu(33122)},
        {"範囲を解除する", menu(33121)},
        {"背景に設定", menu(33062)},
        {"元に戻す", menu(ID_EDIT_UNDO)},
        {"拡大", zoom(-1)},
        {"下へスクロール", scroll(true)},
        {"上へスクロール", scroll(false)},
        {"縮小", zoom(0)},
        {"用紙設定: the next size of the list", [this] {
             bool chose = false;
             user::WhenModal([&](QWidget* modal) {
                 auto* sizes = qobject_cast<QComboBox*>(ControlById(modal, 1065));
                 chose = sizes && sizes->isEnabled() && sizes->count() > 1 &&
                         user::Choose(sizes, (sizes->currentIndex() + 1) % sizes->count());
                 user::Click(ControlById(modal, chose ? 1 : 2));
             });
             return Run(ID_FILE_PAGE_SETUP) && chose;
         }},
        {"元に戻す", menu(ID_EDIT_UNDO)},
        {"横置き", button(1006)},
        {"縦置き", button(1005)},
        {"元に戻す", menu(ID_EDIT_UNDO)},
        {"元に戻す", menu(ID_EDIT_UNDO)},
        {"黒板モードＯＮ", menu(33060)},
        {"通常表示", menu(33059)},
        {"差込設定画面表示", menu(32886)},
        {"次へ", button(1018)},
        {"編集時は枠の元データを表示", menu(33124)},
        {"次へ", button(1018)},
        {"編集時は枠の元データを表示", menu(33124)},
        {"前へ", button(1017)},
        {"差込設定画面を閉じる", menu(32894)},
        {"上書貼り付け", [this] {
             if (!Update(33129)->isEnabled())
                 return false;
             PasteTable(33129, kTable);
             return true;
         }},
        {"差込設定画面を閉じる", menu(32894)},
        {"貼り付けたデータをクリア", [this] {
             if (!Update(33131)->isEnabled())
                 return false;
             prompt.Answer(IDYES);
             return Run(33131);
         }},
        {"何もない所をクリック", clickEmpty},
        {"新規作成", [this] {
             return Run(ID_FILE_NEW);   // the changed copy is saved
         }},
    };
    const QString folder = CopySamples();
    const QStringList documents = QDir(folder).entryList({"*.zlw"}, QDir::Files);
    ASSERT_EQ(documents.size(), 3);
    for (const QString& name : documents) {
        SCOPED_TRACE(name.toStdString());
        Open(folder + name);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ShowsTheDocument("開く"));
        int ran = 0;
        for (const Step& s : steps) {
            if (!s.act())
                continue;
            ++ran;
            EXPECT_TRUE(ShowsTheDocument(s.name));
        }
        EXPECT_GE(ran, 20) << "most of the commands ran";
    }
}

