// Borderless registration records from arbitrary bytes (a line of the registration file or a
// record carried by a document): reading items never leaves the text, and a record rebuilt
// from a well-formed one is well-formed and rebuilds to itself.
#include "paper/CutFreeRecord.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

CString Rebuild(const CString& base)
{
    const int keep = 100000000;
    CString kind;
    kind += base[0];
    kind += base[3];
    kind += base[4];
    return ComposeCutFreeRecord(kind, 0, 0, 0, keep, keep, keep, keep, keep, keep, nullptr, "",
                                base);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString line(reinterpret_cast<const char*>(data), int(size));
    for (int item = -1; item <= 24; ++item) {
        const CString s = CutFreeItemOf(item, line);
        Require(s.GetLength() <= line.GetLength());
    }
    IsCutFreeNameAllowed(line, FALSE);
    if (IsCutFreeRecordValid(line)) {
        const CString once = Rebuild(line);
        Require(IsCutFreeRecordValid(once));
        Require(once.Mid(kCutFreeCodeLength) == line.Mid(kCutFreeCodeLength));
        Require(Rebuild(once) == once);
        for (int item : {1, 2, 3, 4, 9, 10})
            Require(CutFreeItemOf(item, once) == CutFreeItemOf(item, line));
    }
    return 0;
}
