// Every way a user changes the document's paper or the printer it goes to, each followed by a
// print through the print dialog and a preview: the paper setup's OK for every kind of paper (a
// label tape with the label printer left as it is and with another printer chosen), the poster
// command, opening a document and 新規作成, Undo and Redo of each, and an orientation switch with
// its Undo and Redo. The printer has just printed another paper each time, so a printer that
// kept the last print's paper shows. The page sent and the page previewed are the document's
// paper as it lies, on the queue the document names.
#include "PaperOrientationPrint.h"

#include "support/SavedDocument.h"
#include "support/TestEnvironment.h"
#include "document/ScriptedFileDialogs.h"

#include <QDir>

namespace paperorient {
namespace {

// The ways that are not a kind of the paper setup.
enum Way { kPosterCommand = -1, kOpenDocument = -2, kNewDocument = -3 };

const PaperCase kA4 = {"A4", kStandard, 1, nullptr, 2100, 2970, Screen::Sheet, 1, 1, 0, 0, true};
const PaperCase kB5 = {"B5", kStandard, 4, nullptr, 1820, 2570, Screen::Sheet, 1, 1, 0, 0, true};

// The label tape dialog with another printer chosen under 機種選択: the photo queue.
void TapeOnPhotoPrinter(PaperOrientationTask&, QWidget* dlg, int)
{
    EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ById(dlg, 1042)), QString::fromUtf8(spooler::kPhotoQueue)));
    UserClick(ById(dlg, 1));
}

const PaperCase kWays[] = {
    kB5,
    {"Postcard", kPostcard, 0, nullptr, 1000, 1480, Screen::Sheet, 1, 1, 0, 0, true, spooler::kPhotoQueue},
    {"PhotoL", kPhoto, 0, nullptr, 890, 1270, Screen::Sheet, 1, 1, 0, 0, true, spooler::kPhotoQueue},
    {"Split", kSplit, -1, TwoAcross, 2100, 2970, Screen::Card, 2, 1},
    {"CardSheet", kCardSheet, 1, nullptr, 2100, 2970, Screen::Card, 2, 5, 910, 550},
    {"TackSeal", kTackSeal, -1, AcceptAsOpened, 2100, 2970, Screen::Card},
    {"SplitUserSize", kSplit, -1, UserSizeQuarters, 1500, 1500, Screen::Card, 2, 2},
    {"Joined", kJoined, -1, Sheets<2, 1>, 2100, 2970, Screen::Tiles, 2, 1},
    {"JoinedUserSize", kJoined, -1, UserSizeSheets, 1500, 1500, Screen::Tiles, 2, 1},
    {"LabelTape", kTape, -1, AcceptAsOpened, 120, 1000},
    {"LabelTapeOtherPrinter", kTape, -1, TapeOnPhotoPrinter, 120, 1000},
    {"Roll", kRoll, -1, Roll<210, 3000>, 2100, 30000},
    {"UserSize", kUserSize, -1, UserSize, 1000, 1500},
    {"PosterCommand", kPosterCommand, -1, Sheets<2, 2>, 2100, 2970, Screen::Tiles, 2, 2},
    {"OpenDocument", kOpenDocument, -1, nullptr, 1820, 2570},
    {"NewDocument", kNewDocument, -1, nullptr, 2100, 2970},
};

// The queue a case's paper prints on: the one the label tape names, else the session's.
QString NamedQueue(const PaperCase& c)
{
    return std::string(c.name) == "LabelTapeOtherPrinter" ? QString::fromUtf8(spooler::kPhotoQueue) : QString();
}

class PaperChangeUndoPrint : public PaperOrientationTask {
protected:
    // The document's paper, as the print and the preview must show it.
    struct Expect {
        const PaperCase* paper;
        int orientation;
        QString queue;   // empty: the session's queue
    };

    // One print through the print dialog and one preview; both are the paper expected.
    void PrintAndPreview(const char* step, const Expect& e)
    {
        SCOPED_TRACE(step);
        PlaceFreshMark();
        const QString queue = e.queue.isEmpty() ? session->queue : e.queue;
        const Previewed shown = Preview();
        const bool turned = e.orientation == 2;
        const double w = TenthsMmToPoints(turned ? e.paper->length : e.paper->width);
        const double l = TenthsMmToPoints(turned ? e.paper->width : e.paper->length);
        // The preview lays its pages out in the toolkit's whole points: ハガキ shows at 284 x 419
        // (the pages sent to the spooler have the real size, see ExpectPaperAsItLies).
        const double slack = e.paper->kind == kPostcard ? 0.6 : 0.5;
        EXPECT_NEAR(shown.page.width(), w, slack) << "previewed " << shown.page.width() << " x " << shown.page.height();
        EXPECT_NEAR(shown.page.height(), l, slack) << "previewed " << shown.page.width() << " x " << shown.page.height();
        EXPECT_EQ(shown.printer, queue) << "the printer the preview took its paper from";
        const std::string stem = std::string(GetParam().paper->name).substr(0, 12) + std::to_string(++m_prints);
        ExpectPaperAsItLies(*e.paper, e.orientation, 1, Print(stem.c_str(), e.queue));
    }

