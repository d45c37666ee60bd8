// The merge data file parser on arbitrary bytes: it may only read its input, and what it gives
// must be what the file says: one cell per line, line breaks inside cells only as CR LF, an item
// count only from a well-formed header.
#include "merge/MergeDataFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    MergeDataFile::Content content;
    const int status = MergeDataFile::Parse(bytes, size, &content);
    if (status != MergeDataFile::Ok) {
        if (content.cells.GetSize() != 0 || content.nItems != 0)
            std::abort();
        return 0;
    }
    size_t lines = 1;
    for (size_t i = 0; i < size; ++i)
        lines += bytes[i] == '\n' ? 1 : 0;
    if (size_t(content.cells.GetSize()) > lines)
        std::abort();
    if (content.nItems < 0 || content.nItems > MergeDataFile::kMaxItems)
        std::abort();
    if (content.nItems > 0 && !content.bHeader)
        std::abort();
    for (const CString& cell : content.cells) {
        const std::string& s = cell.str();
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\t')
                std::abort();
            if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
                std::abort();
        }
    }
    return 0;
}
