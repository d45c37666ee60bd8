// Reading a printed PDF back with poppler's tools: the page count, a page's size and a page as a
// picture at a given resolution; and, from the file itself, each page's drawing operators.
#pragma once

#include "support/WaitUntil.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace pdfreadback {

inline QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(testwait::DeadlineMs(60000)))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool PopplerAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The value of one "Name:" line of pdfinfo, or "" when it has none.
inline QString PdfInfoField(const QString& pdf, const QString& name)
{
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (line.startsWith(name + QLatin1Char(':')))
            return line.mid(name.size() + 1).trimmed();
    return QString();
}

inline int PdfPages(const QString& pdf)
{
    const QString pages = PdfInfoField(pdf, QStringLiteral("Pages"));
    return pages.isEmpty() ? -1 : pages.toInt();
}

// Page nPage at nDpi dots per inch, through a file named after sName in dir; without
// antialiasing every pixel is either a shape's colour or the paper, so pages compare exactly.
inline QImage PdfPageImage(const QTemporaryDir& dir, const QString& pdf, int nPage, int nDpi,
                           const QString& sName, bool bAntialias = true)
{
    const QString prefix = dir.filePath(sName);
    QStringList args{QStringLiteral("-r"), QString::number(nDpi), QStringLiteral("-f"), QString::number(nPage),
                     QStringLiteral("-l"), QString::number(nPage), QStringLiteral("-singlefile"), QStringLiteral("-png")};
    if (!bAntialias)
        args << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
    Run(QStringLiteral("pdftoppm"), args << pdf << prefix);
    return QImage(prefix + QStringLiteral(".png"));
}

// The drawing operators of every page in page order: each page's content stream, inflated. A
// file that is not the kind the program writes (no pages, a reference that leads nowhere, a
// stream that does not inflate) gives no pages.
inline std::vector<QByteArray> PdfPageContents(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    std::vector<QByteArray> pages;
    for (qsizetype at = data.indexOf("/Type /Page"); at >= 0; at = data.indexOf("/Type /Page", at + 1)) {
        if (data.mid(at + 11, 1) == "s")
            continue;   // the page tree
        const qsizetype contents = data.indexOf("/Contents ", at);
        if (contents < 0)
            return {};
        const qsizetype numberAt = contents + 10;
        const qsizetype space = data.indexOf(' ', numberAt);
        const QByteArray object = "\n" + data.mid(numberAt, space - numberAt) + " 0 obj";
        const qsizetype objAt = data.indexOf(object);
        const qsizetype streamAt = objAt < 0 ? -1 : data.indexOf("stream\n", objAt);
        const qsizetype endAt = streamAt < 0 ? -1 : data.indexOf("endstream", streamAt);
        if (endAt < 0)
            return {};
        QByteArray packed = data.mid(streamAt + 7, endAt - streamAt - 7);
        // qUncompress reads the inflated size from four leading bytes: a generous guess grows as needed.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(packed.size()) * 8 + 4096, sized.data());
        const QByteArray inflated = qUncompress(sized + packed);
        if (inflated.isEmpty())
            return {};
        pages.push_back(inflated);
    }
    return pages;
}

} // namespace pdfreadback
