// The page size of a PDF that Qt writes, made exact: Qt's page layout and its PDF writer hold
// page sizes in whole points (a postcard of 283.46 x 419.53 pt becomes 284 x 419), so the
// media boxes it writes are replaced by the paper's own size, to the ten-thousandth of a point.
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

class QIODevice;

// Copies the PDF `in` to `out` with every page's media box of Qt's whole-point rounding of
// `exact` (each side within a point of it) set to `exact` (points, as the page lies), the
// page's top and left edges staying where Qt drew them from; the cross-reference table follows
// the moved objects. Reads the file in blocks (a print of photos can be large). False where no
// page has such a box, where the file is not laid out as Qt writes one, or where it cannot be
// read or written (`out` is then of no use).
bool CopyWithExactPageSize(QIODevice& in, QIODevice& out, const QSizeF& exact);

// The same on a whole file held in memory; the file as it was where it could not be done.
QByteArray WithExactPageSize(const QByteArray& pdf, const QSizeF& exact);

// The same on a file, in place (through a file beside it); false, and the file as it was,
// where it could not be done.
bool MakePageSizeExact(const QString& path, const QSizeF& exact);
