// The work-image store of the page view: images copied into the work folder under this
// window's prefix, their import, checks and clean-up, and the two folder commands.
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/ImageSizeReading.h"
#include "document/StoredPath.h"
#include "document/WorkProcessRecord.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/OwnFile.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/System.h"
#include "platform/core/TextCodec.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Index of the work-image entry that names the same file (extension in any case), -1 none.
int FindWorkImage(const CStringArray& list, const CString& name)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (IsSameWorkName(list[i], name))
            return i;
    return -1;
}

BOOL SameBytes(const CString& a, const CString& b)
{
    QFile fa;
    QFile fb;
    if (regularfile::Open(&fa, ToQString(a)) != regularfile::Opened::Ok ||
        regularfile::Open(&fb, ToQString(b)) != regularfile::Opened::Ok || fa.size() != fb.size())
        return FALSE;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return FALSE;
    }
    return TRUE;
}

BOOL IsTempClipName(const CString& name)
{
    if (name.GetLength() != 24 || name.Left(8) != "TempClip" || name.Right(4) != ".bmp")
        return FALSE;
    for (int i = 8; i < 20; ++i)
        if (name[i] < '0' || name[i] > '9')
            return FALSE;
    return TRUE;
}

// Copies strSource to strTarget; the message names the failure. FALSE when copied.
BOOL CopyImageFile(const CString& strSource, const CString& strTarget)
{
    QFile in;
    if (regularfile::Open(&in, ToQString(strSource)) != regularfile::Opened::Ok) {
        AfxMessageBox(J("画像ファイルの読込ができません"));
        return TRUE;
    }
    const qint64 size = in.size();
    if (size >= (qint64(1) << 31)) {
        AfxMessageBox(J("画像ファイルが大きすぎます"));
        return TRUE;
    }
    if (size <= 0) {
        AfxMessageBox(J("画像ファイルを読み込めませんでした"));
        return TRUE;
    }
    // Named in this run's record first: a crash from here on leaves nothing a later start
    // would not know as ours.
    NoteWorkFile(WorkFolderPath(), strTarget);
    AtomicFileWriter out(ToQString(strTarget), AtomicFileWriter::Links::Replace);
    out.NoteTemporaryFirst([](const QString& temp) { NoteWorkFile(WorkFolderPath(), FromQString(temp)); });
    const auto failed = [&]() {
        out.Cancel();
        AfxMessageBox(out.GetFailure() == AtomicFileWriter::Failure::DiskFull
                          ? AtomicFileWriter::DiskFullMessage(J("作業用の画像"))
                          : J("画像ファイルの書込ができません"));
        return TRUE;
    };
    if (!out.Open())
        return failed();
    while (!in.atEnd()) {
        const QByteArray block = in.read(49999);
        if (block.isEmpty() || !out.Write(block))
            return failed();
    }
    if (!out.Commit())
        return failed();
    return FALSE;
}

} // namespace

void CDravinelViewState::InitWorkFolder()
{
    // No work folder (its name cannot be held): no prefix, so nothing lands beside the caller.
    const CString folder = GetFolderPath(3);
    m_strWorkPrefix = folder.IsEmpty() ? CString() : folder + sys::ProcessUniqueId();
    // A work folder made before it was made private becomes so.
    if (!folder.IsEmpty())
        ownfile::KeepFolderPrivate(ToQString(folder.Left(folder.GetLength() - 1)));
    RegisterWorkProcess(folder);
    RemoveStaleWorkFiles(folder);
}

BOOL CDravinelViewState::ReadImageSize(CString strPath, int nTag, BOOL bCheckOnly)
{
    int w = 0;
    int h = 0;
    if (!GetImageSizeReader()->ReadSize(strPath, &w, &h))
        w = h = 0;
    if (bCheckOnly) {
        if (w == 0 || h == 0) {
            AfxMessageBox(J("不正なファイルです"));
            return TRUE;
        }
        return FALSE;
    }
    CDravinelDoc& doc = *m_pDocument;
    doc.m_iNewFrame1 = w;
    doc.m_iNewFrame2 = h;
    doc.m_iNewFrame3 = nTag;
    return FALSE;
}

