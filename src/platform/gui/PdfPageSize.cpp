#include "platform/gui/PdfPageSize.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kBlock = 1 << 20;
const QByteArray kBox("/MediaBox [0 0 ");
// The longest media box Qt writes: two numbers of up to 12 digits and 6 decimals.
constexpr qsizetype kLongestBox = 64;

struct Replacement {
    qint64 at = 0;      // in the file as Qt wrote it
    qint64 growth = 0;  // bytes the replacement adds
};

QByteArray Number(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// Where a byte that was at `offset` lies after the replacements.
qint64 Moved(qint64 offset, const std::vector<Replacement>& done)
{
    qint64 shift = 0;
    for (const Replacement& r : done)
        if (r.at < offset)
            shift += r.growth;
    return offset + shift;
}

// The box's replacement where `text` (from just after kBox) holds "W H]" of the exact size
// rounded; its length in `*pLength` (from kBox on).
QByteArray ExactBox(const QByteArray& text, const QSizeF& exact, qsizetype* pLength)
{
    const qsizetype close = text.indexOf(']');
    if (close < 0)
        return QByteArray();
    const QList<QByteArray> sides = text.left(close).split(' ');
    bool okW = false, okH = false;
    const double w = sides.size() == 2 ? sides[0].toDouble(&okW) : 0, h = sides.size() == 2 ? sides[1].toDouble(&okH) : 0;
    if (!okW || !okH || std::abs(w - exact.width()) > 1.0 || std::abs(h - exact.height()) > 1.0)
        return QByteArray();
    *pLength = kBox.size() + close + 1;
    // The drawing stands from the top edge Qt gave the page (its height h): the box keeps that
    // edge and reaches down to the paper's own height.
    return "/MediaBox [0 " + Number(h - exact.height()) + ' ' + Number(exact.width()) + ' ' + Number(h) + ']';
}

} // namespace

bool CopyWithExactPageSize(QIODevice& in, QIODevice& out, const QSizeF& exact)
{
    if (exact.width() <= 0 || exact.height() <= 0 || in.isSequential())
        return false;
    // Qt ends the file with one classic cross-reference table ("xref", then "0 N" and N entries
    // of 20 bytes), its trailer and "startxref" with the table's offset.
    const qint64 size = in.size();
    if (size < 64 || !in.seek(size - 64))
        return false;
    const QByteArray tail = in.read(64);
    const qsizetype startAt = tail.lastIndexOf("startxref");
    if (startAt < 0)
        return false;
    bool ok = false;
    const qint64 xref = tail.mid(startAt + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= size || !in.seek(0))
        return false;

    // Everything before the table, its media boxes replaced.
    std::vector<Replacement> done;
    QByteArray pending;     // read, not yet written
    qint64 pendingAt = 0;   // the file offset of pending's first byte
    qint64 readTo = 0;
    while (readTo < xref || !pending.isEmpty()) {
        if (readTo < xref) {
            const QByteArray block = in.read(std::min(kBlock, xref - readTo));
            if (block.isEmpty())
                return false;
            pending += block;
            readTo += block.size();
        }
        const bool last = readTo >= xref;
        qsizetype written = 0, from = 0, unsure = pending.size();
        for (;;) {
            const qsizetype at = pending.indexOf(kBox, from);
            if (at < 0)
                break;
            if (!last && pending.size() - at < kBox.size() + kLongestBox) {
                unsure = at;   // the box may go on in the next block
                break;
            }
            qsizetype length = 0;
            const QByteArray box = ExactBox(pending.mid(at + kBox.size(), kLongestBox), exact, &length);
            if (box.isEmpty()) {
                from = at + kBox.size();
                continue;
            }
            if (out.write(pending.constData() + written, at - written) != at - written || out.write(box) != box.size())
                return false;
            done.push_back({pendingAt + at, box.size() - length});
            written = from = at + length;
        }
        // Kept for the next block: what may hold a box cut by this block's end.
        const qsizetype keep =
            last ? pending.size()
                 : std::max(written, std::min(unsure, pending.size() - (kBox.size() + kLongestBox)));
        if (out.write(pending.constData() + written, keep - written) != keep - written)
            return false;
        pendingAt += keep;
        pending.remove(0, keep);
        if (last)
            break;
    }
    if (!pending.isEmpty() || done.empty())
        return false;

    // The table, its offsets moved, and the trailer with the table's own new offset.
    const QByteArray table = in.read(size - xref);
    if (table.size() != size - xref || !table.startsWith("xref\n"))
        return false;
    const qsizetype headerEnd = table.indexOf('\n', 5);
    const QList<QByteArray> header = table.mid(5, headerEnd - 5).trimmed().split(' ');
    const int count = header.size() == 2 && header[0] == "0" ? header[1].toInt(&ok) : 0;
    if (!ok || count <= 0 || headerEnd + 1 + qsizetype(count) * 20 > table.size())
        return false;
    QByteArray moved = table.left(headerEnd + 1);
    for (int i = 0; i < count; ++i) {
        QByteArray entry = table.mid(headerEnd + 1 + qsizetype(i) * 20, 20);
        if (entry[10] != ' ' || entry[16] != ' ')
            return false;
        if (entry[17] == 'n') {
            const qint64 offset = entry.left(10).toLongLong(&ok);
            if (!ok)
                return false;
            entry.replace(0, 10, QByteArray::number(Moved(offset, done)).rightJustified(10, '0'));
        }
        moved += entry;
    }
    const qsizetype trailer = headerEnd + 1 + qsizetype(count) * 20;
    const qsizetype start = table.lastIndexOf("startxref");
    if (start < trailer)
        return false;
    moved += table.mid(trailer, start + 9 - trailer);
    moved += '\n' + QByteArray::number(Moved(xref, done)) + '\n';
    const qsizetype eof = table.indexOf("%%EOF", start);
    if (eof < 0)
        return false;
    moved += table.mid(eof);
    return out.write(moved) == moved.size();
}

QByteArray WithExactPageSize(const QByteArray& pdf, const QSizeF& exact)
{
    QByteArray source = pdf;
    QBuffer in(&source);
    QByteArray result;
    QBuffer out(&result);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || !CopyWithExactPageSize(in, out, exact))
        return pdf;
    return result;
}

bool MakePageSizeExact(const QString& given, const QSizeF& exact)
{
    // A link stays a link: the file it leads to is made exact.
    const QFileInfo info(given);
    const QString path = info.isSymLink() ? info.canonicalFilePath() : given;
    if (path.isEmpty())
        return false;
    QFile in(path);
    QFile out(path + QStringLiteral(".exact"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool copied = CopyWithExactPageSize(in, out, exact) && out.flush();
    in.close();
    out.close();
    if (!copied) {
        QFile::remove(out.fileName());
        return false;
    }
    if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(out.fileName());
        return false;
    }
    return true;
}
