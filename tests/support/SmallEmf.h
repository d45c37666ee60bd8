// A small enhanced metafile built in memory for image tests: 100 x 50 pixels at 96 dpi, its left
// half filled red.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace smallemf {

inline void Put32(QByteArray* b, qint32 v)
{
    char bytes[4];
    qToLittleEndian<qint32>(v, bytes);
    b->append(bytes, 4);
}

// A 100 x 50 pixel metafile at 96 dpi that fills its left half red.
inline QByteArray SmallEmf()
{
    QByteArray records;
    // EMR_CREATEBRUSHINDIRECT: handle 1, solid red
    for (qint32 v : {39, 24, 1, 0, 0x000000FF, 0})
        Put32(&records, v);
    // EMR_SELECTOBJECT 1
    for (qint32 v : {37, 12, 1})
        Put32(&records, v);
    // EMR_SELECTOBJECT NULL_PEN (stock object 8)
    for (qint32 v : {37, 12, qint32(0x80000008)})
        Put32(&records, v);
    // EMR_RECTANGLE 0,0,50,50
    for (qint32 v : {43, 24, 0, 0, 50, 50})
        Put32(&records, v);
    // EMR_EOF
    for (qint32 v : {14, 20, 0, 16, 20})
        Put32(&records, v);
    QByteArray emf;
    const qint32 total = 88 + records.size();
    for (qint32 v : {1, 88, 0, 0, 99, 49, 0, 0, 2646, 1323, 0x464D4520, 0x10000, total, 6})
        Put32(&emf, v);
    Put32(&emf, 2);   // nHandles (16 bits) and a reserved half
    for (qint32 v : {0, 0, 0, 960, 960, 254, 254})
        Put32(&emf, v);
    return emf + records;
}

} // namespace smallemf

using smallemf::SmallEmf;
