// A document with its view state and a recording window host; helpers to build a document of every frame kind, to write and
// read files, and to list the work folder.
#pragma once

#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/ScriptedFileDialogs.h"
#include "platform/core/System.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "support/RecordingDocumentHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

class FileHost : public RecordingDocumentHost {
public:
    explicit FileHost(CDravinelViewState*) {}
    void Note(const CString& call) override { calls << ToQString(call); }
    BOOL ShowHistoryList(CString* pSelected) override
    {
        Note("ShowHistoryList()");
        *pSelected = historyChoice;
        return historyChoice.IsEmpty() ? FALSE : TRUE;
    }
    BOOL GetClipboardFiles(CStringArray* pFiles) override
    {
        if (clipboardFiles.IsEmpty())
            return FALSE;
        pFiles->Copy(clipboardFiles);
        return TRUE;
    }
    BOOL ClipboardHasBitmap() override { return clipboardBitmap; }
    BOOL IsCtrlKeyDown() override { return ctrl; }
    BOOL IsShiftKeyDown() override { return shift; }
    BOOL IsAltKeyDown() override { return alt; }
    POINT GetCursorClientPos() override { return cursor; }

    int Count(const char* prefix) const
    {
        int n = 0;
        for (const QString& c : calls)
            n += c.startsWith(QString::fromUtf8(prefix)) ? 1 : 0;
        return n;
    }
    bool Has(const char* prefix) const { return Count(prefix) > 0; }

    QStringList calls;
    CString historyChoice;
    CStringArray clipboardFiles;
    BOOL clipboardBitmap = FALSE;
    BOOL ctrl = FALSE;
    BOOL shift = FALSE;
    BOOL alt = FALSE;
    POINT cursor{0, 0};
};

class FileFixture : public ::testing::Test {
protected:
    FileFixture() : host(&view)
    {
        doc.SetView(&view);
        doc.SetHost(&host);
        doc.m_nFrameLimit = 100;
        view.InitWorkFolder();
        docs = sys::DocumentsFolder() + "/";
    }
    ~FileFixture() override
    {
        // Work images of this test must not reach the next one.
        view.CleanupWorkFiles();
        doc.SetHost(nullptr);
        doc.SetView(nullptr);
    }

    static QByteArray ReadBytes(const CString& path)
    {
        QFile f(ToQString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void WriteBytes(const CString& path, const QByteArray& bytes)
    {
        QFile f(ToQString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file of lines joined with CR LF (and a final CR LF), plus raw bytes after it.
    static void WriteLines(const CString& path, const QStringList& lines, const QByteArray& tail = {})
    {
        QByteArray bytes;
        for (const QString& l : lines) {
            const CString c = FromQString(l);
            bytes += QByteArray(c.GetString(), c.GetLength()) + "\r\n";
        }
        WriteBytes(path, bytes + tail);
    }
    // Names in the work folder, sorted.
    static QStringList WorkFolderFiles()
    {
        QStringList names = QDir(ToQString(GetFolderPath(3))).entryList(QDir::Files, QDir::Name);
        names.removeAll(QStringLiteral("TempCopy.zlt"));
        for (int i = names.size() - 1; i >= 0; --i)
            if (names[i].endsWith(QLatin1String(".run")))
                names.removeAt(i);
        return names;
    }
    // A work image of this window with the given bytes, listed in the document.
    void AddWorkImageFile(const CString& name, const QByteArray& bytes)
    {
        WriteBytes(view.m_strWorkPrefix + name, bytes);
        doc.m_saWorkImages.Add(name);
    }

    CHText* NewText(const RECT& rc, const char* text)
    {
        auto* t = new CHText;
        t->m_rcFrame = rc;
        t->m_strText = text;
        t->m_strFontName = J("ＭＳ 明朝");
        t->m_strFontSpec = "100@0@400@0";
        t->m_strMargins = "00010000200003000040";
        t->m_iOutlineCode = 1;
        doc.m_paFrames.Add(t);
        return t;
    }
    CHImage* NewImage(const RECT& rc, const CString& path, int iCode)
    {
        auto* img = new CHImage;
        img->m_rcFrame = rc;
        img->m_strImagePath = path;
        img->m_iImageCode = iCode;
        doc.m_paFrames.Add(img);
        return img;
    }
    CHArrowBox* NewArrow(const RECT& rc, POINT tip)
    {
        auto* a = new CHArrowBox;
        a->m_rcFrame = rc;
        a->m_ptAnchor = tip;
        a->m_iLength = rc.bottom - rc.top;
        a->m_iWidth = rc.right - rc.left;
        a->m_iShaftRatio = 50;
        a->m_iHeadAngle = 900;
        a->m_iBarbAngle = 450;
        a->m_bFill = 1;
        a->m_crFill = RGB(255, 0, 0);
        doc.m_paFrames.Add(a);
        return a;
    }

    // Every frame kind: horizontal and vertical text with decorations and merge codes, two work
    // images (one shown by two frames), an image kept by its path and an arrow left of the page.
    void BuildRichDocument()
    {
        doc.m_iPaperCode = 9;
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
        doc.m_iPrintScale = 10000;
        doc.m_iLayoutTop = doc.m_iLayoutBottom = doc.m_iLayoutLeft = doc.m_iLayoutRight = 120;
        view.m_nCardRows = 2;
        view.m_nCardCols = 5;
        view.m_iCropMarkCode = 12;
        view.m_crCropMark = RGB(1, 2, 3);
        view.m_iMaxWidth = 9000;
        view.m_iMaxHeight = 9000;

        CHText* h = NewText({100, 200, 3000, 900}, "first line\r\nsecond, with comma");
        h->m_bUnderline = 1;
        h->m_iUnderlineCode = 21;
        h->m_crUnderline = RGB(0, 0, 255);
        h->m_bBox = 1;
        h->m_iBoxExtent = 2;
        h->m_strPartDeco = "1#3#2@5#7#4";
        h->m_iMergeCode = 10021;
        h->m_iFrameId = 12345678;
        CHText* v = NewText({4000, 100, 4600, 5000}, "");
        v->m_strText = J("縦書きの文章\r\n二行目");
        v->m_strFontName = J("@ＭＳ ゴシック");
        v->m_iTextLayout = 2;
        v->m_bOutline = 1;
        v->m_crOutline2 = RGB(9, 8, 7);
        v->m_iMergeCode = 9;
        v->m_bNoPrint = 1;
        NewImage({500, 1000, 2500, 3000}, "photo.png", 1);
        NewImage({2600, 1000, 3600, 2000}, "photo.png", 1);
        NewImage({500, 3100, 1500, 4100}, "logo.gif", 1);
        NewImage({600, 4200, 1600, 5200}, "/srv/pictures/kept.jpg", 0);
        NewArrow({-300, 5000, 200, 6000}, POINT{-50, 5000});
        doc.m_saWorkImages.RemoveAll();
        AddWorkImageFile("photo.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x08", 24) + QByteArray(300, '\r'));
        AddWorkImageFile("logo.gif", QByteArray("GIF89a\x20\0\x10\0", 10) + QByteArray("\r\n\r\ngazou5\r\n", 12));
    }

    ScriptedPrompt prompt;
    ScriptedFileDialogs dialogs;
    CDravinelViewState view;
    FileHost host;
    CDravinelDoc doc;
    CString docs;
};
