/*
 * Both constructors give the base context a null painter with the capabilities and then switch
 * recording on, so drawing fills the list behind Calls() instead of a surface. CallsNamed and
 * Count walk that list afresh on each call.
 */
#include "platform/gui/RecordingDC.h"

namespace {

DeviceCaps CapsFor(int dpi, bool bPrinter, int width, int height)
{
    DeviceCaps caps = DeviceCaps::ForScreen(dpi, width, height);
    caps.printer = bPrinter;
    caps.physicalWidth = width;
    caps.physicalHeight = height;
    return caps;
}

} // namespace

RecordingDC::RecordingDC(int dpi, bool bPrinter, int width, int height)
    : CDC(static_cast<QPainter*>(nullptr), CapsFor(dpi, bPrinter, width, height))
{
    SetRecording(true);
}

RecordingDC::RecordingDC(const DeviceCaps& caps) : CDC(static_cast<QPainter*>(nullptr), caps)
{
    SetRecording(true);
}

std::vector<DrawCall> RecordingDC::CallsNamed(const char* name) const
{
    // The matches are copied out, so the result stays as it is when more calls are recorded.
    std::vector<DrawCall> out;
    const QString wanted = QString::fromLatin1(name);
    for (const DrawCall& c : Calls())
        if (c.name == wanted)
            out.push_back(c);
    return out;
}

int RecordingDC::Count(const char* prefix) const
{
    int n = 0;
    // A plain prefix test: "LineTo" would also count a call whose name merely begins with it.
    const QString p = QString::fromUtf8(prefix);
    for (const DrawCall& c : Calls())
        if (c.ToString().startsWith(p))
            ++n;
    return n;
}
