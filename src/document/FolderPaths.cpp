/*
 * Locates the program's folders, creates them when absent, and takes apart or tests the file names
 * used in them. GetFolderPath is the centre: it builds a path from the documents folder or the
 * profile's lfs setting and hands an absent folder to CreateFolderPath, which in turn asks
 * WorkFolderPath which level needs private creation. An empty string stands for a folder that
 * cannot be used and has to be tested for. The name functions rest on LastSeparator, which steps
 * over whole Shift-JIS characters.
 */
#include "document/FolderPaths.h"

#include "document/ShiftJisText.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/OwnFile.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/System.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString Q(const CString& s)
{
    return ToQString(s);
}

CString WithoutTrailingSlash(CString s)
{
    while (s.GetLength() > 1 && (s.Right(1) == "/" || s.Right(1) == "\\"))
        s = s.Left(s.GetLength() - 1);
    return s;
}

CString DocumentsBase()
{
    return WithoutTrailingSlash(sys::DocumentsFolder());
}

// Position of the last "/" or "\" of the path, character-aligned; -1 when none.
int LastSeparator(const CString& s)
{
    int last = -1;
    const int n = s.GetLength();
    // The second byte of a Shift-JIS character can equal the backslash, as in 表 (95 5C); a
    // bytewise search would split the name there.
    for (int i = 0; i < n;) {
        const int len = SjisCharBytes(s.GetString(), n, i);
        if (len <= 1) {
            if (s[i] == '/' || s[i] == '\\')
                last = i;
            ++i;
        } else {
            i += len;
        }
    }
    return last;
}

} // namespace

// Kind 0 is the program's data, 2 and 4 the settings folder, 3 the work folder, and 1 the
// documents folder. The result ends in a separator unless it is empty.
CString GetFolderPath(int nKind)
{
    if (nKind < 0)
        return CString();
    CString folder;
    // A folder whose name code page 932 cannot hold is no folder of ours: "" and nothing made.
    CString base = DocumentsBase();
    switch (nKind) {
    case 0:
        return ProgramDataFolder(sys::ProgramFolder());
    case 2:
    case 4: {
        CString settings;
        // A setting that cannot be used ends here with an empty result rather than falling back;
        // only an empty setting keeps the documents folder as base.
        if (!profile::GetPath("lfs", &settings))
            return CString();
        settings = WithoutTrailingSlash(settings);
        if (!settings.IsEmpty())
            base = settings;
        if (base.IsEmpty())
            return CString();
        folder = base + "/lupoka_Settei/";
        break;
    }
    case 3:
        folder = WorkFolderPath();
        if (folder.IsEmpty())
            return CString();
        break;
    default:
        if (base.IsEmpty())
            return CString();
        folder = base + "/";
        break;
    }
    // The path is returned even when creation failed, after CreateFolderPath's message; whoever
    // needs the folder must test IsDirectory.
    if (nKind > 0 && !IsDirectory(folder))
        CreateFolderPath(folder);
    return folder;
}

// Builds the path without creating anything. CreateFolderPath calls this one because
// GetFolderPath(3) would call back into it while the folder is absent.
CString WorkFolderPath()
{
    const CString base = DocumentsBase();
    return base.IsEmpty() ? CString() : base + "/lupoka_Settei/Temp/";
}

CString ProgramDataFolder(const CString& strProgramFolder)
{
    const CString bin = WithoutTrailingSlash(strProgramFolder);
    if (bin.IsEmpty())
        return CString();
    const CString beside = bin + "/lfs/";
    if (IsDirectory(beside))
        return beside;
    // From /opt/x/bin the last separator is at 6, giving /opt/x/share/lupoka/. Position 0, as in
    // /bin, is left out.
    const int up = LastSeparator(bin);
    if (up > 0) {
        const CString installed = bin.Left(up) + "/share/lupoka/";
        if (IsDirectory(installed))
            return installed;
    }
    return beside;
}

CString SampleFolderPath()
{
    const CString data = GetFolderPath(0);
    if (data.IsEmpty())
        return CString();
    const CString folder = data + J("サンプルデータ/");
    return IsDirectory(folder) ? folder : CString();
}

