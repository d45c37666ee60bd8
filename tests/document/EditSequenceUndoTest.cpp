// Seeded random sequences of the document's change operations on a small page (texts, an image,
// an arrow, one or several card sides, a temporary layout range on a frame): after every single
// step Undo and Redo must give back the page byte for byte, and so must undoing, redoing and
// undoing the whole sequence.
#include "DocumentFixture.h"

#include <functional>
#include <random>
#include <vector>

namespace {

// Drives the document with pseudo-random edits and compares text snapshots of its state around
// each undo and redo. For each seed a small page is built, then up to twelve operations are drawn,
// each on a freshly selected frame. A snapshot is taken before and after an operation, so the
// history can be checked step by step and then as a whole. The window host keeps its own copy of
// the frame list box, which is compared with a complete refill to check the row-by-row updates
// made during undo and redo.
class SequenceHost : public RecordingHost {
public:
    int GetCopyAttrs(int) override { return 111111111; }   // format copy takes every row

    // The frame list box, refilled whole or changed row by row.
    QStringList rows;
    void SetFrameListItems(const CStringArray& items, int) override
    {
        rows.clear();
        for (int i = 0; i < items.GetSize(); ++i)
            rows << QString::fromLatin1(items[i].GetString());
    }
    BOOL SetFrameListItem(int nRow, const CString& strText) override
    {
        if (nRow < 0 || nRow >= rows.size())
            return FALSE;
        rows[nRow] = QString::fromLatin1(strText.GetString());
        return TRUE;
    }
    BOOL InsertFrameListItem(int nRow, const CString& strText) override
    {
        // Unlike the other row calls, nRow equal to the row count is accepted here and appends.
        if (nRow < 0 || nRow > rows.size())
            return FALSE;
        rows.insert(nRow, QString::fromLatin1(strText.GetString()));
        return TRUE;
    }
    BOOL DeleteFrameListItem(int nRow) override
    {
        if (nRow < 0 || nRow >= rows.size())
            return FALSE;
        rows.removeAt(nRow);
        return TRUE;
    }
};

class EditSequenceUndoTest : public DocumentFixture {
protected:
    EditSequenceUndoTest() { doc.SetHost(&seqHost); }
    // seqHost is destroyed before the base destructor runs, so the document goes back to the base
    // fixture's host while both still exist.
    ~EditSequenceUndoTest() override { doc.SetHost(&host); }

