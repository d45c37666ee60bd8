// The merge data file on disk: an optional header line "Lupo@Sasikomi@F@@@@@@NNNN" (F: record 1
// holds the item names, NNNN: items per record) and one cell per line, code page 932 with CR LF.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <cstddef>

class QDateTime;

class MergeDataFile {
public:
    // Item numbers live in three digits of a frame's merge code.
    static constexpr int kMaxItems = 999;

    // Results of reading. Only Ok fills the content; Parse never gives Missing or Unreadable.
    // Unencodable: a UTF-8 file holds characters code page 932 cannot hold.
    // NotRegular: a named pipe, a device or a socket stands at the name.
    enum Status { Ok = 0, Missing = 2, Unreadable = 3, NotRegular = 4, Empty = 5, BadHeader = 6,
                  TooManyItems = 7, Unencodable = 8 };

    struct Content {
        BOOL bHeader = FALSE;            // the first line was the own header
        BOOL bFirstRecordNames = FALSE;  // header flag "1"
        int nItems = 0;                  // item count of the header; 0 = none given
        CStringArray cells;              // TABs of the file read back as CRLF
        // Unencodable: the lines and characters, "3 行目：<U+9DD7>" one line each (at most five).
        CString strUnencodable;
    };

    // FALSE, after telling the user, for an item count above kMaxItems.
    static BOOL AcceptItemCount(int nItems);

    // Parses the bytes of a whole file. Lines end at LF, one CR before it is dropped; a last
    // line without a line end still counts. Empty when there is no first line at all. A file of
    // UTF-8 text (Utf8Scan) is converted to code page 932, its byte order mark dropped; one with
    // a character code page 932 cannot hold is refused whole (Unencodable, the characters named
    // in pOut->strUnencodable and nothing else of pOut changed).
    static int Parse(const char* pData, size_t nSize, Content* pOut);
    // Reads the file at strPath (code page 932 or UTF-8, as Parse). Missing when nothing exists
    // there, NotRegular for a device or FIFO (never read), Unreadable for a folder or a failed
    // read.
    static int Read(const CString& strPath, Content* pOut);

    // The header line: the flag and the item count as four digits.
    static CString FormatHeader(BOOL bFirstRecordNames, int nItems);
    // Writes header and cells (CRLF inside a cell as TAB) through a temporary file in the same
    // folder that replaces strPath only when every byte was written; FALSE on any failure, and
    // then an existing file at strPath is left as it was. A file the user named may be written
    // through a link; the temporary merge file of the work folder (bWorkFile) never is: a link
    // at its name is replaced. *pReason gets why a failed write failed.
    static BOOL Write(const CString& strPath, BOOL bFirstRecordNames, int nItems,
                      const CStringArray& cells,
                      BOOL* pDiskFull = nullptr, BOOL bWorkFile = FALSE, CString* pReason = nullptr);

    // The temporary merge file name of window id strId at time `when`:
    // [strFolder] + strId + "差し込み" + ["yyyymmdd_hhmmss"] + [".zxt"].
    static CString TempFileName(const CString& strFolder, const CString& strId,
                                const QDateTime& when, BOOL bFolder, BOOL bStamp, BOOL bExt);
    // Length of the stamp and extension that TempFileName appends.
    static constexpr int kStampAndExtLength = 19;
    // TRUE when strName ends in a stamp and ".zxt" as TempFileName writes them.
    static BOOL HasTempStamp(const CString& strName);
    // TRUE for an existing regular file (also through a symbolic link); never a folder, device
    // or FIFO.
    static BOOL IsRegularFile(const CString& strPath);
};
