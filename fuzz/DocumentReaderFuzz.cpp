// The layout document reader on arbitrary bytes: it must never crash, never write outside the
// work folder, and leave either the document read or an untitled new one.
#include "FuzzEnvironment.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::Environment& env = fuzzenv::Get();
    static const CString path = GetFolderPath(1) + "fuzz.zlw";
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const int status = env.view.OpenDocumentData(path, bytes);
    if (status != 0 && (env.doc.m_paFrames.GetSize() != 0 || !env.view.m_strDocName.IsEmpty())) {
        std::fprintf(stderr, "failed open left a document behind\n");
        std::abort();
    }
    // Whatever was read can be written again.
    if (status == 0)
        for (int i = 0; i < env.doc.m_paFrames.GetSize(); ++i) {
            CString a, b, c;
            env.doc.FormatFrameLines(i, &a, &b, &c);
        }
    env.view.CleanupWorkFiles();
    return 0;
}
