// The file history reader on arbitrary bytes, in memory: reading never crashes, what was read
// is written back to bytes that read the same, and after an addition the added path is first,
// once, within the length.
#include "document/FileHistory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

bool Same(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CStringArray list = ParseFileHistory(bytes);
    for (const CString& entry : list)
        Require(!entry.IsEmpty() && entry.Find('\n') < 0, "an entry is empty or holds a line break");
    Require(Same(ParseFileHistory(FormatFileHistory(list)), list), "the history does not read back the same");

    ChangeFileHistory(3, "/docs/a.zlw", 0, &list);
    for (const CString& entry : list)
        Require(entry != "/docs/a.zlw", "a removed path is still there");
    const int length = size ? data[0] % 12 : 5;
    ChangeFileHistory(2, "/docs/b.zlw", length, &list);
    Require(list.GetSize() <= length, "the history is longer than its length");
    if (length > 0) {
        Require(!list.IsEmpty() && list[0] == "/docs/b.zlw", "the added path is not first");
        for (int i = 1; i < list.GetSize(); ++i)
            Require(list[i] != "/docs/b.zlw", "the added path is there twice");
    }
    Require(Same(ParseFileHistory(FormatFileHistory(list)), list), "the changed history does not read back the same");
    ChangeFileHistory(4, CString(), 0, &list);
    Require(list.IsEmpty(), "a cleared history keeps entries");
    return 0;
}