CString FindUnusableFolder()
{
    const struct {
        bool usable;
        QString name;
        const char* what;
        const char* remedy;
    } folders[] = {
        {!sys::DocumentsFolder().IsEmpty(), sys::DocumentsFolderName(), "文書フォルダ",
         "扱える文字だけの名前のフォルダを文書フォルダにしてから"
         "（~/.config/user-dirs.dirs の XDG_DOCUMENTS_DIR）、"},
        {profile::GetPath("lfs", nullptr), QString(), "設定ファイルの保存先フォルダ",
         "設定ファイル（~/.config/Kestoravi/Dravinel.ini）の lfs を"
         "扱える文字だけの名前のフォルダに変えてから、"},
    };
    // The first unusable folder ends the loop, so the documents folder is reported before the
    // settings folder; an empty result means both can be used.
    for (const auto& f : folders) {
        if (f.usable)
            continue;
        QString name = f.name;
        if (name.isEmpty())
            profile::GetPath("lfs", nullptr, &name);
        return J(f.what) + "\n" + DescribeUnicode(name) +
               J("\nの名前には、このプログラムで扱えない文字が含まれているため、このフォルダは使えません。\n"
                 "文書、設定、作業用のフォルダを別の場所に作ることはしないので、プログラムを終了します。\n") +
               J(f.remedy) + J("もう一度起動して下さい。");
    }
    return CString();
}

int CreateFolderPath(CString strPath)
{
    if (strPath.GetLength() >= 256) {
        CString msg;
        msg.Format(J("設定されているパスが長すぎます。\n%d文字以下にして下さい。").GetString(), 255);
        AfxMessageBox(msg);
        return 3;
    }
    strPath.Replace('\\', '/');
    CStringArray parts;
    SplitString(&parts, strPath, "/");
    if (parts.IsEmpty())
        return 0;
    // The work folder is the user's alone (its files have names others could guess).
    const CString work = WithoutTrailingSlash(WorkFolderPath());
    // An absolute path starts at the root; a relative one at its first part.
    CString running = parts[0];
    for (int i = 1; i < parts.GetSize(); ++i) {
        if (parts[i].IsEmpty())
            continue;
        running += "/" + parts[i];
        if (IsDirectory(running))
            continue;
        // running does not end in a separator here, which is why work was stripped of its own
        // before this comparison. mkdir makes one level, hence the walk from the top; levels
        // already made stay after a failure.
        const bool made = running == work ? ownfile::MakePrivateFolder(Q(running)) : QDir().mkdir(Q(running));
        if (!made) {
            AfxMessageBox(J("作業フォルダの作成に失敗しました。\n指定しているパスが存在しない可能性があります。"));
            return 2;
        }
    }
    return 0;
}

// TRUE tells the caller to stop. GetFolderPath has already tried to create absent folders, so the
// question appears only where that did not succeed.
BOOL EnsureWorkFolder()
{
    const CString settings = WithoutTrailingSlash(GetFolderPath(2));
    const CString work = WithoutTrailingSlash(GetFolderPath(3));
    const struct {
        CString folder;
        CString head;
    } steps[] = {{settings, J("作業用フォルダ　")}, {work, J("作業用フォルダ\n")}};
    for (const auto& step : steps) {
        if (IsDirectory(step.folder))
            continue;
        const CString question = step.head + step.folder +
            J("\nがないので、ファイルの処理ができません。\n作業用フォルダを作成しますか？");
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            AfxMessageBox(J("処理を中止します。"));
            return TRUE;
        }
        // CreateFolderPath returns 0 for an empty path without making anything, so the folder
        // itself is checked too.
        if (CreateFolderPath(step.folder) != 0 || !IsDirectory(step.folder)) {
            AfxMessageBox(J("作業フォルダの作成に失敗しました"));
            return TRUE;
        }
    }
    return FALSE;
}

// TRUE means too long, after a message. A length equal to the limit passes, and kind 1 measures
// just the file name; an unlisted kind is not checked.
BOOL CheckPathLength(CString strPath, int nKind)
{
    int length = 0;
    int limit = 0;
    switch (nKind) {
    case 0:
        length = strPath.GetLength();
        limit = 220;
        break;
    case 1:
        length = FileNamePart(strPath).GetLength();
        limit = 100;
        break;
    case 3:
        length = strPath.GetLength();
        limit = 230;
        break;
    default:
        return FALSE;
    }
    if (length <= limit)
        return FALSE;
    AfxMessageBox(J("ファイル名が長すぎます"));
    return TRUE;
}

int GetFileLengthChecked(const char* pszPath)
{
    const CString path(pszPath);
    if (path.IsEmpty()) {
        AfxMessageBox(J("画像ファイルを読み込めませんでした"));
        return -1;
    }
    QFile f;
    if (regularfile::Open(&f, Q(path)) != regularfile::Opened::Ok) {
        AfxMessageBox(J("画像ファイルの読込ができません"));
        return -1;
    }
    const qint64 size = f.size();
    // Clamped, since a larger size would not fit an int and could turn negative like the failure
    // value -1.
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : int(size);
}

