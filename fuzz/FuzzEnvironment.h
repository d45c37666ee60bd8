// Shared set-up of the file-reader fuzz targets, made once per run: HOME (and so the documents,
// settings and work folders) in a temporary folder, a silent prompt, and a document with its
// view state. The targets hand each input to the readers from memory.
#pragma once

#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace fuzzenv {

class SilentPrompt : public IPrompt {
public:
    int Show(const CString&, UINT nType, const CString&) override { return DefaultAnswer(nType); }
};

struct Environment {
    Environment()
    {
        home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/lupoka-fuzz-XXXXXX");
        const QByteArray path = home->path().toLocal8Bit();
        setenv("HOME", path.constData(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        QDir(home->path()).mkpath("Documents");
        SetPrompt(&prompt);
        doc.SetView(&view);
        doc.m_nFrameLimit = 200;
        view.InitWorkFolder();
    }
    ~Environment()
    {
        doc.SetView(nullptr);
        SetPrompt(nullptr);
    }
    std::unique_ptr<QTemporaryDir> home;
    SilentPrompt prompt;
    CDravinelViewState view;
    CDravinelDoc doc;
};

inline Environment& Get()
{
    static Environment env;
    return env;
}

} // namespace fuzzenv
