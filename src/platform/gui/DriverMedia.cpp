#include "platform/gui/DriverMedia.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>
#include <QMutex>

#include <cmath>
#include <map>

namespace {

// How far apart the print system takes two sizes for one media: 1.76 mm, about 5 points.
constexpr double kMediaSnapPoints = 1.76 / 25.4 * 72.0;

std::vector<DriverMediaSize> ReadDriverMedia(const QString& strPrinter)
{
    std::vector<DriverMediaSize> sizes;
    const QByteArray name = strPrinter.toLocal8Bit();
// The driver description (PPD) interface is the only one that gives a driver's own media
// dimensions on every CUPS version in use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char* file = cupsGetPPD(name.constData());
    if (!file)
        return sizes;
    const QString path = QString::fromLocal8Bit(file);
    if (ppd_file_t* ppd = ppdOpenFile(file)) {
        for (int i = 0; i < ppd->num_sizes; ++i) {
            const ppd_size_t& s = ppd->sizes[i];
            if (s.width > 0 && s.length > 0)
                sizes.push_back({QString::fromLatin1(s.name), QSizeF(s.width, s.length)});
        }
        ppdClose(ppd);
    }
#pragma GCC diagnostic pop
    QFile::remove(path);
    return sizes;
}

bool Near(const QSizeF& a, const QSizeF& b, double d)
{
    return std::abs(a.width() - b.width()) <= d && std::abs(a.height() - b.height()) <= d;
}

} // namespace

std::vector<DriverMediaSize> DriverMediaSizes(const QString& strPrinter)
{
    static QMutex lock;
    static std::map<QString, std::vector<DriverMediaSize>> known;
    QMutexLocker hold(&lock);
    auto it = known.find(strPrinter);
    if (it == known.end())
        it = known.emplace(strPrinter, ReadDriverMedia(strPrinter)).first;
    return it->second;
}

QSizeF PrintedMediaPoints(const std::vector<DriverMediaSize>& driver, const QString& strChosenKey,
                          const QSizeF& chosenPoints)
{
    for (const DriverMediaSize& m : driver)
        if (m.key == strChosenKey)
            return m.points;
    for (const DriverMediaSize& m : driver)
        if (Near(m.points, chosenPoints, kMediaSnapPoints))
            return m.points;
    return chosenPoints;
}

QString ExactPageSizeOption(const std::vector<DriverMediaSize>& driver, const QString& strChosenKey,
                            const QSizeF& paperPoints)
{
    if (Near(PrintedMediaPoints(driver, strChosenKey, paperPoints), paperPoints, 0.5))
        return QString();
    return QStringLiteral("Custom.%1x%2").arg(paperPoints.width(), 0, 'f', 2).arg(paperPoints.height(), 0, 'f', 2);
}