BOOL CDravinelViewState::ImportImageFile(CString strSource, CString strSkipPrefix, int nMode)
{
    CDravinelDoc& doc = *m_pDocument;
    if (nMode == 0)
        m_strNewImagePath = strSource;
    if (nMode != 0 && nMode != 2) {
        if (EnsureWorkFolder())
            return TRUE;
        CString name = FileNamePart(strSource);
        if (!strSkipPrefix.IsEmpty() && name.Find(strSkipPrefix) >= 0)
            name = name.Mid(strSkipPrefix.GetLength());
        if (!IsPlainWorkName(name))
            return TRUE;
        m_strNewImagePath = name;

        int existing = FindWorkImage(doc.m_saWorkImages, name);
        if (existing >= 0) {
            const CString have = m_strWorkPrefix + doc.m_saWorkImages[existing];
            const int nHave = GetFileLengthChecked(have);
            const int nNew = GetFileLengthChecked(strSource);
            if (nHave <= 0 || nNew <= 0)
                return TRUE;
            // Only identical bytes are the same picture; the frame takes the stored entry's
            // own spelling, since file names are case-sensitive here.
            if (nHave == nNew && SameBytes(have, strSource)) {
                m_strNewImagePath = doc.m_saWorkImages[existing];
                ReadImageSize(strSource, nMode, FALSE);
                return FALSE;
            }
            for (int g = 1;; ++g) {
                CString candidate = name;
                CString suffix;
                suffix.Format("%d", g);
                InsertNameSuffix(&candidate, suffix, 0);
                const int listed = FindWorkImage(doc.m_saWorkImages, candidate);
                if (listed < 0) {
                    name = candidate;
                    break;
                }
                // A numbered copy of this very picture is already there.
                if (SameBytes(m_strWorkPrefix + doc.m_saWorkImages[listed], strSource)) {
                    m_strNewImagePath = doc.m_saWorkImages[listed];
                    ReadImageSize(strSource, nMode, FALSE);
                    return FALSE;
                }
            }
            m_strNewImagePath = name;
        }
        const int added = doc.m_saWorkImages.Add(name);
        if (CopyImageFile(strSource, m_strWorkPrefix + name)) {
            // An entry without its file would make every later save fail.
            doc.m_saWorkImages.RemoveAt(added);
            return TRUE;
        }
    }
    ReadImageSize(strSource, nMode, FALSE);
    if (nMode == 1) {
        const CString sourceName = FileNamePart(strSource);
        if (FolderPart(strSource) == GetFolderPath(3) && IsTempClipName(sourceName) &&
            m_strNewImagePath == sourceName)
            QFile::remove(ToQString(strSource));
    }
    return FALSE;
}

BOOL CDravinelViewState::ChooseImageFile(BOOL bNameMode)
{
    const CString path = AskOpenFileName(
        CString(), CString(), J("画像ファイル(*.*)|*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.emf;*.tif;*.tiff||"));
    if (path.IsEmpty())
        return TRUE;
    if (CheckPathLength(path, bNameMode ? 1 : 0))
        return TRUE;
    if (ReadImageSize(path, 0, TRUE))
        return TRUE;
    return ImportImageFile(path, CString(), bNameMode ? 1 : 0);
}

int CDravinelViewState::CheckWorkImages()
{
    int result = 0;
    for (const CString& entry : m_pDocument->m_saWorkImages) {
        const CString path = m_strWorkPrefix + entry;
        if (CheckPathLength(path, 1))
            return 1;
        if (!IsPlainWorkName(entry) || !FileExists(path)) {
            AfxMessageBox(J("次の作業用ファイルが無いか、壊れているかで、保存できません\n") + entry +
                          J("\nこの画像を削除すると保存できるかもしれません"));
            result = 1;
        }
    }
    return result;
}