int InsertNameSuffix(CString* pPath, CString strSuffix, int nCase)
{
    if (!pPath)
        return 0;
    const CString& path = *pPath;
    const int n = path.GetLength();
    // photo.jpg has its dot four from the end, so the extension is 4 long; otherwise 5 is assumed,
    // as for photo.jpeg. The suffix _s then gives photo_s.jpg.
    const int extLen = (n >= 4 && path[n - 4] == '.') ? 4 : 5;
    if (!strSuffix.IsEmpty() || nCase > 0) {
        const int cut = n >= extLen ? n - extLen : 0;
        CString ext = path.Mid(cut);
        if (nCase == 1)
            ext.MakeLower();
        else if (nCase == 2)
            ext.MakeUpper();
        *pPath = path.Left(cut) + strSuffix + ext;
    }
    return extLen;
}

// Accepts a single path component: a separator, a dot name or a control byte would let the name
// mean something other than one file in the folder.
BOOL IsPlainWorkName(const CString& strName)
{
    if (strName.IsEmpty() || strName == "." || strName == "..")
        return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(strName[i]);
        if (c < 0x20 || c == 0x7F)
            return FALSE;
    }
    return LastSeparator(strName) < 0 ? TRUE : FALSE;
}

BOOL IsSameWorkName(const CString& a, const CString& b)
{
    if (a.GetLength() != b.GetLength())
        return FALSE;
    if (a == b)
        return TRUE;
    // With an empty suffix and case 0 InsertNameSuffix changes nothing and just measures the
    // extension. Stems must match exactly, extensions in either case: a.JPG equals a.jpg, A.jpg
    // does not.
    CString la = a;
    CString lb = b;
    const int ea = InsertNameSuffix(&la, CString(), 0);
    const int eb = InsertNameSuffix(&lb, CString(), 0);
    if (ea != eb || a.Left(a.GetLength() - ea) != b.Left(b.GetLength() - eb))
        return FALSE;
    CString xa = a.Right(ea);
    CString xb = b.Right(eb);
    return xa.MakeLower() == xb.MakeLower() ? TRUE : FALSE;
}

CString FileNamePart(const CString& strPath)
{
    // Without a separator LastSeparator gives -1, so the whole string is the name and FolderPart
    // is empty; /a/b.zlw splits into /a/ and b.zlw.
    return strPath.Mid(LastSeparator(strPath) + 1);
}

CString FolderPart(const CString& strPath)
{
    return strPath.Left(LastSeparator(strPath) + 1);
}

BOOL FileExists(const CString& strPath)
{
    return !strPath.IsEmpty() && QFileInfo(Q(strPath)).isFile() ? TRUE : FALSE;
}

BOOL IsDirectory(const CString& strPath)
{
    return !strPath.IsEmpty() && QFileInfo(Q(strPath)).isDir() ? TRUE : FALSE;
}

BOOL RemoveWorkFile(const CString& strPrefix, const CString& strName)
{
    if (strPrefix.IsEmpty() || !IsPlainWorkName(strName))
        return FALSE;
    // The prefix is the work folder + the id; the joined name must stay in that folder.
    const CString path = strPrefix + strName;
    if (FolderPart(path) != FolderPart(strPrefix))
        return FALSE;
    return QFile::remove(Q(path)) ? TRUE : FALSE;
}

CString ChooseFolderDialog(int nKind, CString strCurrent)
{
    const CString word = nKind == 1 ? J("文書ファイル") : J("設定ファイル");
    CString start = strCurrent.IsEmpty() ? GetFolderPath(nKind) : strCurrent;
    const CString question = J("現在の既定のパスは\n") + start + J("\nです。\n\n変更しますか。");
    // No is the default button, and refusing returns strCurrent as passed, even if empty, not the
    // start folder shown.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return strCurrent;
    const CString instruction = word + J("の保存先フォルダを選択して下さい");
    const CString chosen = AskSaveFileName(start, "zlw",
                                           J("データファイル(*.*)| *.*|全てのファイル(*.*)| *.*||"),
                                           instruction, false);
    if (chosen.IsEmpty()) {
        AfxMessageBox(J("処理を中断しました。\nパスは変更されません。"));
        return strCurrent;
    }
    // The chosen path is the folder + "/" + instruction (+ ".zlw" the dialog may add); the
    // folder is what stands before the last separator.
    const CString folder = WithoutTrailingSlash(FolderPart(chosen));
    if (folder == WithoutTrailingSlash(start))
        AfxMessageBox(J("現在のパスと同じなので、変更されません。"));
    else
        AfxMessageBox(word + J("の保存先を、\n") + folder + J("\nに変更しました。"));
    return folder;
}
