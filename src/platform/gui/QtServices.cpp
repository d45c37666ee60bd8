#include "platform/gui/QtServices.h"

#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TextCodec.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Qt's dialogs keep their own state in the user's QtProject.conf: read when a dialog is made,
// written when it goes, with a plain open and a lock that Qt waits on for good, and written
// through whatever a link there points to. Before each of those the file is checked as the
// program's own settings file is; when it may not be used, Qt's settings go to a private folder
// of this run, and the dialogs keep their state only until the program ends.
void PointQtSettingsAtAUsableFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (settingsfile::MaySync(config + "/QtProject.conf")) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        return;
    }
    static const QTemporaryDir privateFolder(QDir::tempPath() + "/lupoka-qt-XXXXXX");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, privateFolder.path());
}

} // namespace

BOOL ToModelPath(const QString& path, CString* pOut)
{
    const QString p = QDir::fromNativeSeparators(path);
    // Documents store folders separated by "\\": a name holding one could not be stored.
    if (p.contains('\\')) {
        AfxMessageBox(J("ファイル名またはフォルダ名に「\\」が含まれているため、扱えません。\n"
                        "「\\」を含まない名前に変えて下さい。\n") + FromQString(p),
                      MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    CString s;
    if (!PathFromQString(p, &s)) {
        AfxMessageBox(J("ファイル名に使用できない文字が含まれています。"), MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    *pOut = s;
    return TRUE;
}

void TellFileNotFound(const CString& strPath)
{
    AfxMessageBox(J("指定のファイルが見つかりません。\n") + strPath, MB_OK | MB_ICONWARNING);
}

QStringList QtNameFilters(const CString& strFilter)
{
    const QStringList parts = ToQString(strFilter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        if (name.isEmpty())
            break;
        // Qt shows the patterns after the name itself: a description that already ends with its
        // own "(*.zlw)" would show them twice.
        if (name.endsWith(')')) {
            const int open = name.lastIndexOf('(');
            if (open > 0)
                name = name.left(open).trimmed();
        }
        QStringList patterns;
        for (QString p : parts[i + 1].split(';')) {
            p = p.trimmed();
            if (p == "*.*")
                p = "*";
            if (!p.isEmpty())
                patterns << p;
        }
        if (!patterns.isEmpty())
            filters << name + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

BOOL QtFileDialogs::Show(const FileDialogRequest& request, CString* pPath)
{
    if (request.bFolder) {
        if (pPath)
            pPath->Empty();
        PointQtSettingsAtAUsableFile();
        QFileDialog dlg(m_parent, request.strTitle.IsEmpty() ? QString() : ToQString(request.strTitle),
                        ToQString(request.strFolder));
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
        const QString chosen = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()
                                   ? dlg.selectedFiles().first() : QString();
        // The dialog writes its settings when it goes: the file is checked once more.
        PointQtSettingsAtAUsableFile();
        CString path;
        if (chosen.isEmpty() || !ToModelPath(chosen, &path))
            return FALSE;
        if (pPath)
            *pPath = path;
        return TRUE;
    }
    PointQtSettingsAtAUsableFile();
    QFileDialog dlg(m_parent);
    dlg.setAcceptMode(request.bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(request.bSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.strTitle.IsEmpty())
        dlg.setWindowTitle(ToQString(request.strTitle));
    else
        dlg.setWindowTitle(QString::fromUtf8(request.bSave ? "名前を付けて保存" : "ファイルを開く"));
    const QStringList filters = QtNameFilters(request.strFilter);
    if (!filters.isEmpty())
        dlg.setNameFilters(filters);
    if (!request.strDefExt.IsEmpty())
        dlg.setDefaultSuffix(ToQString(request.strDefExt));
    if (!request.strFolder.IsEmpty())
        dlg.setDirectory(ToQString(request.strFolder));
    if (!request.strFileName.IsEmpty())
        dlg.selectFile(ToQString(request.strFileName));
    // The caller's folders in the list of places, after the standard ones.
    QList<QUrl> places = dlg.sidebarUrls();
    for (int i = 0; i < request.saPlaces.GetSize(); ++i) {
        const QString folder = ToQString(request.saPlaces[i]);
        const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(folder));
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !places.contains(url))
            places << url;
    }
    dlg.setSidebarUrls(places);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !request.bOverwritePrompt);
    if (pPath)
        pPath->Empty();
    const bool accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    // The dialog writes its settings when it goes: the file is checked once more.
    PointQtSettingsAtAUsableFile();
    if (!accepted)
        return FALSE;
    CString path;
    if (!ToModelPath(dlg.selectedFiles().first(), &path))
        return FALSE;
    // A folder, FIFO or device is no file to open: a FIFO or device is told as what it is,
    // anything else as a file that is not there.
    const QFileInfo chosen(dlg.selectedFiles().first());
    if (!request.bSave && !chosen.isFile()) {
        if (chosen.exists() && !chosen.isDir())
            AfxMessageBox(regularfile::NotRegularMessage(path), MB_OK | MB_ICONWARNING);
        else
            TellFileNotFound(path);
        return FALSE;
    }
    if (pPath)
        *pPath = path;
    return TRUE;
}

BOOL QtColorDialog::ChooseColor(COLORREF crInitial, COLORREF* pResult)
{
    const QColor initial(GetRValue(crInitial), GetGValue(crInitial), GetBValue(crInitial));
    // The colour dialog reads its custom colours from Qt's settings the first time it opens, and
    // writes them when the program has ended: the file is checked once more as the application
    // object goes, the last moment the program has.
    PointQtSettingsAtAUsableFile();
    static const bool checkAtEnd = (qAddPostRoutine(PointQtSettingsAtAUsableFile), true);
    (void)checkAtEnd;
    const QColor c = QColorDialog::getColor(initial, m_parent, QString::fromUtf8("色の設定"));
    if (!c.isValid())
        return FALSE;
    if (pResult)
        *pResult = RGB(c.red(), c.green(), c.blue());
    return TRUE;
}
