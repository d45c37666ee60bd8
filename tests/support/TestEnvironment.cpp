#include "support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace testenv {

static std::unique_ptr<QTemporaryDir> g_home;

void IsolateHome()
{
    g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/lupoka-test-XXXXXX");
    const QByteArray home = g_home->path().toLocal8Bit();
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    QDir(g_home->path()).mkpath("Documents");
}

QString HomeFolder()
{
    return g_home ? g_home->path() : QString();
}

} // namespace testenv
