// Frames whose numbers in the file lie at the ends of the int range: the reader holds them to
// what a page can hold, and drawing, selection and fitting arithmetic on them stays defined
// (the sanitizer build runs this test too).
#include "document/FrameValueLimits.h"
#include "document/FrameAccess.h"
#include "FileFixture.h"

#include <climits>

namespace {

// Every number of a geometry or attribute line (and every field of a font description)
// replaced by `value`.
QByteArray WithEveryNumber(const QByteArray& line, const QByteArray& value)
{
    QList<QByteArray> items = line.split(',');
    for (QByteArray& item : items) {
        QList<QByteArray> fields = item.split('@');
        for (QByteArray& f : fields) {
            bool ok = false;
            f.toLongLong(&ok);
            if (ok)
                f = value;
        }
        item = fields.join('@');
    }
    return items.join(',');
}

} // namespace

class ExtremeFrameValues : public FileFixture {
protected:
    // A document of a text, an image and an arrow whose numbers are all `value`.
    CString WriteExtremeDocument(const QByteArray& value)
    {
        NewText({100, 200, 3000, 900}, "text");
        NewImage({500, 1000, 2500, 3000}, "/srv/p.jpg", 0);
        NewArrow({300, 5000, 800, 6000}, POINT{550, 5000});
        const CString path = docs + "extreme.zlw";
        dialogs.Answer(path);
        EXPECT_TRUE(view.SaveDocument(TRUE));
        QList<QByteArray> lines = ReadBytes(path).split('\n');
        // Lines 0-3: header, font block; then three lines per frame.
        for (int frame = 0; frame < 3; ++frame)
            for (int k = 1; k <= 2; ++k) {
                QByteArray& l = lines[4 + 3 * frame + k];
                l = WithEveryNumber(l.chopped(1), value) + '\r';
            }
        WriteBytes(path, lines.join('\n'));
        doc.ClearAllFrames(TRUE);
        return path;
    }
};

TEST_F(ExtremeFrameValues, TheReaderHoldsEveryValueAndTheFramesCanBeWorkedOn)
{
    const int limit = framelimits::kMaxFileCoordinate;
    for (const int dpi : {96, 192})
        for (const QByteArray& value : {QByteArray("2147483647"), QByteArray("-2147483648"),
                                       QByteArray("-1")}) {
            SCOPED_TRACE(value.toStdString() + " at " + std::to_string(dpi) + " dpi");
            view.m_iScreenDpi = dpi;
            const CString path = WriteExtremeDocument(value);
            ASSERT_EQ(view.OpenDocument(path), 0) << prompt.Last().toStdString();
            ASSERT_EQ(doc.m_paFrames.GetSize(), 3);
            const int maxCoord = limit * dpi / 96;
            for (int i = 0; i < 3; ++i) {
                const RECT rc = geometry::StoredRect(doc, i);
                for (const LONG v : {rc.left, rc.top, rc.right, rc.bottom}) {
                    EXPECT_LE(v, maxCoord);
                    EXPECT_GE(v, -maxCoord);
                }
            }
            auto* text = static_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[0]));
            auto* image = static_cast<CHImage*>(static_cast<CHBase*>(doc.m_paFrames[1]));
            auto* arrow = static_cast<CHArrowBox*>(static_cast<CHBase*>(doc.m_paFrames[2]));
            const int angle = value == "-1" ? -1 : value.toInt() % 3600;
            EXPECT_EQ(image->m_iAngle, angle);
            EXPECT_EQ(arrow->m_iAngle, angle);
            EXPECT_EQ(CDravinelDoc::FontField(text->m_strFontSpec, 2), angle);
            EXPECT_LE(std::abs(CDravinelDoc::FontField(text->m_strFontSpec, 0)), limit);
            EXPECT_LE(std::abs(arrow->m_iLength), maxCoord);
            EXPECT_LE(std::abs(arrow->m_ptAnchor.x), maxCoord);

            // What selecting, drawing and turning each frame computes.
            for (int i = 0; i < 3; ++i) {
                doc.m_iCurFrame = i;
                doc.LoadFrameToBuffer(i);
                RECT bounds{};
                POINT pts[4]{};
                int present = 0, kind = 0;
                BOOL rotated = FALSE;
                doc.GetFrameBounds(&bounds, FALSE, i, pts, &present, &kind, &rotated, 0, 0);
                int offX, offY, w, h, rel, maxW, maxH;
                for (const int turn : {0, 450, 900, 3599, -3599})
                    doc.GetRotatedFitInfo(&bounds, &offX, &offY, &w, &h, &rel, &maxW, &maxH, turn, 0);
                if (i == 2)
                    for (const BOOL shaft : {FALSE, TRUE})
                        doc.GetArrowCorners(i, pts, TRUE, shaft, 450, TRUE);
            }
            doc.ClearAllFrames(TRUE);
        }
}

