// A document with its own view state, a recording host and a scripted prompt, a temporary
// folder for merge files and helpers that put merge frames into the frame list.
#pragma once

#include "document/DravinelDoc.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "support/RecordingDocumentHost.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Wires a document to its view state and host, so that tests can set merge codes, cells and files
// directly and read back the effects. AddText and AddImage put frames into the list, Select copies
// one into the edit buffer, and SetCells stands in for reading a merge file. Calls on the host are
// kept as text, and Has finds one only by its whole text, arguments included.
class MergeHost : public RecordingDocumentHost {
public:
    void Note(const CString& call) override { calls << ToQString(call); }
    int GetInputMode() override { return m_iMode; }
    BOOL IsCtrlKeyDown() override { return m_bCtrl; }
    BOOL IsCommandBlocked(int nClass) override
    {
        // The base call is made for its record only; the answer comes from m_bBlocked, which a
        // test can set.
        RecordingDocumentHost::IsCommandBlocked(nClass);
        return m_bBlocked;
    }
    int ApplyMergeItemCount(const CString& strInitial) override
    {
        RecordingDocumentHost::ApplyMergeItemCount(strInitial);
        return 0;
    }
    bool Has(const QString& call) const { return calls.contains(call); }

    QStringList calls;
    int m_iMode = 0;
    BOOL m_bCtrl = FALSE;
    BOOL m_bBlocked = FALSE;
};

class MergeFixture : public ::testing::Test {
protected:
    MergeFixture()
    {
        doc.SetView(&view);
        doc.SetHost(&host);
        view.m_strDocFolder = Cp(dir.path() + "/");
    }
    ~MergeFixture() override
    {
        // Detaches while host and view still exist; the members are destroyed after this body, doc
        // first because it is declared last.
        doc.SetHost(nullptr);
        doc.SetView(nullptr);
    }

    static CString Cp(const QString& s) { return FromQString(s); }

    // A file in the temporary folder with exactly these bytes; returns its path.
    CString WriteFile(const QString& name, const QByteArray& bytes)
    {
        // The file closes when f goes out of scope, so the bytes are written before the caller
        // uses the path.
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Cp(f.fileName());
    }
    QByteArray ReadBytes(const CString& path)
    {
        // A file that cannot be opened gives the same empty array as an empty one.
        QFile f(ToQString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    CHText* AddText(int nMergeCode, const CString& text = "own")
    {
        CHText* t = new CHText;
        t->m_iMergeCode = nMergeCode;
        t->m_strText = text;
        doc.m_paFrames.Add(t);
        return t;
    }
    CHImage* AddImage(int nImageCode, const CString& path = "own.png")
    {
        CHImage* i = new CHImage;
        i->m_iImageCode = nImageCode;
        i->m_strImagePath = path;
        doc.m_paFrames.Add(i);
        return i;
    }
    // Selects frame nIndex: its members go into the edit buffer.
    void Select(int nIndex)
    {
        doc.m_iCurFrame = nIndex;
        doc.LoadFrameToBuffer(nIndex);
    }
    // Cells lie record after record: with 3 items, item 3 of record 2 is cell (2 - 1) * 3 + 2 = 5.
    // The current record and the selection stay as they were.
    void SetCells(std::initializer_list<const char*> cells, int nItems)
    {
        doc.m_saMergeCells.RemoveAll();
        for (const char* c : cells)
            doc.m_saMergeCells.Add(c);
        view.m_nMergeItems = nItems;
        view.m_bMergeLoaded = 1;
    }
    QStringList Cells() const
    {
        QStringList out;
        for (const CString& c : doc.m_saMergeCells)
            out << ToQString(c);
        return out;
    }

    QTemporaryDir dir;
    ScriptedPrompt prompt;
    MergeHost host;
    CDravinelViewState view;
    CDravinelDoc doc;
};
