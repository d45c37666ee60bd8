// The linked line length of a simple merge frame: the frame's characters per line follow its
// split by characters.
#include "document/DravinelDoc.h"
#include "document/ShiftJisText.h"

void CDravinelDoc::SetLinkedLineLength(BYTE bOn)
{
    int code = m_iLineCountCode < 0 ? 0 : m_iLineCountCode;
    if (!bOn) {
        code = SetDigits(code, 0, 1, 1);
    } else {
        code = SetDigits(code, 1, 1, 1);
        if (GetDigits(2, 4, code) == 0) {
            const int mode = m_iMergeCode < 0 ? 0 : GetDigits(5, 5, m_iMergeCode);
            int width = 2;
            if (QueryKindMergeFrames(FALSE, FALSE) < 0 || mode == 7 || mode == 8)
                width = MaxLineWidth(m_strText);
            // Three digits: a wider value would spill into the lines group.
            code = SetDigits(code, width > 999 ? 999 : width, 4, 2);
        }
    }
    SetLineBreakCode(3, code);
}