    // Builds four frames, indices 0 to 3, and draws the view options from rng. The static casts in
    // Text(0) and Text(3) rely on this order of adding.
    void ResetPage(std::mt19937& rng, int nSeed)
    {
        doc.ClearAllFrames(FALSE);
        doc.m_nFrameLimit = 100;
        AddText({100, 100, 500, 300}, "first\r\nline");
        AddImage({50, 50, 250, 250}, "pic.png");
        AddArrow({300, 300});
        AddText({600, 200, 900, 700}, "second");
        Text(0)->m_strMargins = "00010000200003000040";
        Text(0)->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
        // The third field is the angle in tenths of a degree, so this text is turned by 30
        // degrees, while the first one stays upright.
        Text(3)->m_strFontSpec = "0@0@300@0@700@1@0@0@1@0@0@0@0";
        Text(3)->m_crText = RGB(255, 0, 0);
        const bool sides = rng() % 2;
        view.m_nBackFrames = sides ? 1 : 0;
        view.m_iGroupCounts = sides ? 11 : 0;   // side 2: one background, one frame
        view.m_iSheetOptions = sides ? 11 + 10 * int(rng() % 2) : 0;
        // Every third seed gets a range from 1 to 4, matching the four frames: seed 0 gives 1,
        // seed 3 gives 2, seed 9 gives 4, seed 12 gives 1 again. Other seeds get 0, no range.
        view.m_iTempRange = nSeed % 3 == 0 ? 1 + (nSeed / 3) % 4 : 0;
        view.m_iRotateOptions = rng() % 2;
        doc.m_bGrowPending = rng() % 2;
    }
    // The list as shown against a refill of the page as it is now: empty when they agree.
    QString ListDiff()
    {
        const QStringList shown = seqHost.rows;
        doc.FillFrameListBox();
        const QStringList fresh = seqHost.rows;
        // The refill has overwritten the rows, so the shown ones are put back. A following Redo
        // then continues from the list as Undo left it, and a wrong row is not hidden by the
        // check.
        seqHost.rows = shown;
        return shown == fresh ? QString()
                              : "shown " + shown.join(',') + " refilled " + fresh.join(',');
    }
    QString State() const
    {
        // The group counts and the number of back frames live in the view state, so the frame dump
        // alone would not show an undo that failed to restore them.
        return DumpPage() + QString("|%1|%2").arg(view.m_iGroupCounts).arg(view.m_nBackFrames);
    }
    void SelectSome(std::mt19937& rng)
    {
        // Each index is taken with an even chance, in ascending order, so the selection may also
        // be empty.
        view.m_saSelection.RemoveAll();
        for (int i = 0; i < doc.m_paFrames.GetSize(); ++i)
            if (rng() % 2) {
                CString t;
                t.Format("%d", i);
                view.m_saSelection.Add(t);
            }
    }
    // One operation on frame f; continuous ones run three steps as a drag or spin would.
    void RunOp(int op, int f, std::mt19937& rng, int nSeed)
    {
        // Gives 0 to n - 1, so n must be above zero.
        auto R = [&rng](int n) { return int(rng() % n); };
        const int kind = doc.m_iCurKind;
        CString v;
        v.Format("%d", R(300) - 50);
        switch (op) {
        case 0: doc.SetFrameColor(21 + R(12), RGB(R(255), 1, 2)); break;
        case 1: doc.SetFrameFlag(std::vector<int>{11, 21, 24, 25, 26, 28, 31, 32}[R(8)], R(2)); break;
        case 2: if (kind == 1) doc.SetTextMargin(R(4), v); break;
        case 3: doc.SetFontField(std::vector<int>{3, 5, 6}[R(3)], R(2), R(3600) - 1800); break;
        case 4: doc.SetSpacingRatio(1 + R(3), R(100)); break;
        case 5:
            // Arrow parameters apply to kind 3 only. On another kind the operation does nothing,
            // adds no history record and the step goes unchecked.
            if (kind == 3)
                doc.SetArrowParameter(std::vector<int>{11, 12, 13, 21, 22, 23}[R(6)], v, FALSE);
            break;
        case 6: if (kind == 3) doc.SetArrowPosition(2 + R(2), v); break;
        // Left and top stay below 500 while right and bottom start there, so the rectangle is
        // never inverted.
        case 7: doc.SetFrameRect(0, R(500), R(500), 500 + R(500), 500 + R(500)); break;
        case 8: doc.SetFrameAngle(4001, R(3600)); break;
        case 9: {
            CString s;
            s.Format("%d.%d", R(50), R(10));
            doc.SetFrameGeometryValue(1 + R(4), "", s);
            break;
        }
        case 10: doc.DeleteFrames(f); break;
        case 11: doc.MoveFrameOrder(1 + R(4), f); break;
        case 12: doc.DuplicateFrame(f, 0, 0, R(2), R(2), R(900), R(900)); break;
        case 13: doc.SetLineBreakCode(std::vector<int>{1, 2, 3, 21, 22, 23}[R(6)], R(100000)); break;
        case 14: doc.SetSpacingOption(1 + R(4), R(20)); break;
        case 15: doc.SetDecorationGap(R(4), 0, R(20)); break;
        case 16: doc.SetFrameLock(R(2)); break;
        case 17: doc.SetFrameFlag(51 + R(3), R(2)); break;
        case 18: doc.SetFrameFlag(61 + R(3), R(2)); break;
        case 19: view.m_iPendingOp = R(doc.m_paFrames.GetSize()); doc.ApplyFormatCopy(FALSE); break;
        case 20: SelectSome(rng); doc.MoveFrameOrder(6, -1); break;
        case 21: SelectSome(rng); doc.DeleteFrames(-1); break;
        case 22: {
            // A new frame as the page view makes one: create, select, record, move to its side.
            doc.m_iCurFrame = -1;
            doc.m_rcFrame = {R(300), R(300), 400 + R(300), 400 + R(300)};
            doc.m_strText = "new text";
            // A nonzero result ends the operation here, before a frame is selected or recorded.
            if (doc.CreateFrame(std::vector<int>{100, 110, 121, 200, 300, 301, 302, 303}[R(8)]))
                break;
            Select(doc.m_paFrames.GetUpperBound());
            CString g;
            g.Format("%d", 2 * GetDigits(2, 2, view.m_iSheetOptions));
            doc.PushFrameListUndo(2, g, -1);
            doc.MoveNewFrameToSide();
            break;
        }
        case 23: doc.MoveFrameOrder(5, f); break;
        case 24:
            for (int j = 0; j < 3; ++j)
                doc.SetFontField(53, 0, R(3600) - 1800);
            doc.m_nRepeatCount = 0;
            break;
        case 25:
            for (int j = 0; j < 3; ++j)
                doc.SetFrameAngle(4051, R(3600));
            doc.m_nRepeatCount = 0;
            break;
        default: {
            // A spin of one spacing value, one unit a step.
            const int code = 51 + R(3);
            // With seed 7 the three steps set 207, 208 and 209. Each one raises the repeat count
            // and makes a deferred commit before the value is set with deferring off again.
            for (int j = 0; j < 3; ++j) {
                ++doc.m_nRepeatCount;
                doc.m_bDeferCommit = 1;
                doc.m_nDeferredCommits = 0;
                doc.CommitChange(FALSE, FALSE, FALSE, CString());
                doc.m_bDeferCommit = 0;
                doc.SetSpacingRatio(code, 200 + nSeed % 50 + j);
            }
            doc.m_nRepeatCount = 0;
            break;
        }
        }
        // An operation may have deleted or moved the frame, so no index is carried over; the test
        // selects anew before each step.
        doc.m_iCurFrame = -1;
    }