    // The orientation mark of the page, placed again for the page as it now is.
    void PlaceFreshMark()
    {
        CDravinelDoc& d = doc();
        if (m_mark) {
            for (int i = 0; i < d.m_paFrames.GetSize(); ++i)
                if (d.m_paFrames[i] == m_mark) {
                    d.m_paFrames.RemoveAt(i);
                    delete m_mark;
                    break;
                }
        }
        d.m_iCurFrame = -1;
        PlaceMark();
        m_mark = static_cast<CHText*>(d.m_paFrames[d.m_paFrames.GetUpperBound()]);
    }

    void Command(unsigned id)
    {
        ASSERT_TRUE(Run(id)) << "command " << id << " is not enabled";
        QApplication::processEvents();
    }

    // The poster command, answered by the case's size dialog.
    void RunPosterCommand(const PaperCase& c)
    {
        DialogScript script;
        script.Then(IsSizeDialog, [this, &c](QWidget* d) { c.sizeDialog(*this, d, 1); });
        ASSERT_TRUE(Run(32896));
        ASSERT_TRUE(script.Done()) << "the poster dialog was not shown";
    }

    // The document saved on Ｂ５, then set up on Ａ４ again: the path of the saved file.
    QString SaveB5Document()
    {
        SetUpPaper(kB5, 1);
        const QString folder = testenv::HomeFolder() + "/undoprint/";
        QDir().mkpath(folder);
        view->m_strDocFolder = FromQString(folder);
        view->m_strDocName = "OnB5";
        EXPECT_TRUE(view->SaveDocument(FALSE));
        SetUpPaper(kA4, 1);
        return folder + "OnB5.zlw";
    }

    void RunCaseWithUndo()
    {
        const PaperCase& c = *GetParam().paper;
        const Expect before{&kA4, 1, QString()};
        Expect after{&c, 1, NamedQueue(c)};
        QString saved;
        if (c.kind == kOpenDocument) {
            ASSERT_NO_FATAL_FAILURE(saved = SaveB5Document());
        }
        if (c.kind == kNewDocument) {
            // A Ｂ５ document printed: the printer holds Ｂ５ when 新規作成 comes.
            SetUpPaper(kB5, 1);
            PrintAndPreview("Ｂ５ before 新規作成", {&kB5, 1, QString()});
        } else {
            PrintAndPreview("Ａ４ before the change", before);
        }

        bool undoable = true;
        if (c.kind == kPosterCommand) {
            ASSERT_NO_FATAL_FAILURE(RunPosterCommand(c));
        } else if (c.kind == kOpenDocument) {
            prompt.Answer(IDNO);   // the changes of this window are not kept
            ScriptedFileDialogs files;
            files.Answer(FromQString(saved));
            Command(ID_FILE_OPEN);
            ASSERT_EQ(files.requests.size(), 1u);
            undoable = false;
        } else if (c.kind == kNewDocument) {
            prompt.Answer(IDNO);
            Command(ID_FILE_NEW);
            undoable = false;
        } else {
            ASSERT_NO_FATAL_FAILURE(SetUpPaper(c, 1));
        }
        PrintAndPreview("after the change", after);
        if (undoable) {
            Command(ID_EDIT_UNDO);
            PrintAndPreview("after Undo", before);
            Command(ID_EDIT_REDO);
            PrintAndPreview("after Redo", after);
        }
        ClickOrientation(2);
        PrintAndPreview("after 横置き", {after.paper, 2, after.queue});
        Command(ID_EDIT_UNDO);
        PrintAndPreview("after Undo of 横置き", after);
        Command(ID_EDIT_REDO);
        PrintAndPreview("after Redo of 横置き", {after.paper, 2, after.queue});
    }

    CHText* m_mark = nullptr;
    int m_prints = 0;
};

TEST_P(PaperChangeUndoPrint, PrintsAndPreviewsTheDocumentsPaper) { RunCaseWithUndo(); }

std::vector<Param> Portrait()
{
    std::vector<Param> params;
    for (const PaperCase& c : kWays)
        params.push_back({&c, 1});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Ways, PaperChangeUndoPrint, ::testing::ValuesIn(Portrait()), ParamName);

} // namespace
} // namespace paperorient
