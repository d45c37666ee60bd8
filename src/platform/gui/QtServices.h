// The real dialogs behind the model's replaceable services: file dialogs and the colour dialog,
// on Qt's dialogs. The application installs them at start (the numeric keypad is the input
// pane's own dialog).
#pragma once

#include "platform/core/ColorDialog.h"
#include "platform/core/FileDialogs.h"

#include <QString>
#include <QStringList>

class QWidget;

// A path from a Qt dialog or a drop as a model path (code page 932, "/" separators); a name
// that code page 932 cannot hold exactly, or one holding a "\\", is refused with a message (FALSE).
BOOL ToModelPath(const QString& path, CString* pOut);
// "指定のファイルが見つかりません。" with the path: a file to open that is not there or is a
// folder, from the command line or the open dialog alike (a FIFO or a device is told by
// regularfile::NotRegularMessage).
void TellFileNotFound(const CString& strPath);

// "説明(*.a)|*.a;*.b|説明|*.*||" as Qt name filters: "説明 (*.a *.b)", "説明 (*)"; a pattern the
// description ends with is left to Qt, which shows the patterns itself.
QStringList QtNameFilters(const CString& strFilter);

class QtFileDialogs : public IFileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    BOOL Show(const FileDialogRequest& request, CString* pPath) override;

private:
    QWidget* m_parent;
};

class QtColorDialog : public IColorDialog {
public:
    explicit QtColorDialog(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    BOOL ChooseColor(COLORREF crInitial, COLORREF* pResult) override;

private:
    QWidget* m_parent;
};