int CDravinelViewState::DeleteUnusedWorkImages(CStringArray* pNames)
{
    if (!pNames)
        return 0;
    CDravinelDoc& doc = *m_pDocument;
    if (!pNames->IsEmpty() && EnsureWorkFolder())
        return 1;
    for (const CString& name : *pNames) {
        RemoveWorkFile(m_strWorkPrefix, name);
        for (int i = doc.m_saWorkImages.GetSize() - 1; i >= 0; --i)
            if (doc.m_saWorkImages[i] == name)
                doc.m_saWorkImages.RemoveAt(i);
    }
    pNames->RemoveAll();
    return 0;
}

BOOL CDravinelViewState::CleanupWorkFiles()
{
    CDravinelDoc& doc = *m_pDocument;
    const CString id = FileNamePart(m_strWorkPrefix);
    const QString copyPath = ToQString(GetFolderPath(3) + "TempCopy.zlt");
    const QByteArray line = QByteArray(id.GetString(), id.GetLength()) + "\r\n";
    // A copy file that already holds only this window's id stays as it is (no rewrite, no sync);
    // a link in its place is replaced by a file of our own.
    QByteArray current;
    const bool reset = !QFileInfo(copyPath).isSymLink() &&
                       regularfile::ReadAll(copyPath, &current, line.size() + 1) == regularfile::Opened::Ok &&
                       current == line;
    AtomicFileWriter copy(copyPath, AtomicFileWriter::Links::Replace);
    BOOL bCopyFailed = FALSE;
    if (!reset && (!copy.Open() || !copy.Write(line) || !copy.Commit())) {
        // Told once: a clean-up that follows at once (a failed open ends in a new document)
        // meets the same failure. The work files go all the same: nothing may keep them now.
        if (!m_bCopyResetFailed) {
            if (copy.GetFailure() == AtomicFileWriter::Failure::DiskFull)
                AfxMessageBox(AtomicFileWriter::DiskFullMessage(J("枠のコピーファイル「TempCopy.zlt」")));
            else
                AfxMessageBox(AtomicFileWriter::WriteFailedMessage(
                    J("枠のコピーファイル「") + GetFolderPath(3) + "TempCopy.zlt" + J("」"), copy.FailureReason()));
        }
        m_bCopyResetFailed = TRUE;
        bCopyFailed = TRUE;
    } else {
        m_bCopyResetFailed = FALSE;
    }
    if (!doc.m_saWorkImages.IsEmpty()) {
        if (EnsureWorkFolder())
            return TRUE;
        for (const CString& name : doc.m_saWorkImages)
            RemoveWorkFile(m_strWorkPrefix, name);
        doc.m_saWorkImages.RemoveAll();
    }
    if (doc.IsTempMergeFile()) {
        // Only this window's own temporary file, found under its prefix.
        const CString path = DecodeStoredPath(1, TRUE, m_strDocFolder, doc.m_strMergeFile, CString());
        if (!m_strWorkPrefix.IsEmpty() && path.Left(m_strWorkPrefix.GetLength()) == m_strWorkPrefix)
            RemoveWorkFile(m_strWorkPrefix, path.Mid(m_strWorkPrefix.GetLength()));
    }
    return bCopyFailed;
}

void CDravinelViewState::OnPathDocumentFolder()
{
    const CString current = profile::GetString("BunsyoPath");
    const CString chosen = ChooseFolderDialog(1, current);
    if (chosen.IsEmpty() || chosen == current)
        return;
    m_strDocFolder = chosen.Right(1) == "/" ? chosen : chosen + "/";
    profile::WriteString("BunsyoPath", chosen);
}

void CDravinelViewState::OnPathSettingsFolder()
{
    const CString current = profile::GetString("lfs");
    const CString chosen = ChooseFolderDialog(2, current);
    if (chosen.IsEmpty() || chosen == current)
        return;
    m_strSettingsFolder = chosen;
    profile::WriteString("lfs", chosen);
}
