/*
 * Turns a list of font names into the favourites file's bytes and back, and maps names to cells of
 * a paged two-column grid and points to names. Format and Parse mirror each other, and WriteFile
 * and ReadFile put them on disk. CellOf and IndexAt share one filling order, so a change to either
 * needs the same change in the other.
 */
#include "panel/FavouriteFonts.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"


namespace favourites {

const char* const kMarker = "okiniiri";

namespace {

// A face name as a file may hold it: printable code page 932 text that decodes exactly.
bool IsSoundName(const QByteArray& line)
{
    if (line.size() > kMaxNameBytes)
        return false;
    // Without the cast, where char is signed, a lead byte such as 0x83 would be negative and count
    // as a control byte.
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    const CString name(line.constData(), int(line.size()));
    bool lossless = true;
    const QString text = ToQString(name);
    FromQString(text, &lossless);
    return lossless && !text.contains(QChar(0xFFFD)) && FromQString(text) == name;
}

} // namespace

CStringArray Parse(const QByteArray& data)
{
    CStringArray faces;
    QList<QByteArray> lines = data.split('\n');
    if (lines.isEmpty())
        return faces;
    // Done before the marker test, so that the marker matches with either line end.
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.front() != kMarker)
        return faces;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty())
            continue;
        if (!IsSoundName(line) || faces.GetSize() >= kMaxNames)
            break;
        faces.Add(CString(line.constData(), int(line.size())));
    }
    return faces;
}

QByteArray Format(const CStringArray& faces)
{
    QByteArray out(kMarker);
    out += "\r\n";
    for (const CString& face : faces) {
        out += QByteArray(face.GetString(), face.GetLength());
        out += "\r\n";
    }
    return out;
}

bool ReadFile(const CString& strPath, CStringArray* pFaces)
{
    // Far more than any list of names needs: a huge file is read only as far as it can matter.
    // Only a regular file is read: a pipe at the name would keep the window from ever showing.
    QByteArray data;
    // 1001 lines (the names and the marker) of 255 bytes and CR LF, plus 16, make 257273 bytes.
    if (regularfile::ReadAll(ToQString(strPath), &data, qint64(kMaxNames + 1) * (kMaxNameBytes + 2) + 16) !=
        regularfile::Opened::Ok)
        return false;
    *pFaces = Parse(data);
    return true;
}

bool WriteFile(const CString& strPath, const CStringArray& faces, bool* pDiskFull)
{
    AtomicFileWriter f(ToQString(strPath), AtomicFileWriter::Links::Replace);
    const bool ok = f.Open() && f.Write(Format(faces)) && f.Commit();
    if (pDiskFull)
        *pDiskFull = f.GetFailure() == AtomicFileWriter::Failure::DiskFull;
    return ok;
}

int PageCount(int nNames, int nRows)
{
    const int perPage = 2 * (nRows > 0 ? nRows : 1);
    // Rounds up: 41 names in 10 rows give (41 + 19) / 20 = 3 pages.
    return nNames <= 0 ? 1 : (nNames + perPage - 1) / perPage;
}

int LastPage(int nNames, int nRows)
{
    return nNames <= 0 ? 0 : PageCount(nNames, nRows) - 1;
}

void CellOf(int nIndex, int nRows, int* pPage, int* pRow, int* pColumn)
{
    const int rows = nRows > 0 ? nRows : 1;
    *pPage = nIndex / (2 * rows);
    *pRow = nIndex % rows;
    *pColumn = (nIndex / rows) % 2;
}

int IndexAt(int x, int y, int nPage, int nRows, int nWidth, int nCell, int nHeight)
{
    if (nRows <= 0 || nCell <= 0 || nWidth < 2 || x < 0 || x > nWidth || y < 0 || y > nHeight)
        return -1;
    const int half = nWidth / 2;
    int column = x / half;
    // A column's right edge still belongs to it: at width 348, x 174 is column 0 and x 348 column
    // 1.
    if (x > 0 && x % half == 0)
        --column;
    // An odd width leaves a pixel over: at width 349, x 349 gives 349 / 174 = 2.
    if (column > 1)
        column = 1;
    const int row = y / nCell;
    if (row >= nRows)
        return -1;
    // Page 1, column 1, row 3 of 10 give 3 + 3 * 10 = 33. The number of names is unknown here, so
    // the index can lie past the last one.
    return row + (column + nPage * 2) * nRows;
}

} // namespace favourites
