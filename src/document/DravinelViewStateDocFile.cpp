// Saving and opening a layout document: the text part through the document's line functions,
// then the work images embedded after an empty line. A save replaces the old file only when
// everything was written; an open that fails leaves an untitled new document.
#include "document/DocumentFileFormat.h"
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/StoredPath.h"
#include "document/WorkProcessRecord.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Crt.h"
#include "platform/core/OwnFile.h"
#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"

#include <QFile>
#include <QFileInfo>

namespace {

CString Lf2CrLf(CString s)
{
    s.Replace("\n", "\r\n");
    return s;
}

QByteArray Bytes(const CString& s)
{
    return QByteArray(s.GetString(), s.GetLength());
}

// Document name and folder of a path: the folder up to and including the last "/", the name
// after it without a final ".zlw". The extension keeps its spelling (a file "A.ZLW" is saved
// back as "A.ZLW", not as a new "A.ZLW.zlw" next to it).
void SplitDocumentPath(const CString& strPath, CString* pName, CString* pFolder, CString* pExt)
{
    *pFolder = FolderPart(strPath);
    CString name = FileNamePart(strPath);
    CString ext = name.Right(4);
    ext.MakeLower();
    *pExt = ".zlw";
    if (name.GetLength() > 4 && ext == ".zlw") {
        *pExt = name.Right(4);
        name = name.Left(name.GetLength() - 4);
    }
    *pName = name;
}

void ShowOpenStatus(int nStatus)
{
    switch (nStatus) {
    case 1:
        AfxMessageBox(J("指定のファイルは\n開けない形式のファイルです。"));
        break;
    case 10:
        AfxMessageBox(J("枠の数の制限を超えたので、読み込みを中止します。"));
        break;
    case 11:
        AfxMessageBox(J("ファイルが不正です"));
        break;
    case 21:
        AfxMessageBox(J("空のファイルです。"));
        break;
    default:
        if (nStatus > 10000)
            AfxMessageBox(J("指定のファイルは\nお使いのバージョンでは対応していません。\r\nバージョン ") +
                          CDravinelViewState::FormatVersion(nStatus) +
                          J(" 以降に\r\nバージョンアップしてください。"));
        else
            AfxMessageBox(J("予期せぬエラーが起こりました。"));
        break;
    }
}

// The text part of a document file: its lines before the empty line ("\r\n" alone), each
// without its CR bytes; *pBody is the position after the empty line, -1 when there is none.
void SplitTextPart(const QByteArray& data, CStringArray* pLines, qsizetype* pBody)
{
    *pBody = -1;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (end < 0)
            end = data.size();
        QByteArray line = data.mid(pos, end - pos);
        pos = next;
        if (line == "\r") {
            *pBody = pos;
            return;
        }
        line.replace("\r", "");
        pLines->Add(CString(line.constData(), int(line.size())));
    }
}

// One line of the image part starting at *pPos (without CR LF); FALSE at the end of the data.
BOOL TakeLine(const QByteArray& data, qsizetype* pPos, CString* pLine)
{
    if (*pPos >= data.size())
        return FALSE;
    qsizetype end = data.indexOf('\n', *pPos);
    const qsizetype next = end < 0 ? data.size() : end + 1;
    if (end < 0)
        end = data.size();
    QByteArray line = data.mid(*pPos, end - *pPos);
    if (line.endsWith('\r'))
        line.chop(1);
    *pPos = next;
    *pLine = CString(line.constData(), int(line.size()));
    return TRUE;
}

} // namespace

CString CDravinelViewState::FormatVersion(int nVersion)
{
    CString s;
    s.Format("%05d", nVersion);
    CString text;
    text.Format("%d", nVersion / 10000);
    text += "." + s.Mid(s.GetLength() - 4, 2);
    CString last = s.Right(2);
    if (last.Right(1) == "0") {
        last = last.Left(1);
        if (last == "0")
            last.Empty();
    }
    if (!last.IsEmpty())
        text += "." + last;
    return text;
}

