#include "document/WorkProcessRecord.h"

#include "document/FolderPaths.h"

#include "platform/core/OwnFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/System.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first line of a record that names its files. A record without it (an older version of
// the program made its record empty) names nothing.
const char kRecordHeader[] = "lupoka work files";
// Far more than the names of one run's work files.
constexpr qint64 kRecordLimit = qint64(4) << 20;

// The names noted in this process's record since it was made.
QSet<QString>& NotedNames()
{
    static QSet<QString> names;
    return names;
}

// The folder a caller gives, without its "/"; "" for none.
QString FolderOf(const CString& strFolder)
{
    return strFolder.IsEmpty() ? QString() : QDir::cleanPath(ToQString(strFolder));
}

bool IsDecimal(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A plain work-file name (no separator, no control character) that begins with the id.
bool IsNameOf(const QString& id, const QString& name)
{
    if (name.size() <= id.size() || !name.startsWith(id))
        return false;
    CString held;
    return PathFromQString(name, &held) && IsPlainWorkName(held);
}

// What an older program may have made under its id and named nowhere: a work image (the id and
// an image file's name) or its temporary merge file (the id, "差し込み", a stamp and ".zxt").
bool IsOldWorkFileName(const QString& id, const QString& name)
{
    if (!IsNameOf(id, name))
        return false;
    const QString rest = name.mid(id.size());
    const QString lower = rest.toLower();
    for (const char* ext : {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".emf", ".tif", ".tiff"})
        if (lower.size() > int(qstrlen(ext)) && lower.endsWith(QLatin1String(ext)))
            return true;
    const QString merge = QString::fromUtf8("差し込み");
    if (!rest.startsWith(merge) || rest.size() != merge.size() + 19 || !rest.endsWith(QLatin1String(".zxt")))
        return false;
    for (int i = 0; i < 15; ++i) {
        const QChar c = rest[merge.size() + i];
        if (i == 8 ? c != '_' : (c < '0' || c > '9'))
            return false;
    }
    return true;
}

struct Record {
    QString id;
    bool read = false;     // a regular file that could be read
    bool named = false;    // it has the first line: it names its files
    QStringList names;     // the names it lists that are names of its id
};

Record ReadRecord(const QString& folder, const QString& id)
{
    Record r;
    r.id = id;
    QByteArray data;
    if (regularfile::ReadAll(folder + '/' + id + ".run", &data, kRecordLimit) != regularfile::Opened::Ok)
        return r;
    r.read = true;
    QList<QByteArray> lines = data.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.front() != kRecordHeader)
        return r;
    r.named = true;
    for (int i = 1; i < lines.size(); ++i) {
        const QString name = ToQString(CString(lines[i].constData(), int(lines[i].size())));
        if (IsNameOf(id, name) && name != id + ".run")
            r.names << name;
    }
    return r;
}

QString RecordPath(const QString& folder)
{
    return folder + '/' + ToQString(sys::ProcessUniqueId()) + ".run";
}

// Appends one line to this process's record; false when the record is not there or is no
// regular file of this user (nothing is then written anywhere).
bool AppendToRecord(const QString& path, const QByteArray& line)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    ok = ok && ::write(fd, line.constData(), size_t(line.size())) == line.size();
    ::close(fd);
    return ok;
}

} // namespace

void RegisterWorkProcess(const CString& strFolder)
{
    const QString folder = FolderOf(strFolder);
    if (folder.isEmpty())
        return;
    NotedNames().clear();
    // Made anew: a link planted at the name is removed, and the file it pointed to stays.
    QFile f;
    if (ownfile::CreateNew(&f, RecordPath(folder))) {
        f.write(QByteArray(kRecordHeader) + "\r\n");
        f.close();
    }
}

void NoteWorkFile(const CString& strFolder, const CString& strPath)
{
    const QString folder = FolderOf(strFolder);
    const QFileInfo info(ToQString(strPath));
    const QString name = info.fileName();
    const QString id = ToQString(sys::ProcessUniqueId());
    if (folder.isEmpty() || QDir::cleanPath(info.path()) != QDir::cleanPath(folder) || !IsNameOf(id, name))
        return;
    if (NotedNames().contains(name))
        return;
    CString held;
    if (!PathFromQString(name, &held))
        return;
    const QByteArray line = QByteArray(held.GetString(), held.GetLength()) + "\r\n";
    const QString record = RecordPath(folder);
    if (!AppendToRecord(record, line)) {
        // No record of this run (yet): one is made, and the name goes into it.
        RegisterWorkProcess(strFolder);
        if (!AppendToRecord(record, line))
            return;
    }
    NotedNames().insert(name);
}

int RemoveStaleWorkFiles(const CString& strFolder)
{
    const QString folder = FolderOf(strFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    // A work folder that is a link to a folder of the user's: only the names the records give
    // are ever removed there.
    const bool linked = QFileInfo(folder).isSymLink();
    const QString own = ToQString(sys::ProcessUniqueId());
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const QSet<QString> present(entries.begin(), entries.end());

    QList<Record> live, ended;
    for (const QString& entry : entries) {
        if (!entry.endsWith(QLatin1String(".run")) || !IsDecimal(entry.chopped(4)))
            continue;
        const QString id = entry.chopped(4);
        Record r = ReadRecord(folder, id);
        if (id == own || sys::IsProcessRunning(FromQString(id)))
            live << r;
        else
            ended << r;
    }
    // What a running process may own: the names its record gives, or, for a record that names
    // nothing, every name that begins with its id.
    QSet<QString> liveNames;
    for (const Record& r : live)
        for (const QString& n : r.names)
            liveNames.insert(n);
    // Ids are decimal, so one may begin another ("12" and "123"): a name found by its pattern
    // alone gives way to every running id it begins with.
    const auto mayBeLive = [&](const QString& name, bool guessed) {
        if (liveNames.contains(name))
            return true;
        for (const Record& r : live)
            if ((guessed || !r.named) && name.startsWith(r.id))
                return true;
        return false;
    };

    int removed = 0;
    for (const Record& r : ended) {
        QStringList names;
        QList<bool> guessed;
        // The temporary files of replacing writes are named in the record themselves: a file
        // that only bears a listed name with something added (a user's "photo.png.backup")
        // is no file of the program's.
        for (const QString& n : r.names) {
            names << n;
            guessed << false;
        }
        // A record of an older version names nothing: in the program's own work folder the
        // files of its exact naming go with it; in a folder of the user's, nothing but the record.
        if (r.read && !r.named && !linked)
            for (const QString& entry : entries)
                if (IsOldWorkFileName(r.id, entry)) {
                    names << entry;
                    guessed << true;
                }
        bool left = false;
        for (int i = 0; i < names.size(); ++i) {
            if (!present.contains(names[i]) || mayBeLive(names[i], guessed[i]))
                continue;
            if (QFile::remove(folder + '/' + names[i]))
                ++removed;
            else
                left = true;
        }
        // A record that could not be read is no file of the program's; one whose files could not
        // all go stays for a later start.
        if (r.read && !left && QFile::remove(folder + '/' + r.id + ".run"))
            ++removed;
    }
    return removed;
}

void UnregisterWorkProcess(const CString& strFolder)
{
    const QString folder = FolderOf(strFolder);
    if (folder.isEmpty())
        return;
    const Record mine = ReadRecord(folder, ToQString(sys::ProcessUniqueId()));
    if (!mine.read)
        return;
    // A work file of this run still there (one that could not be deleted) keeps the record, so
    // that a later start removes the file with it.
    for (const QString& name : mine.names)
        if (QFileInfo::exists(folder + '/' + name) || QFileInfo(folder + '/' + name).isSymLink())
            return;
    if (QFile::remove(RecordPath(folder)))
        NotedNames().clear();
}
