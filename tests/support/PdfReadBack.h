// Reading a printed PDF back with poppler's tools: the page count, a page's size and a page as a
// picture at a given resolution.
#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pdfreadback {

inline QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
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

} // namespace pdfreadback
