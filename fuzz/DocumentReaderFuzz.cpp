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
    // Whatever was read can be written again, selected, measured and turned (with the
    // sanitizers, any overflow on values from the file stops the run).
    if (status == 0)
        for (int i = 0; i < env.doc.m_paFrames.GetSize(); ++i) {
            CString a, b, c;
            env.doc.FormatFrameLines(i, &a, &b, &c);
            env.doc.m_iCurFrame = i;
            env.doc.LoadFrameToBuffer(i);
            RECT bounds{};
            POINT pts[4]{};
            int present = 0, kind = 0;
            BOOL rotated = FALSE;
            env.doc.GetFrameBounds(&bounds, FALSE, i, pts, &present, &kind, &rotated, 0, 0);
            int offX, offY, w, h, rel, maxW, maxH;
            for (const int turn : {450, 900, -3599})
                env.doc.GetRotatedFitInfo(&bounds, &offX, &offY, &w, &h, &rel, &maxW, &maxH, turn, 0);
            if (env.doc.GetFrameKind(i) == 3)
                env.doc.GetArrowCorners(i, pts, TRUE, TRUE, 450, TRUE);
        }
    env.doc.m_iCurFrame = -1;
    env.view.CleanupWorkFiles();
    return 0;
}
