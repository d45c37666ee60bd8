// A document wired to a recording window host, its own view state and a scripted prompt, with
// helpers that put frames straight into the frame list. Shared by the document tests.
#pragma once

#include "document/DravinelDoc.h"
#include "support/ScriptedPrompt.h"
#include "support/RecordingDocumentHost.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for QString comparisons.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Records every call the document makes to the windows (the default host methods report
// through Note) and answers the input pane's queries from plain fields.
class RecordingHost : public RecordingDocumentHost {
public:
    void Note(const CString& call) override { calls << QString::fromLatin1(call.GetString()); }

    int GetInputMode() override { return m_iMode; }
    BOOL IsFontListShown() override { return m_bFontList; }
    CString GetPlaceSequence() override { return m_strPlaceSeq; }
    CString GetButtonCaption(int nId) override
    {
        return nId == 1011 ? m_strCreateCaption : nId == 1010 ? m_strCopyCaption : CString();
    }
    int GetFontHighlight() override { return m_iFontHighlight; }

    // Calls whose text starts with prefix.
    int Count(const char* prefix) const
    {
        int n = 0;
        for (const QString& c : calls)
            n += c.startsWith(QLatin1String(prefix)) ? 1 : 0;
        return n;
    }
    bool Has(const char* prefix) const { return Count(prefix) > 0; }
    void Clear() { calls.clear(); }

    QStringList calls;
    int m_iMode = 0;
    BOOL m_bFontList = FALSE;
    CString m_strPlaceSeq;
    CString m_strCreateCaption;
    CString m_strCopyCaption;
    int m_iFontHighlight = -1;
};

// Every member of a frame as text, so that two states can be compared byte for byte.
inline QString DumpFrame(const CHBase* p)
{
    QStringList f;
    auto s = [&f](const CString& v) { f << QString::fromLatin1(v.GetString()).toHtmlEscaped(); };
    auto n = [&f](long long v) { f << QString::number(v); };
    auto r = [&n](const RECT& v) { n(v.left); n(v.top); n(v.right); n(v.bottom); };
    if (auto t = dynamic_cast<const CHText*>(p)) {
        f << "text";
        s(t->m_strText); r(t->m_rcFrame); s(t->m_strFontName); n(t->m_iLineSpacing);
        n(t->m_iCharSpacing); n(t->m_iTextLayout); n(t->m_crText); n(t->m_crBack); n(t->m_crFill);
        n(t->m_crLine); n(t->m_crUnderline); n(t->m_crStrikeout); n(t->m_bBack);
        n(t->m_iBackExtent); n(t->m_bFill); n(t->m_bLine); s(t->m_strMargins); n(t->m_bUnderline);
        n(t->m_bStrikeout); n(t->m_iUnderlineExtent); n(t->m_iStrikeoutStyle);
        n(t->m_iHalfPairRatio); n(t->m_bWithMargins); s(t->m_strPartDeco); s(t->m_strFontSpec);
        n(t->m_iLineCode); n(t->m_iUnderlineCode); n(t->m_iStrikeoutCode); n(t->m_bBox);
        n(t->m_iBoxExtent); n(t->m_iBoxCode); n(t->m_crBox); n(t->m_iBackCode); n(t->m_iTextSpare);
        s(t->m_strTextSpare1); s(t->m_strTextSpare2); s(t->m_strTextSpare3);
        s(t->m_strTextSpare4); n(t->m_iLineCountCode); n(t->m_bLocked); n(t->m_bNoPrint);
        n(t->m_iAutoBreakCode); n(t->m_iSpacingOptions); n(t->m_iMergeCode); n(t->m_iFrameId);
        n(t->m_crOutline); n(t->m_bOutline); n(t->m_iOutlineCode); n(t->m_crOutline2);
    } else if (auto i = dynamic_cast<const CHImage*>(p)) {
        f << "image";
        r(i->m_rcFrame); s(i->m_strImagePath); n(i->m_iAngle); n(i->m_bLocked); n(i->m_bNoPrint);
        n(i->m_iImageSpare1); n(i->m_iImageSpare2); n(i->m_iImageCode); s(i->m_strImageSpare);
        n(i->m_iLineCode); n(i->m_crLine); n(i->m_iFrameId);
    } else if (auto a = dynamic_cast<const CHArrowBox*>(p)) {
        f << "arrow";
        n(a->m_iLength); n(a->m_iWidth); n(a->m_iShaftRatio); n(a->m_iAngle); n(a->m_iHeadAngle);
        n(a->m_iBarbAngle); n(a->m_crFill); n(a->m_crLine); n(a->m_ptAnchor.x);
        n(a->m_ptAnchor.y); r(a->m_rcFrame); n(a->m_iLineWidth); n(a->m_bLine); n(a->m_bFill);
        n(a->m_iArrowSpare1); n(a->m_iArrowSpare2); n(a->m_iArrowSpare3); n(a->m_bLocked);
        n(a->m_bNoPrint); n(a->m_iFrameId);
    } else {
        f << "other";
    }
    return f.join('|');
}

