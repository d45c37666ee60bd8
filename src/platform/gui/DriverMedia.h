// The media a printer's driver describes, with the dimensions the print system prints them at
// (Qt reports named media at its own standard sizes), and the exact-size request for a paper
// whose driver media of that name measures otherwise.
#pragma once

#include <QSizeF>
#include <QString>

#include <vector>

struct DriverMediaSize {
    QString key;     // the driver's media name, as the print system is asked for it
    QSizeF points;   // portrait, in points
};

// The driver's media of the print system's printer; empty when it has no driver description.
// Asked once per printer name and kept.
std::vector<DriverMediaSize> DriverMediaSizes(const QString& strPrinter);

// The print system's PageSize value that asks for the paper's exact size ("Custom.WxH" in
// points), where the driver's media that would print for the chosen key (or, for a size of our
// own, the driver's media the print system takes it for: within 1.76 mm) is more than half a
// point off the paper; empty where the driver's media is the paper or none is near.
QString ExactPageSizeOption(const std::vector<DriverMediaSize>& driver, const QString& strChosenKey,
                            const QSizeF& paperPoints);
// The points of the media that prints for a chosen key and size, by the same rule.
QSizeF PrintedMediaPoints(const std::vector<DriverMediaSize>& driver, const QString& strChosenKey,
                          const QSizeF& chosenPoints);
