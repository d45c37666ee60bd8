// The frame copy file reader (paste) on arbitrary bytes: no crash, and a paste is whole or
// nothing.
#include "FuzzEnvironment.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::Environment& env = fuzzenv::Get();
    env.doc.m_iScale = 1000;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const int before = env.doc.m_paFrames.GetSize();
    const int result = env.view.PasteCopyData(10, 10, bytes);
    if (result != 0 && env.doc.m_paFrames.GetSize() != before) {
        std::fprintf(stderr, "a refused paste added frames\n");
        std::abort();
    }
    env.doc.ClearAllFrames(FALSE);
    env.view.m_saSelection.RemoveAll();
    return 0;
}