TEST(FrameValueLimits, RealValuesPassUnchangedAndOnlyTheOddFieldsAreHeld)
{
    struct Case { const char* in; const char* out; } cases[] = {
        {"100@0@400@0", "100@0@400@0"},
        {"0@0@0@0@400@0@0@0@1@0@0@0@0", "0@0@0@0@400@0@0@0@1@0@0@0@0"},
        {"100@0@-900@0@700", "100@0@-900@0@700"},
        {"100@0@3600@-3600@1000", "100@0@3600@-3600@1000"},
        {"100@0@3601@-7250@1001", "100@0@3601@-7250@1001"},
        {"2147483647@-2147483648@1000001@-2147483648@2147483647@2147483647",
         "1000000@-1000000@2801@-848@1000000@2147483647"},
        {"", ""},
        {"x@@@@9999999", "x@@@@1000000"},   // the weight is the fifth field
    };
    for (const Case& c : cases)
        EXPECT_EQ(framelimits::HoldFontSpec(c.in), CString(c.out)) << c.in;
    EXPECT_EQ(framelimits::FoldAngle(INT_MIN), INT_MIN % 3600);
    EXPECT_EQ(framelimits::FoldAngle(-3600), -3600);
    EXPECT_EQ(framelimits::FoldAngle(7205), 7205);
    EXPECT_EQ(framelimits::FoldAngle(framelimits::kMaxAngle + 1), (framelimits::kMaxAngle + 1) % 3600);
    EXPECT_EQ(framelimits::HoldCoordinate(INT_MAX), framelimits::kMaxFileCoordinate);
    EXPECT_EQ(framelimits::HoldCoordinate(-123456), -123456);
}