BOOL CDravinelViewState::SaveDocument(BOOL bSaveAs, BOOL* pbCancelled)
{
    if (pbCancelled)
        *pbCancelled = FALSE;
    CDravinelDoc& doc = *m_pDocument;
    IDocumentHost& host = *doc.GetHost();
    if (host.IsCommandBlocked(11))
        return FALSE;
    // Writing would put "?" where the UTF-8 file it came from holds characters of its own.
    if (!m_strUnencodable.IsEmpty()) {
        AfxMessageBox(J("この文書ファイルには、コードページ932（Shift_JIS）で表せない文字があるので\n"
                        "保存できません。\n次の文字を直してから、もう一度開いて下さい。\n\n")
                      + m_strUnencodable + "\n" + m_strDocFolder + m_strDocName + m_strDocExt);
        return FALSE;
    }
    if (CheckWorkImages() != 0)
        return FALSE;

    const CString oldFolder = m_strDocFolder;
    CString name = m_strDocName;
    CString folder = m_strDocFolder;
    CString ext = m_strDocExt.IsEmpty() ? CString(".zlw") : m_strDocExt;
    if (bSaveAs || name.IsEmpty() || folder.IsEmpty()) {
        CString path;
        AskSaveAsPath(&path);
        if (path.IsEmpty()) {
            if (pbCancelled)
                *pbCancelled = TRUE;
            return FALSE;
        }
        SplitDocumentPath(path, &name, &folder, &ext);
    }

    // Each work image once, in frame order. A save that fails keeps the old list: it still
    // names the images of deleted frames, which undo can bring back.
    const CStringArray oldWorkImages = doc.m_saWorkImages;
    CStringArray temp;
    doc.CollectTempImagePaths(1, &temp);
    doc.m_saWorkImages.RemoveAll();
    for (const CString& entry : temp) {
        BOOL bListed = FALSE;
        for (const CString& listed : doc.m_saWorkImages)
            bListed = bListed || listed == entry;
        if (!bListed)
            doc.m_saWorkImages.Add(entry);
    }

    if (!folder.IsEmpty() && folder.Right(1) != "/")
        folder += "/";
    const CString path = folder + name + ext;

    // Faces in frame order, each once; an empty face would end the font block early.
    CStringArray faces;
    for (int i = 0; i < doc.m_paFrames.GetSize(); ++i) {
        if (doc.GetFrameKind(i) != 1)
            continue;
        const CString face = static_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[i]))->m_strFontName;
        BOOL bListed = face.IsEmpty();
        for (const CString& f : faces)
            bListed = bListed || f == face;
        if (!bListed)
            faces.Add(face);
    }

    // The header's stored paths are relative to the new folder; keep the old forms until the
    // file is really written.
    const CString oldMergeFile = doc.m_strMergeFile;
    const CString oldImageFolder = doc.m_strMergeImageFolder;
    m_strDocFolder = folder;
    const auto restore = [&]() {
        m_strDocFolder = oldFolder;
        doc.m_strMergeFile = oldMergeFile;
        doc.m_strMergeImageFolder = oldImageFolder;
        doc.m_saWorkImages.Copy(oldWorkImages);
    };
    CString header;
    doc.FormatHeaderLine(&header, oldFolder, folder);
    for (const CString& item : {doc.m_strMergeFile, doc.m_strMergeImageFolder,
                                doc.m_strPrintSetting}) {
        if (!CDravinelDoc::CheckLineItem(item)) {
            restore();
            AfxMessageBox(J("保存できない文字「,」が次の設定に含まれています。\n") + item);
            return FALSE;
        }
    }
    // The file separates folders with "\": a name with a "\" of its own would read back as
    // other folders. Such names are refused where they enter; none is ever written.
    CStringArray paths;
    paths.Add(doc.m_strMergeFile);
    paths.Add(doc.m_strMergeImageFolder);
    for (int i = 0; i < doc.m_paFrames.GetSize(); ++i)
        if (const auto* img = dynamic_cast<const CHImage*>(static_cast<CHBase*>(doc.m_paFrames[i])))
            paths.Add(img->m_strImagePath);
    for (const CString& item : paths) {
        if (HasOwnBackslash(item)) {
            restore();
            AfxMessageBox(J("保存できない文字「\\」が次のパスに含まれています。\n") + item);
            return FALSE;
        }
    }
    for (const CString& face : faces) {
        if (!CDravinelDoc::CheckLineItem(face)) {
            restore();
            AfxMessageBox(J("保存できない文字「,」が次のフォント名に含まれています。\n") + face);
            return FALSE;
        }
    }

    const CString readOnlyText = J("上書き保存ができませんでした。\nファイルが読み取り専用に設定されている場合は\n別のファイル名を選んで再実行してください。");
    AtomicFileWriter file(ToQString(path));
    // A failed write leaves the old file as it was: the document keeps its name, its history
    // and its modified mark.
    const auto failed = [&]() {
        file.Cancel();
        restore();
        AfxMessageBox(file.GetFailure() == AtomicFileWriter::Failure::DiskFull
                          ? AtomicFileWriter::DiskFullMessage() : readOnlyText);
        return FALSE;
    };
    if (!file.Open())
        return failed();
    CString text = header + "FontKaisi\n";
    for (const CString& face : faces)
        text += face + "\n";
    text += "FontSyuuryou\n";
    for (int i = 0; i < doc.m_paFrames.GetSize(); ++i) {
        CString l1, l2, l3;
        doc.FormatFrameLines(i, &l1, &l2, &l3);
        text += l1 + l2 + l3;
    }
    if (!file.Write(Bytes(Lf2CrLf(text))))
        return failed();

    if (!doc.m_saWorkImages.IsEmpty()) {
        if (!file.Write(QByteArray("\r\n")))
            return failed();
        for (const CString& entry : doc.m_saWorkImages) {
            QFile image;
            if (!IsPlainWorkName(entry) ||
                regularfile::Open(&image, ToQString(m_strWorkPrefix + entry)) != regularfile::Opened::Ok) {
                file.Cancel();
                restore();
                AfxMessageBox(J("画像ファイルの読み込みができません"));
                return FALSE;
            }
            const qint64 size = image.size();
            const char* problem = nullptr;
            if (size >= (qint64(1) << 31))
                problem = "画像ファイルが大きすぎます";
            else if (size <= 0)
                problem = "画像ファイルを読み込めませんでした";
            if (problem) {
                file.Cancel();
                restore();
                AfxMessageBox(J(problem));
                return FALSE;
            }
            CString head;
            head.Format("gazou%d\r\n", int(size));
            if (!file.Write(Bytes(head + entry + "\r\n")))
                return failed();
            qint64 copied = 0;
            while (copied < size) {
                const QByteArray block = image.read(docfile::kImageBlock);
                if (block.isEmpty())
                    break;
                if (!file.Write(block))
                    return failed();
                copied += block.size();
            }
            if (copied != size) {
                file.Cancel();
                restore();
                AfxMessageBox(J("画像ファイルの読み込みができません"));
                return FALSE;
            }
            if (!file.Write(QByteArray("\r\n")))
                return failed();
        }
    }
    if (!file.Commit())
        return failed();

    // Written: the document takes its new name, and only now the history goes.
    m_strDocName = name;
    m_strDocFolder = folder;
    m_strDocExt = ext;
    doc.ClearHistory(TRUE);
    ResetEditState();
    AddToFileHistory(path, TRUE);
    host.ResetPageFontList();
    for (const CString& face : faces)
        host.AddPageFont(face);
    doc.m_strFontName.Empty();
    return TRUE;
}

