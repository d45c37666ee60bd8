#include "platform/gui/QtServices.h"

#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

#include <cmath>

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
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !request.bOverwritePrompt);
    if (pPath)
        pPath->Empty();
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return FALSE;
    CString path;
    if (!ToModelPath(dlg.selectedFiles().first(), &path))
        return FALSE;
    // A folder, FIFO or device is no file to open: told as a file that is not there.
    if (!request.bSave && !QFileInfo(dlg.selectedFiles().first()).isFile()) {
        TellFileNotFound(path);
        return FALSE;
    }
    if (pPath)
        *pPath = path;
    return TRUE;
}

CString QtNumberPad::AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial,
                               int nMin, int nMax, BOOL bDecimal)
{
    // The field's text may hold the full-width point and minus; the answer is in ASCII.
    CString initial = strInitial;
    initial.Replace(J("．"), ".");
    initial.Replace(J("－"), "-");
    bool ok = false;
    const QString title = QString::fromUtf8("数値入力");
    const QString label = ToQString(strCaption);
    CString s;
    if (bDecimal) {
        // The limits come in tenths (one place) or hundredths (two places).
        const int decimals = nPlaces == 2 ? 2 : 1;
        const double unit = decimals == 2 ? 100.0 : 10.0;
        const double v = QInputDialog::getDouble(m_parent, title, label, crt::atof(initial), nMin / unit,
                                                 nMax / unit, decimals, &ok);
        if (ok)
            s.Format("%.*f", decimals, v);
    } else {
        const int v = QInputDialog::getInt(m_parent, title, label, crt::atoi(initial), nMin, nMax, 1, &ok);
        if (ok)
            s.Format("%d", v);
    }
    if (ok)
        return s;
    if (strCaption == J("コピー数") || strCaption == J("登録番号"))
        return "0";
    if (strCaption == J("差込項目指定"))
        return "-1";
    CString cancelled = strInitial;
    cancelled.Replace(J("．"), ".");
    return cancelled;
}

BOOL QtColorDialog::ChooseColor(COLORREF crInitial, COLORREF* pResult)
{
    const QColor initial(GetRValue(crInitial), GetGValue(crInitial), GetBValue(crInitial));
    const QColor c = QColorDialog::getColor(initial, m_parent, QString::fromUtf8("色の設定"));
    if (!c.isValid())
        return FALSE;
    if (pResult)
        *pResult = RGB(c.red(), c.green(), c.blue());
    return TRUE;
}