namespace {

QByteArray CorpusFile(const char* target, const char* name)
{
    QFile f(QString::fromUtf8(FUZZ_CORPUS_DIR "/") + target + "/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Files of the first format number orientation the other way round: 1 and 2 swap as
// value + 1 with 3 back to 1; a value at the top of the int range stays there.
TEST_F(ExtremeFrameValues, AnOldOrientationAtTheTopOfTheIntRangeStaysThere)
{
    const CString path = docs + "old.zlw";
    for (const auto& c : {std::pair<const char*, int>{"1", 2}, {"2", 1}, {"2147483647", INT_MAX},
                          {"99999999999", INT_MAX}}) {
        SCOPED_TRACE(c.first);
        WriteLines(path, {QString("lupoka,1000,4961,7016,") + c.first + ",120,120,120,120,1000,0,0,0,0,0,0,,,,,",
                          "FontKaisi", "FontSyuuryou"});
        ASSERT_EQ(view.OpenDocument(path), 0) << prompt.Last().toStdString();
        EXPECT_EQ(doc.m_iOrientation, c.second);
    }
    // The input that found it reads without overflow (the sanitizer build stops on one).
    WriteBytes(path, CorpusFile("DocumentReaderFuzz", "old-orientation-at-int-max.zlw"));
    view.OpenDocument(path);
}

// An arrow whose head reaches to the ends of the int range (a barb angle of 0) gives the
// temporary layout range taken from it margins far off the page: they are held as the
// header's margins are, and fitting a turned frame into that range stays defined.
TEST_F(ExtremeFrameValues, ATemporaryRangeTakenFromAnArrowBeyondThePageIsHeld)
{
    const CString path = docs + "range.zlw";
    for (const char* name : {"temp-range-on-arrow-beyond-int-range.zlw",
                             "temp-range-on-arrow-beyond-int-range-turned.zlw"}) {
        SCOPED_TRACE(name);
        WriteBytes(path, CorpusFile("DocumentReaderFuzz", name));
        ASSERT_EQ(view.OpenDocument(path), 0) << prompt.Last().toStdString();
        ASSERT_EQ(doc.m_paFrames.GetSize(), 1);
        ASSERT_EQ(view.m_iTempRange, 1);
        for (const int m : {doc.m_iRangeLeft, doc.m_iRangeTop, doc.m_iRangeRight, doc.m_iRangeBottom}) {
            EXPECT_LE(m, framelimits::kMaxFileCoordinate);
            EXPECT_GE(m, -framelimits::kMaxFileCoordinate);
        }
        int R = 0, B = 0, L = 0, T = 0;
        doc.GetLayoutRect(&R, &B, &L, &T);
        EXPECT_LT(L, R);
        EXPECT_LT(T, B);
        doc.m_iCurFrame = 0;
        doc.LoadFrameToBuffer(0);
        RECT bounds{};
        for (const int turn : {450, 1350, 2250, 3150}) {
            int offX, offY, w, h, rel, maxW, maxH;
            doc.GetRotatedFitInfo(&bounds, &offX, &offY, &w, &h, &rel, &maxW, &maxH, turn, 0);
            // Range and frame lie within a few million units: so does the room between them
            // at 45 degrees, measured rather than wrapped round the int range.
            EXPECT_LT(std::abs(maxW), 100000000) << turn;
            EXPECT_LT(std::abs(maxH), 100000000) << turn;
        }
    }
}

// Undo records restore values into the edit buffer: a record from a damaged history holding
// the ends of the int range is held as the reader holds a frame's values.
TEST_F(ExtremeFrameValues, AnUndoRecordBeyondThePageIsHeld)
{
    const int limit = framelimits::kMaxFileCoordinate * view.m_iScreenDpi / 96;
    CHText* t = NewText({100, 100, 900, 500}, "text");
    t->m_strFontSpec = "100@0@450@0@400";   // turned: the corners are worked out by angle
    CHArrowBox* a = NewArrow({300, 5000, 800, 6000}, POINT{550, 5000});
    doc.m_saUndo.Add("1 10000003002147483647@2147483647@2147483647@2147483647");
    doc.m_saUndo.Add("1 1000000501-609");
    doc.m_saUndo.Add("1 300001300" + CString("1") + "-2147483648@2147483647");
    doc.m_saUndo.Add("1 30000130112147483647");
    doc.m_saUndo.Add("1 3000013023-2147483648");
    for (int i = 0; i < 5; ++i)
        doc.Undo();
    for (const LONG v : {t->m_rcFrame.left, t->m_rcFrame.top, t->m_rcFrame.right, t->m_rcFrame.bottom})
        EXPECT_EQ(v, limit);
    EXPECT_EQ(a->m_ptAnchor.x, -limit);
    EXPECT_EQ(a->m_ptAnchor.y, limit);
    EXPECT_EQ(a->m_iLength, limit);
    EXPECT_EQ(a->m_iShaftRatio, -10000);
    RECT bounds{};
    doc.GetFrameBounds(&bounds, FALSE, 0, nullptr, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_LE(bounds.left, bounds.right);
    EXPECT_GE(bounds.left, -2 * limit);
    EXPECT_LE(bounds.right, 2 * limit);
    // A roll divisor change scales every frame: a ratio beyond any paper leaves them held.
    t->m_rcFrame = RECT{100, 100, 900, 500};
    doc.m_saUndo.Add("00103474968371@5");
    doc.Undo();
    for (const LONG v : {t->m_rcFrame.left, t->m_rcFrame.top, t->m_rcFrame.right, t->m_rcFrame.bottom})
        EXPECT_EQ(v, limit);
    EXPECT_EQ(a->m_iLength, limit);
    doc.GetFrameBounds(&bounds, FALSE, 0, nullptr, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_LE(bounds.left, bounds.right);
    EXPECT_GE(bounds.left, -2 * limit);
    EXPECT_LE(bounds.right, 2 * limit);

    // Document records: the margins and paper lengths as the header holds them.
    doc.m_saUndo.Add("00110-2147483648@-2147483648@-2147483648@-2147483648@2147483647@2147483647@2147483647@2147483647");
    doc.m_saUndo.Add("001011@2147483647@2147483647@0@0@0@0");
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.m_iPaperLength, framelimits::kMaxFileCoordinate);
    EXPECT_EQ(doc.m_iPaperWidth, framelimits::kMaxFileCoordinate);
    for (const int m : {doc.m_iLayoutTop, doc.m_iLayoutBottom, doc.m_iLayoutLeft, doc.m_iLayoutRight})
        EXPECT_EQ(m, -framelimits::kMaxFileCoordinate);
    for (const int m : {doc.m_iRangeTop, doc.m_iRangeBottom, doc.m_iRangeLeft, doc.m_iRangeRight})
        EXPECT_EQ(m, framelimits::kMaxFileCoordinate);

    // A temporary range below any frame number is no range.
    doc.m_saUndo.Add("01812-2147483648");
    doc.Undo();
    EXPECT_EQ(view.m_iTempRange, 0);

    // The inputs that found it apply without overflow (the sanitizer build stops on one).
    for (const char* name : {"rect_at_int_max_turned", "rect_at_int_max_then_spacing", "scale_ratio_beyond_the_page",
                             "temp_range_at_int_min"}) {
        const QByteArray bytes = CorpusFile("UndoStepFuzz", name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        for (const QByteArray& line : bytes.mid(1).split('\n'))
            doc.m_saUndo.Add(CString(line.constData(), int(line.size())));
        for (int i = 0; i < 8; ++i)
            doc.Undo();
    }
}
