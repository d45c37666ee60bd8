// Documents written to disk before the program starts, saved as the program itself saves them,
// for the tests that open, edit or end the program with a document of their own.
#pragma once

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace saveddoc {

// A text frame of 枠 in ＭＳ 明朝 at rc, added to the document.
inline CHText* AddTextFrame(CDravinelDoc& doc, const RECT& rc)
{
    auto* f = new CHText;
    f->m_rcFrame = rc;
    f->m_strText = J("枠");
    f->m_strFontName = J("ＭＳ 明朝");
    f->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
    doc.m_paFrames.Add(f);
    return f;
}

// Two text frames side by side.
inline void AddTwoTextFrames(CDravinelDoc& doc)
{
    for (RECT rc : {RECT{1500, 1500, 3000, 2500}, RECT{3500, 1500, 5000, 2500}})
        AddTextFrame(doc, rc);
}

// Whether the save's work files stay behind in the work folder or go, as the program's close
// removes them.
enum class WorkFiles { Keep, Remove };

// A document made by `fill` (nothing: an empty page) on the usual layout defaults, saved as
// name.zlw in folder (made if missing); its path, or empty (and a failure) when it was not saved.
inline QString SaveDocumentIn(const QString& folder, const CString& name,
                              const std::function<void(CDravinelViewState&, CDravinelDoc&)>& fill = {},
                              WorkFiles work = WorkFiles::Keep)
{
    const QString docFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    CDravinelViewState view;
    CDravinelDoc doc;
    doc.SetView(&view);
    view.m_iScreenDpi = 96;
    view.InitWorkFolder();
    view.LoadLayoutDefaults();
    if (fill)
        fill(view, doc);
    QDir().mkpath(docFolder);
    view.m_strDocFolder = FromQString(docFolder);
    view.m_strDocName = name;
    const bool saved = view.SaveDocument(FALSE);
    if (work == WorkFiles::Remove)
        view.CleanupWorkFiles();
    doc.SetView(nullptr);
    if (!saved) {
        ADD_FAILURE() << "the document " << docFolder.toStdString() << " was not saved";
        return QString();
    }
    return docFolder + ToQString(name) + QStringLiteral(".zlw");
}

// Two text frames side by side, saved as name.zlw in folder.
inline QString SaveTwoFrames(const QString& folder, const CString& name, WorkFiles work = WorkFiles::Keep)
{
    return SaveDocumentIn(folder, name, [](CDravinelViewState&, CDravinelDoc& doc) { AddTwoTextFrames(doc); }, work);
}

} // namespace saveddoc