    SequenceHost seqHost;
};

TEST_F(EditSequenceUndoTest, EveryStepAndTheWholeSequenceUndoExactly)
{
    for (int seed = 0; seed < 300; ++seed) {
        std::mt19937 rng(seed);
        ResetPage(rng, seed);
        const QString start = State();
        int steps = 0;
        bool ok = true;
        // The size check also protects the modulo below, since deletions can empty the page.
        for (int k = 0; k < 12 && ok && doc.m_paFrames.GetSize() > 0; ++k) {
            const int f = int(rng() % doc.m_paFrames.GetSize());
            Select(f);
            // Must equal the number of branches in RunOp: cases 0 to 25, with 26 falling to
            // default. A new case needs a higher number here.
            const int op = int(rng() % 27);
            const int depth = doc.m_saUndo.GetSize();
            const QString pre = State();
            RunOp(op, f, rng, seed);
            // Only an operation that added exactly one record is checked alone; a refused one
            // leaves the depth unchanged.
            if (doc.m_saUndo.GetSize() == depth + 1) {
                const QString post = State();
                doc.FillFrameListBox();   // not every operation refills the list itself
                doc.Undo();
                ok = State() == pre;
                EXPECT_TRUE(ok) << "seed " << seed << " step " << k << " op " << op << " (undo)";
                EXPECT_EQ(ListDiff(), QString()) << "seed " << seed << " step " << k << " op " << op;
                doc.Redo();
                ok = ok && State() == post;
                EXPECT_EQ(State(), post) << "seed " << seed << " step " << k << " op " << op;
                EXPECT_EQ(ListDiff(), QString()) << "seed " << seed << " step " << k << " op " << op;
            }
            // Taken from the history, not from k, because some operations record nothing.
            steps = doc.m_saUndo.GetSize();
        }
        // After a failed step the page no longer matches its history, so the whole-sequence check
        // would only repeat the failure.
        if (!ok)
            continue;
        const QString end = State();
        doc.FillFrameListBox();
        for (int i = 0; i < steps; ++i)
            doc.Undo();
        EXPECT_EQ(State(), start) << "seed " << seed;
        EXPECT_EQ(ListDiff(), QString()) << "seed " << seed;
        for (int i = 0; i < steps; ++i)
            doc.Redo();
        EXPECT_EQ(State(), end) << "seed " << seed;
        // The second way back checks that the records still hold after a full redo.
        for (int i = 0; i < steps; ++i)
            doc.Undo();
        EXPECT_EQ(State(), start) << "seed " << seed;
    }
}

} // namespace
