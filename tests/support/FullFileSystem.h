// A small file system (a 2 MB tmpfs) mounted over a folder in a mount namespace of this test
// process alone, which can be filled until no block is left. Mounting needs root; where it is
// not allowed, Mounted() is false and the test skips its case.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>

class FullFileSystem {
public:
    explicit FullFileSystem(const QString& folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        // Private propagation first: nothing mounted here may reach the machine's own tree.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        m_bMounted = mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=2m") == 0;
    }
    ~FullFileSystem()
    {
        if (m_bMounted)
            umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool Mounted() const { return m_bMounted; }
    QString Folder() const { return m_folder; }

    // Takes every block that is left (a few bytes may still fit into a file's last block).
    void Fill()
    {
        QFile filler(m_folder + "/.filler");
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size()) {
        }
        QByteArray byte(1, '\0');
        while (filler.write(byte) == 1) {
        }
    }

    // Gives the blocks back.
    void Free() { QFile::remove(m_folder + "/.filler"); }

private:
    QString m_folder;
    bool m_bMounted = false;
};
