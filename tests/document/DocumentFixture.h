// A document wired to a recording window host, its own view state and a scripted prompt, with
// helpers that put frames straight into the frame list. Shared by the document tests.
#pragma once

#include "document/DravinelDoc.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

// Records every call the document makes to the windows (the default host methods report
// through Note) and answers the input pane's queries from plain fields.
class RecordingHost : public IDocumentHost {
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
