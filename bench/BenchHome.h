// A temporary home for benchmarks that read or write the user's settings and documents, so a run
// never touches the real ones; and the main of the benchmarks that open windows.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace benchhome {

// HOME and the settings folder point into a folder of its own (with its Documents folder) for as
// long as it lives.
class TemporaryHome {
public:
    TemporaryHome() : m_dir(QDir::tempPath() + "/lupoka-bench-XXXXXX")
    {
        const QByteArray path = m_dir.path().toLocal8Bit();
        setenv("HOME", path.constData(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        QDir(m_dir.path()).mkpath("Documents");
    }

private:
    QTemporaryDir m_dir;
};

// Runs the benchmarks in a temporary home, with an application on the offscreen platform unless
// another is asked for.
inline int RunWithWindows(int argc, char** argv)
{
    TemporaryHome home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchhome
