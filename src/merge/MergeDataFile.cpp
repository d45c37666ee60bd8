/*
 * Reads and writes the text file that holds merge data, one cell per line after an optional header
 * with the item count and the names flag. Parse takes the bytes from memory and Read from disk in
 * chunks; both first count the lines and detect UTF-8, then pass the lines to one collector that
 * builds the cells. The caller's content is replaced only if the whole input was accepted. Write
 * does the reverse through an atomic file writer, with line breaks inside a cell stored as TABs.
 * The remaining functions check the item count, build and recognise the names of temporary files
 * and test for a regular file.
 */
#include "merge/MergeDataFile.h"

#include "document/FolderPaths.h"
#include "document/WorkProcessRecord.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Mbcs.h"
#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

// The two prefixes differ only at index 14, the flag for a first record of names.
const char kHeaderNames0[] = "Lupo@Sasikomi@0@";
const char kHeaderNames1[] = "Lupo@Sasikomi@1@";
constexpr size_t kHeaderPrefix = 16;
// The 16 characters of the prefix and the 4 digits of the count; a shorter first line is taken as
// an ordinary cell.
constexpr int kHeaderMinChars = 20;
constexpr qint64 kChunk = 1 << 20;

QByteArray NativePath(const CString& strPath)
{
    return QFile::encodeName(ToQString(strPath));
}

// Turns lines into the header and cells. The cell array is sized once from the line count, so
// a large file does not leave the array with twice the room it needs.
class CellCollector {
public:
    // nLines may be higher than the number of cells, because a header gives no cell and the count
    // allows for an unterminated last line; Finish trims the array.
    CellCollector(MergeDataFile::Content* pOut, size_t nLines, bool bUtf8) : m_pOut(pOut), m_bUtf8(bUtf8)
    {
        m_pOut->cells.SetSize(int(nLines));
    }

    // One line without its LF.
    void Line(const char* p, size_t n)
    {
        // Lines may end in CR LF or in LF alone.
        if (n > 0 && p[n - 1] == '\r')
            --n;
        // Counts the header as well, so the numbers in the error text match the lines of the file.
        ++m_nLine;
        if (m_bUtf8) {
            // A byte order mark left in place would keep the first line from being recognised as a
            // header.
            if (m_nLine == 1 && n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
                p += 3;
                n -= 3;
            }
            CString missing;
            if (!Utf8LineToCp932(p, n, &m_converted, &missing)) {
                // Every such line is named (up to five), and no cell is taken from the file.
                if (m_nUnencodable++ < 5) {
                    CString line;
                    line.Format("%d", m_nLine);
                    m_pOut->strUnencodable += line + J(" 行目：") + missing + "\n";
                }
                m_nStatus = MergeDataFile::Unencodable;
                // Without this a file whose lines all fail would be reported by Finish as empty.
                m_bFirst = false;
                return;
            }
            // The line now lies in the reused buffer and is valid until the next conversion, so
            // AddCell has to copy it.
            p = m_converted.GetString();
            n = size_t(m_converted.GetLength());
        }
        if (m_bFirst) {
            m_bFirst = false;
            if (IsHeader(p, n)) {
                ReadHeader(p, n);
                return;
            }
        }
        AddCell(p, n);
    }

    // The first-line flag is still set when no line arrived at all, which makes the file empty. A
    // file with just a header is accepted with no cells.
    int Finish()
    {
        m_pOut->cells.SetSize(m_nCells);
        if (m_bFirst)
            return MergeDataFile::Empty;
        return m_nStatus;
    }

private:
    static bool IsHeader(const char* p, size_t n)
    {
        if (n < kHeaderPrefix)
            return false;
        if (std::memcmp(p, kHeaderNames0, kHeaderPrefix) != 0
            && std::memcmp(p, kHeaderNames1, kHeaderPrefix) != 0)
            return false;
        // Counts characters and not bytes, as a double-byte character takes two.
        int chars = 0;
        for (size_t pos = 0; pos < n; pos += size_t(mbcs::CharLength(p, n, pos)))
            ++chars;
        return chars >= kHeaderMinChars;
    }

    // The count is the last four characters; they must be four ASCII digits.
    void ReadHeader(const char* p, size_t n)
    {
        m_pOut->bHeader = TRUE;
        m_pOut->bFirstRecordNames = p[14] == '1';
        // A ring of the last four character starts: after the loop, seen % 4 points to the oldest.
        // For a header of 25 characters that is slot 1, which holds index 21, the first digit of
        // the count.
        size_t starts[4] = {0, 0, 0, 0};
        int seen = 0;
        for (size_t pos = 0; pos < n; pos += size_t(mbcs::CharLength(p, n, pos))) {
            starts[seen % 4] = pos;
            ++seen;
        }
        const size_t first = starts[seen % 4];
        // Four characters that take more than four bytes include a double-byte one and cannot be
        // four digits.
        if (n - first != 4) {
            m_nStatus = MergeDataFile::BadHeader;
            return;
        }
        int count = 0;
        for (size_t i = first; i < n; ++i) {
            if (p[i] < '0' || p[i] > '9') {
                m_nStatus = MergeDataFile::BadHeader;
                return;
            }
            count = count * 10 + (p[i] - '0');
        }
        // Four digits can reach 9999, so the limit has to be checked even for a well-formed count.
        if (count > MergeDataFile::kMaxItems)
            m_nStatus = MergeDataFile::TooManyItems;
        m_pOut->nItems = count;
    }

    // Turns the TABs that Write puts in for line breaks back into CR LF; a cell without a TAB is
    // copied directly.
    void AddCell(const char* p, size_t n)
    {
        CString cell;
        if (std::memchr(p, '\t', n) == nullptr) {
            cell = CString(p, int(n));
        } else {
            // TAB is never a trail byte of code page 932, so a byte scan is safe here.
            std::string s;
            s.reserve(n + 16);
            for (size_t i = 0; i < n; ++i) {
                if (p[i] == '\t')
                    s += "\r\n";
                else
                    s += p[i];
            }
            cell = CString(s);
        }
        // The array can be full here if the file grew between the two passes of Read, so further
        // cells are appended.
        if (m_nCells < m_pOut->cells.GetSize())
            m_pOut->cells.ElementAt(m_nCells) = std::move(cell);
        else
            m_pOut->cells.Add(cell);
        ++m_nCells;
    }

    MergeDataFile::Content* m_pOut;
    bool m_bUtf8;
    CString m_converted;
    int m_nLine = 0;
    int m_nUnencodable = 0;
    bool m_bFirst = true;
    int m_nCells = 0;
    int m_nStatus = MergeDataFile::Ok;
};

// Counts only line feeds, so the results of successive chunks can be added up; callers add 1 for a
// last line without one.
size_t CountLines(const char* p, size_t n)
{
    size_t lines = 0;
    const char* end = p + n;
    for (const char* q = p; q < end;) {
        const void* lf = std::memchr(q, '\n', size_t(end - q));
        if (!lf)
            break;
        ++lines;
        q = static_cast<const char*>(lf) + 1;
    }
    return lines;
}

// Feeds every complete line of [p, p + n) to the collector; returns the bytes consumed.
size_t FeedLines(CellCollector& collector, const char* p, size_t n)
{
    const char* start = p;
    const char* end = p + n;
    while (start < end) {
        const void* lf = std::memchr(start, '\n', size_t(end - start));
        if (!lf)
            break;
        const char* e = static_cast<const char*>(lf);
        collector.Line(start, size_t(e - start));
        start = e + 1;
    }
    return size_t(start - p);
}

// For a status other than Ok the caller's content stays as it was, apart from the list of
// unencodable lines.
int Finish(CellCollector& collector, MergeDataFile::Content& content, MergeDataFile::Content* pOut)
{
    const int status = collector.Finish();
    if (status == MergeDataFile::Ok)
        *pOut = std::move(content);
    else if (status == MergeDataFile::Unencodable)
        pOut->strUnencodable = content.strUnencodable;
    return status;
}

} // namespace

int MergeDataFile::Parse(const char* pData, size_t nSize, Content* pOut)
{
    if (!pData)
        return Empty;
    Content content;
    const size_t lines = CountLines(pData, nSize) + 1;
    // The encoding is decided over the whole input before the first line is converted, since one
    // answer applies to all lines.
    Utf8Scan scan;
    scan.Feed(pData, nSize);
    CellCollector collector(&content, lines, scan.IsUtf8Text());
    const size_t used = FeedLines(collector, pData, nSize);
    // For "a\nb" two of three bytes are used and "b" is passed on here. Input that ends in a line
    // feed gets no extra empty cell.
    if (used < nSize)
        collector.Line(pData + used, nSize - used);
    return Finish(collector, content, pOut);
}

int MergeDataFile::Read(const CString& strPath, Content* pOut)
{
    const QByteArray native = NativePath(strPath);
    if (native.isEmpty())
        return Missing;
    // A folder cannot be read, and a device or FIFO could block or never end: the name is
    // opened without waiting and only a regular file is read.
    QFile file;
    switch (regularfile::Open(&file, QFile::decodeName(native))) {
    case regularfile::Opened::Ok:
        break;
    case regularfile::Opened::Missing:
        return Missing;
    case regularfile::Opened::NotRegular:
        return NotRegular;
    default:
        return Unreadable;
    }

    // Two passes over the file in chunks: count the lines, then build the cells. Memory stays
    // at the cells themselves plus one chunk, whatever the file's size.
    QByteArray buffer(int(kChunk), Qt::Uninitialized);
    size_t lines = 1;
    Utf8Scan scan;
    for (;;) {
        const qint64 got = file.read(buffer.data(), kChunk);
        if (got < 0)
            return Unreadable;
        if (got == 0)
            break;
        lines += CountLines(buffer.constData(), size_t(got));
        // One scan object sees the chunks in order, as a UTF-8 character can lie across two of
        // them.
        scan.Feed(buffer.constData(), size_t(got));
    }
    // The cell array is indexed by int.
    if (lines > size_t(INT_MAX) || !file.seek(0))
        return Unreadable;

    Content content;
    CellCollector collector(&content, lines, scan.IsUtf8Text());
    std::string carry;
    for (;;) {
        const qint64 got = file.read(buffer.data(), kChunk);
        if (got < 0)
            return Unreadable;
        if (got == 0)
            break;
        const char* p = buffer.constData();
        size_t n = size_t(got);
        // If one chunk ends in "ab" and the next starts with "c\nd", the carry becomes "abc", is
        // passed on as a line, and p moves two bytes on to "d".
        if (!carry.empty()) {
            // Complete the line that the previous chunk left open.
            const void* lf = std::memchr(p, '\n', n);
            // The line is longer than this whole chunk, so it keeps growing in the carry.
            if (!lf) {
                carry.append(p, n);
                continue;
            }
            const size_t head = size_t(static_cast<const char*>(lf) - p);
            carry.append(p, head);
            collector.Line(carry.data(), carry.size());
            carry.clear();
            p += head + 1;
            n -= head + 1;
        }
        const size_t used = FeedLines(collector, p, n);
        // Empty when the chunk ended exactly on a line feed.
        carry.assign(p + used, n - used);
    }
    if (!carry.empty())
        collector.Line(carry.data(), carry.size());
    return Finish(collector, content, pOut);
}

BOOL MergeDataFile::AcceptItemCount(int nItems)
{
    if (nItems <= kMaxItems)
        return TRUE;
    AfxMessageBox(J("差込項目数が多すぎます。\n差込項目数は999までです。"));
    return FALSE;
}

// The zeros pad the count to four digits: 15 becomes "00015" and is cut to "0015". Above 9999 the
// leading digits would be lost.
CString MergeDataFile::FormatHeader(BOOL bFirstRecordNames, int nItems)
{
    CString count;
    count.Format("000%d", nItems);
    // The 16-character prefix already holds the "@" after the flag.
    return CString(bFirstRecordNames ? kHeaderNames1 : kHeaderNames0) + "@@@@@" + count.Right(4);
}

BOOL MergeDataFile::Write(const CString& strPath, BOOL bFirstRecordNames, int nItems,
                          const CStringArray& cells, BOOL* pDiskFull, BOOL bWorkFile,
                          CString* pReason)
{
    // Both results are reset before the first return, so a caller never reads old values after a
    // failure.
    if (pDiskFull)
        *pDiskFull = FALSE;
    if (pReason)
        pReason->Empty();
    if (strPath.IsEmpty())
        return FALSE;
    AtomicFileWriter file(ToQString(strPath), bWorkFile ? AtomicFileWriter::Links::Replace
                                                        : AtomicFileWriter::Links::Follow);
    // A work file's temporary file is named in the run's record before it is made.
    if (bWorkFile)
        file.NoteTemporaryFirst([](const QString& temp) { NoteWorkFile(WorkFolderPath(), FromQString(temp)); });
    // The common exit for failures: it cancels the writer, then passes on its failure kind and
    // reason.
    const auto failed = [&]() {
        file.Cancel();
        if (pDiskFull)
            *pDiskFull = file.GetFailure() == AtomicFileWriter::Failure::DiskFull;
        if (pReason)
            *pReason = file.FailureReason();
        return FALSE;
    };
    if (!file.Open())
        return failed();

    QByteArray out;
    out.reserve(int(kChunk) + 4096);
    bool ok = true;
    // A failed write is remembered in ok and the buffer is emptied, so the last flush after the
    // loop does not write again.
    auto flush = [&]() {
        if (!out.isEmpty() && !file.Write(out))
            ok = false;
        out.clear();
    };
    out.append(FormatHeader(bFirstRecordNames, nItems).GetString());
    out.append("\r\n");
    for (const CString& cell : cells) {
        // A line break inside a cell becomes a TAB; a lone CR or LF too, so that a cell never
        // comes back from the file as two cells.
        const std::string& s = cell.str();
        for (size_t i = 0; i < s.size(); ++i) {
            const char ch = s[i];
            if (ch == '\r') {
                // CR LF counts as one break, so its LF is skipped: "a\r\nb" is written as a, TAB,
                // b. A lone CR comes back from the file as CR LF.
                out.append('\t');
                if (i + 1 < s.size() && s[i + 1] == '\n')
                    ++i;
            } else if (ch == '\n') {
                out.append('\t');
            } else {
                out.append(ch);
            }
        }
        out.append("\r\n");
        if (out.size() >= kChunk)
            flush();
        if (!ok)
            break;
    }
    flush();
    // After a failed write Commit is not attempted.
    if (!ok || !file.Commit())
        return failed();
    return TRUE;
}

// The folder is joined without a separator, so it must already end in one. The time is padded to
// six digits, 9:07:03 giving 090703, which keeps the stamp at the fixed length HasTempStamp
// expects.
CString MergeDataFile::TempFileName(const CString& strFolder, const CString& strId,
                                    const QDateTime& when, BOOL bFolder, BOOL bStamp,
                                    BOOL bExt)
{
    CString name;
    if (bFolder)
        name = strFolder;
    name += strId;
    name += J("差し込み");
    if (bStamp) {
        const QDate d = when.date();
        const QTime t = when.time();
        name.AppendFormat("%d_%06d", d.year() * 10000 + d.month() * 100 + d.day(),
                          t.hour() * 10000 + t.minute() * 100 + t.second());
    }
    if (bExt)
        name += ".zxt";
    return name;
}

// Looks for eight digits, an underscore at index 8, six digits and the extension. The digits are
// not checked for being a real date or time.
BOOL MergeDataFile::HasTempStamp(const CString& strName)
{
    if (strName.GetLength() < kStampAndExtLength)
        return FALSE;
    const CString tail = strName.Right(kStampAndExtLength);
    for (int i = 0; i < 15; ++i) {
        const char ch = tail[i];
        if (i == 8 ? ch != '_' : (ch < '0' || ch > '9'))
            return FALSE;
    }
    return tail.Right(4) == ".zxt";
}

// stat follows symbolic links, so a link to a regular file counts as one; an empty or missing path
// gives FALSE.
BOOL MergeDataFile::IsRegularFile(const CString& strPath)
{
    const QByteArray native = NativePath(strPath);
    struct stat st {};
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}