class DocumentFixture : public ::testing::Test {
protected:
    DocumentFixture()
    {
        doc.SetView(&view);
        doc.SetHost(&host);
    }
    ~DocumentFixture() override
    {
        doc.SetHost(nullptr);
        doc.SetView(nullptr);
    }

    // New frames at the end of the frame list; each returns its index. They are not selected.
    int AddText(const RECT& rc = {100, 100, 500, 300}, const char* text = "abc")
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = text;
        f->m_strFontName = "MS Gothic";
        f->m_strFontSpec = "100@0@400@0";
        return doc.m_paFrames.Add(f);
    }
    int AddImage(const RECT& rc = {50, 50, 250, 250}, const char* path = "a.png", int iCode = 0)
    {
        auto* f = new CHImage;
        f->m_rcFrame = rc;
        f->m_strImagePath = path;
        f->m_iImageCode = iCode;
        return doc.m_paFrames.Add(f);
    }
    int AddArrow(const POINT& tip = {300, 300}, int iLength = 400, int iWidth = 200)
    {
        auto* f = new CHArrowBox;
        f->m_ptAnchor = tip;
        f->m_iLength = iLength;
        f->m_iWidth = iWidth;
        f->m_iShaftRatio = 50;
        f->m_iHeadAngle = 900;
        f->m_iBarbAngle = 450;
        f->m_rcFrame = {tip.x - iWidth / 2, tip.y, tip.x + iWidth / 2, tip.y + iLength};
        return doc.m_paFrames.Add(f);
    }
    // Selects frame nIndex the way the page view does: the index, then the buffer.
    void Select(int nIndex)
    {
        doc.m_iCurFrame = nIndex;
        doc.LoadFrameToBuffer(nIndex);
    }

    // The whole page, frame by frame, in list order.
    QString DumpPage() const
    {
        QStringList out;
        for (void* p : doc.m_paFrames)
            out << DumpFrame(static_cast<const CHBase*>(p));
        return out.join('\n');
    }

    // The history holds one step; Undo gives back the page before it, Redo the page after it,
    // and Undo the page before it again, byte for byte.
    void ExpectOneStepUndoRedoUndo(const QString& before, const QString& after)
    {
        ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
        doc.Undo();
        EXPECT_EQ(DumpPage(), before);
        doc.Redo();
        EXPECT_EQ(DumpPage(), after);
        doc.Undo();
        EXPECT_EQ(DumpPage(), before);
    }

    CHText* Text(int i) { return static_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[i])); }
    CHImage* Image(int i) { return static_cast<CHImage*>(static_cast<CHBase*>(doc.m_paFrames[i])); }
    CHArrowBox* Arrow(int i)
    {
        return static_cast<CHArrowBox*>(static_cast<CHBase*>(doc.m_paFrames[i]));
    }

    ScriptedPrompt prompt;
    RecordingHost host;
    CDravinelViewState view;
    CDravinelDoc doc;
};
