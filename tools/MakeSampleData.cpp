// Writes the sample documents into the folder given on the command line (the repository keeps
// them under data/lfs/サンプルデータ/). Settings come from a fresh temporary profile, so the
// files do not depend on the user's own settings.
#include "SampleDocuments.h"

#include "platform/core/System.h"
#include "platform/core/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8().constData(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    QDir(home.path()).mkpath("Documents");
    sys::UseUtf8Locale();
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName("Kestoravi");
    QCoreApplication::setApplicationName("Dravinel");

    const QString folder = QDir(QString::fromUtf8(argv[1])).absolutePath();
    QDir().mkpath(folder);
    CString path;
    if (!PathFromQString(folder + "/", &path) || !WriteSampleDocuments(path)) {
        std::fprintf(stderr, "the samples could not be written into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
