// The media the print system lists for a printer, with the dimensions it prints them at (Qt
// reports named media at its own standard sizes), and the exact-size request for a paper whose
// media of that name measures otherwise.
#pragma once

#include <QSizeF>
#include <QString>

#include <vector>

struct DriverMediaSize {
    QString key;     // the media's name, as the print system is asked for it
    QSizeF points;   // as the print system lists it, in points; empty where it lists no media
                     // for that name
};

// The media of the print system's printer (its destination media list): one entry per name
// Qt lists for the printer, with the listed media of that size, then the listed media no name
// stands for, under the print system's own names. Empty when the print system lists none.
// Asked once per printer name and kept.
std::vector<DriverMediaSize> DriverMediaSizes(const QString& strPrinter);

// The print system's PageSize value that asks for the paper's exact size ("Custom.WxH" in
// points), where the media that would print for the chosen key (or, for a size of our own, the
// media the print system takes it for: within 1.76 mm) is more than half a point off the paper
// or of unknown size, and for a size of our own that no media is near (the print system would
// print it at whole points); empty where the media is the paper, or where the print system lists
// no media for the printer.
QString ExactPageSizeOption(const std::vector<DriverMediaSize>& driver, const QString& strChosenKey,
                            const QSizeF& paperPoints);
// The points of the media that prints for a chosen key and size, by the same rule (empty for a
// name whose size the print system does not list).
QSizeF PrintedMediaPoints(const std::vector<DriverMediaSize>& driver, const QString& strChosenKey,
                          const QSizeF& chosenPoints);