int CDravinelViewState::OpenDocument(const char* pszPath)
{
    const CString path(pszPath);
    // Opened without waiting: a pipe or a device at the name is told, never read.
    QFile file;
    const regularfile::Opened opened = regularfile::Open(&file, ToQString(path));
    if (opened == regularfile::Opened::Missing || opened == regularfile::Opened::Folder) {
        BeginOpenDocument(path);
        m_strDocName.Empty();
        return FinishOpenDocument(1, QByteArray(), -1, 0);
    }
    if (opened != regularfile::Opened::Ok) {
        BeginOpenDocument(path);
        m_strDocName.Empty();
        AfxMessageBox(opened == regularfile::Opened::NotRegular ? regularfile::NotRegularMessage(path)
                                                             : J("ファイルを開くことができません。"));
        return FinishOpenDocument(2, QByteArray(), -1, 0);
    }
    const QByteArray data = file.readAll();
    file.close();
    return OpenDocumentData(path, data);
}

BOOL CDravinelViewState::ReadReplacingDocument(const CString& strPath, QByteArray* pData)
{
    QFile file;
    const regularfile::Opened opened = regularfile::Open(&file, ToQString(strPath));
    if (opened != regularfile::Opened::Ok) {
        AfxMessageBox(opened == regularfile::Opened::NotRegular ? regularfile::NotRegularMessage(strPath)
                                                             : J("ファイルを開くことができません。"));
        return FALSE;
    }
    *pData = file.readAll();
    const bool bRead = file.error() == QFileDevice::NoError;
    file.close();
    if (!bRead) {
        AfxMessageBox(J("ファイルを開くことができません。"));
        return FALSE;
    }
    CStringArray lines;
    qsizetype body = -1;
    SplitTextPart(*pData, &lines, &body);
    if (docfile::IsUtf8TextPart(lines)) {
        CString unencodable;
        docfile::ConvertUtf8TextPart(&lines, &unencodable);
    }
    const int nStatus = docfile::CheckDocumentLines(lines, m_pDocument->m_nFrameLimit);
    if (nStatus != 0) {
        ShowOpenStatus(nStatus);
        return FALSE;
    }
    return TRUE;
}

