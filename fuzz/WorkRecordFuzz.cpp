// The work folder's record of an ended process on arbitrary bytes: the start's clean-up never
// crashes, never removes a file whose name is not a name of that process's id, never reaches
// outside the work folder, and removes a file that merely begins with the id only when a line
// of a record with its first line names it exactly.
#include "FuzzEnvironment.h"

#include "document/WorkProcessRecord.h"
#include "platform/core/System.h"

#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

void Touch(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::Get();
    const QString work = ToQString(GetFolderPath(3));
    const QString id = "4194399997";   // above the kernel's largest pid: never running
    const QString outside = work + "../escape.txt";
    const QStringList planted = {id + "-report.txt", id + "99.txt", "notes.txt", id};
    for (const QString& name : planted)
        Touch(work + name);
    Touch(outside);
    QFile record(work + id + ".run");
    if (record.open(QIODevice::WriteOnly)) {
        record.write(reinterpret_cast<const char*>(data), qint64(size));
        record.close();
    }

    // The names the record gives exactly, after its own first line.
    QList<QByteArray> lines = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    const bool named = !lines.isEmpty() && lines.front() == "lupoka work files";

    RemoveStaleWorkFiles(GetFolderPath(3));

    Require(QFile::exists(outside), "a file outside the work folder was removed");
    Require(QFile::exists(work + "notes.txt"), "a file of no id was removed");
    Require(QFile::exists(work + id), "the bare id was removed");
    for (const QString& name : {id + "-report.txt", id + "99.txt"}) {
        const bool listed = named && lines.mid(1).contains(name.toLatin1());
        Require(QFile::exists(work + name) != listed, "a file went that no record names, or a named one stayed");
    }
    for (const QString& name : planted)
        QFile::remove(work + name);
    QFile::remove(outside);
    QFile::remove(work + id + ".run");
    return 0;
}
