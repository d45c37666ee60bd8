#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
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
    // A page a test opens through the real desktop opener must not start a viewer of this
    // machine (xdg-open runs a text browser where there is no display): an opener that opens
    // nothing stands first on PATH. Tests of the opener put their own in its place.
    const QString bin = g_home->path() + "/bin";
    QDir().mkpath(bin);
    QFile opener(bin + "/xdg-open");
    if (opener.open(QIODevice::WriteOnly)) {
        opener.write("#!/bin/sh\nexit 0\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    setenv("PATH", (QFile::encodeName(bin) + (path.isEmpty() ? QByteArray() : ":" + path)).constData(), 1);
}

QString HomeFolder()
{
    return g_home ? g_home->path() : QString();
}

} // namespace testenv
