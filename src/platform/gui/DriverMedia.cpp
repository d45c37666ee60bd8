#include "platform/gui/DriverMedia.h"

#include <cups/cups.h>

#include <QMutex>
#include <QPageSize>
#include <QPrinterInfo>

#include <cmath>
#include <map>

namespace {

// How far apart the print system takes two sizes for one media: 1.76 mm, about 5 points.
constexpr double kMediaSnapPoints = 1.76 / 25.4 * 72.0;

struct ListedMedia {
    QString name;
    QSizeF points;
};

// The print system gives sizes in hundredths of a millimetre.
double PointsOf(int hundredthsMm)
{
    return hundredthsMm * 72.0 / 2540.0;
}

// The media the print system lists for the printer ("name" or "name/instance").
std::vector<ListedMedia> ReadListedMedia(const QString& strPrinter)
{
    std::vector<ListedMedia> media;
    const QByteArray full = strPrinter.toLocal8Bit();
    const qsizetype slash = full.indexOf('/');
    const QByteArray name = slash < 0 ? full : full.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : full.mid(slash + 1);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return media;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
        for (int i = 0; i < count; ++i) {
            cups_size_t size{};
            if (cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size)
                && size.width > 0 && size.length > 0)
                media.push_back({QString::fromUtf8(size.media), QSizeF(PointsOf(size.width), PointsOf(size.length))});
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return media;
}

// A page size in points as exact as it is defined: Qt's own points are whole ones.
QSizeF ExactPoints(const QPageSize& size)
{
    if (size.definitionUnits() == QPageSize::Point)
        return size.definitionSize();
    return size.size(QPageSize::Millimeter) * (72.0 / 25.4);
}

bool Near(const QSizeF& a, const QSizeF& b, double d)
{
    return std::abs(a.width() - b.width()) <= d && std::abs(a.height() - b.height()) <= d;
}

// The listed media nearest the size, within the print system's snap; -1 when none is.
int NearestMedia(const std::vector<ListedMedia>& media, const QSizeF& points)
{
    int best = -1;
    double bestOff = kMediaSnapPoints;
    for (size_t i = 0; i < media.size(); ++i) {
        const double off = std::max(std::abs(media[i].points.width() - points.width()),
                                    std::abs(media[i].points.height() - points.height()));
        if (off <= bestOff && (best < 0 || off < bestOff)) {
            best = int(i);
            bestOff = off;
        }
    }
    return best;
}

std::vector<DriverMediaSize> ReadDriverMedia(const QString& strPrinter)
{
    std::vector<DriverMediaSize> sizes;
    const std::vector<ListedMedia> listed = ReadListedMedia(strPrinter);
    if (listed.empty())
        return sizes;
    // A job asks for its media by the name Qt lists it under; the print system's list names its
    // media otherwise and gives their true sizes. Qt's size of a name is its own standard one,
    // a few points off the driver's at most: the listed media nearest it is the one that prints.
    // A name with none near keeps no size.
    std::vector<bool> named(listed.size(), false);
    for (const QPageSize& size : QPrinterInfo::printerInfo(strPrinter).supportedPageSizes()) {
        const int i = NearestMedia(listed, ExactPoints(size));
        sizes.push_back({size.key(), i < 0 ? QSizeF() : listed[size_t(i)].points});
        if (i >= 0)
            named[size_t(i)] = true;
    }
    for (size_t i = 0; i < listed.size(); ++i)
        if (!named[i])
            sizes.push_back({listed[i].name, listed[i].points});
    return sizes;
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
        if (!m.points.isEmpty() && Near(m.points, chosenPoints, kMediaSnapPoints))
            return m.points;
    return chosenPoints;
}

QString ExactPageSizeOption(const std::vector<DriverMediaSize>& driver, const QString& strChosenKey,
                            const QSizeF& paperPoints)
{
    if (driver.empty())
        return QString();
    // A size that is none of the driver's media prints at whole points unless it is asked for
    // exactly: the job's own custom media name does not carry it through.
    bool named = false, near = false;
    for (const DriverMediaSize& m : driver) {
        named = named || m.key == strChosenKey;
        near = near || (!m.points.isEmpty() && Near(m.points, paperPoints, kMediaSnapPoints));
    }
    const QSizeF printed = PrintedMediaPoints(driver, strChosenKey, paperPoints);
    if ((named || near) && !printed.isEmpty() && Near(printed, paperPoints, 0.5))
        return QString();
    return QStringLiteral("Custom.%1x%2").arg(paperPoints.width(), 0, 'f', 2).arg(paperPoints.height(), 0, 'f', 2);
}
