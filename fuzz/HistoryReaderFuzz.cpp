// The file history reader on arbitrary bytes: reading, adding and removing never crash, and an
// added path is then the first entry.
#include "FuzzEnvironment.h"
#include "document/FileHistory.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::Environment& env = fuzzenv::Get();
    env.Write(GetFolderPath(4) + "luporieki.lrf", data, size);
    CStringArray list;
    UpdateFileHistory(1, CString(), &list);
    UpdateFileHistory(3, "/docs/a.zlw", nullptr);
    if (UpdateFileHistory(2, "/docs/b.zlw", nullptr) == 0) {
        UpdateFileHistory(1, CString(), &list);
        if (list.IsEmpty() || list[0] != "/docs/b.zlw") {
            std::fprintf(stderr, "the added path is not first\n");
            std::abort();
        }
    }
    return 0;
}