int CDravinelViewState::OpenDocumentData(const char* pszPath, const QByteArray& data)
{
    BeginOpenDocument(pszPath);
    int nVersion = 0;
    qsizetype body = -1;
    CStringArray lines;
    SplitTextPart(data, &lines, &body);
    // A document saved by a UTF-8 editor is read as UTF-8 and saved again in code page 932.
    const bool bUtf8 = docfile::IsUtf8TextPart(lines);
    CString unencodable;
    if (bUtf8)
        docfile::ConvertUtf8TextPart(&lines, &unencodable);
    const int nStatus = lines.IsEmpty() ? 21 : m_pDocument->ParseDocumentLines(&lines, &nVersion);
    if (nStatus != 0) {
        m_strDocName.Empty();
        ShowOpenStatus(nStatus);
    } else if (bUtf8) {
        CString text = J("この文書ファイルはUTF-8で書かれていたので、UTF-8として読み込みました。\n"
                         "保存すると、コードページ932（Shift_JIS）で書き込みます。");
        if (!unencodable.IsEmpty())
            text += J("\n\nただし、次の文字はコードページ932（Shift_JIS）で表せないので「?」で表示しています。\n"
                      "このままでは保存できません。\n\n") + unencodable;
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    const int nResult = FinishOpenDocument(nStatus, data, body, nVersion);
    if (nResult == 0)
        m_strUnencodable = unencodable;
    return nResult;
}

void CDravinelViewState::BeginOpenDocument(const CString& strPath)
{
    m_pDocument->ClearHistory(FALSE);
    m_strUnencodable.Empty();
    m_iCropMarkCode = 0;
    m_iGuideCode2 = 0;
    m_iSheetOptions = 0;
    m_iGroupCounts = 0;
    m_crCropMark = 33023;
    SplitDocumentPath(strPath, &m_strDocName, &m_strDocFolder, &m_strDocExt);
}

int CDravinelViewState::FinishOpenDocument(int nStatus, const QByteArray& data, qsizetype body, int nVersion)
{
    CDravinelDoc& doc = *m_pDocument;
    IDocumentHost& host = *doc.GetHost();

    // Image sections: one per work image, each a listed plain name written once under this
    // window's prefix; the byte count must lie within the file.
    if (nStatus == 0 && body >= 0 && !doc.m_saWorkImages.IsEmpty()) {
        CStringArray written;
        qsizetype pos = body;
        for (int i = 0; i < doc.m_saWorkImages.GetSize() && nStatus == 0; ++i) {
            CString head, name;
            BOOL bValid = TakeLine(data, &pos, &head) && head.Left(5) == "gazou" &&
                          TakeLine(data, &pos, &name);
            const int n = bValid ? crt::atoi(head.Mid(5)) : 0;
            bValid = bValid && n >= 1 && qsizetype(n) <= data.size() - pos && IsPlainWorkName(name);
            BOOL bListed = FALSE;
            for (const CString& entry : doc.m_saWorkImages)
                bListed = bListed || entry == name;
            for (const CString& done : written)
                bValid = bValid && done != name;
            const CString target = m_strWorkPrefix + name;
            if (!bValid || !bListed || m_strWorkPrefix.IsEmpty() ||
                FolderPart(target) != FolderPart(m_strWorkPrefix)) {
                m_strDocName.Empty();
                AfxMessageBox(J("ファイルが不正です"));
                nStatus = 1;
                break;
            }
            // A work file replaces nothing the user keeps: made anew (never through a link
            // found at its name), removed again when it could not be completed.
            NoteWorkFile(WorkFolderPath(), target);
            QFile out;
            bool ok = ownfile::CreateNew(&out, ToQString(target)) &&
                      out.write(data.constData() + pos, n) == n;
            out.close();
            ok = ok && out.error() == QFileDevice::NoError;
            if (!ok) {
                QFile::remove(ToQString(target));
                m_strDocName.Empty();
                AfxMessageBox(J("画像ファイルの書込ができません"));
                nStatus = 1;
                break;
            }
            written.Add(name);
            pos += n;
            if (data.mid(pos, 2) == "\r\n")
                pos += 2;
        }
        if (nStatus != 0) {
            for (const CString& done : written)
                RemoveWorkFile(m_strWorkPrefix, done);
        }
    }

    if (nStatus == 0) {
        host.ReadPrinterResolution();
        host.RestoreNormalLayout(0, FALSE);
        host.SelectZoomIndex(doc.m_iZoomIndex);
        host.RefitView();
        host.CheckOrientationButtons(doc.m_iOrientation);
        host.ApplyPrinterOrientation();
        host.SetInputMode(0);
        host.ApplyModeLayout();
        if (m_iTempRange < 1)
            doc.SetTempLayoutRange(true, false, false, false, 0);
        else
            doc.SetTempLayoutRange(false, false, false, true, m_iTempRange);
        if (nVersion >= 23000 && nVersion <= 23200) {
            for (int i = 0; i < doc.m_paFrames.GetSize(); ++i) {
                if (doc.GetFrameKind(i) != 3)
                    continue;
                doc.LoadFrameToBuffer(i);
                RECT rc{};
                int w = 0, h = 0;
                doc.GetArrowRect(&rc, i, TRUE, &w, &h);
                doc.m_rcFrame = rc;
                doc.StoreBufferToFrame(i);
            }
        }
    } else {
        doc.ClearAllFrames(TRUE);
        doc.ResetFileMembers();
        m_strDocName.Empty();
        host.ResetToNewDocument(TRUE);
    }

    doc.ClearMergeData(FALSE);
    if (!doc.m_strMergeFile.IsEmpty()) {
        // Record 1 holding the item names, the page shows the first data after them.
        if (doc.ReadMergeFile(TRUE) == 0 && m_bFirstRecordNames && m_nMergeRecord == 1)
            m_nMergeRecord = 2;
    } else if (doc.CountMergeFrames(9) > 0) {
        doc.ClearMergeData(FALSE);
        doc.BuildSimpleMergeData(doc.QueryKindMergeFrames(FALSE, FALSE));
    }
    ResetEditState();
    if (!doc.m_strPrintSetting.IsEmpty()) {
        CStringArray found;
        if (doc.QueryCutFreeFile(5, 0, "", "", doc.m_strPrintSetting, &found) == 0)
            AfxMessageBox(J("文書で指定されている「カット不要印刷」の設定情報は\nこのパソコンに登録されていません。\n\nこのパソコンで印刷する場合は\n設定を確認してください。"));
    }
    doc.FillFrameListBox();
    if (nStatus == 0)
        host.ReportUnreadableImages();
    return nStatus;
}
