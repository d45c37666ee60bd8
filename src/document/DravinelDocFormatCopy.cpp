// Format copy: the look of a source text frame (the attribute rows chosen on the guide panel)
// put onto the selected text frame through the edit buffer, recorded as one undo step.
#include "document/DravinelDoc.h"

#include "document/FrameAccess.h"
#include "document/FrameRotation.h"

#include <initializer_list>

using namespace geometry;

namespace {

CString Decimal(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

// Row n (1-9) of a packed choice word is chosen.
bool Chosen(int iWord, int n)
{
    return GetDigits(n, n, iWord) == 1;
}

} // namespace

BOOL CDravinelDoc::ApplyFormatCopy(BOOL bJoin)
{
    if (m_iCurFrame < 0)
        return FALSE;
    int& pending = m_pView->m_iPendingOp;
    if (m_pHost->IsAltKeyDown()) {
        pending = SetDigits(pending, m_iCurFrame, 4, 1);
        return FALSE;
    }
    const int source = GetDigits(1, 4, pending);
    const CHText* src = FrameAs<CHText>(*this, source);   // InvalidArgument past the list
    if (!src || m_iCurKind != 1)
        return bJoin;

    int recorded = 0;
    // Every record joins the one before it, the first one too when the caller chains copies.
    // The newer part goes first: Undo applies a step's parts in order, and the font
    // description may be recorded up to three times (bold, italic, rotation), so only the
    // oldest value applied last brings it back.
    auto joined = [&]() {
        if (recorded > 0 || bJoin)
            JoinLastUndoSteps(FALSE);
        ++recorded;
    };
    auto record = [&](int nCode, const CString& strOld) {
        PushPropertyUndo(nCode, strOld);
        joined();
    };
    auto copy = [&](auto& mine, auto theirs, int nCode) {
        if (mine == theirs)
            return;
        const CString old = Decimal((long long)mine);
        mine = theirs;
        record(nCode, old);
    };
    // Fields a short description lacks read as a new frame's; setting one completes it.
    auto copyFontField = [&](int n, int nCode) {
        const int theirs = FontField(src->m_strFontSpec, n);
        if (FontField(m_strFontSpec, n) == theirs)
            return;
        const CString old = m_strFontSpec;
        m_strFontSpec = SetFontSpecField(m_strFontSpec, n, Decimal(theirs));
        record(nCode, old);
    };

    const int w1 = m_pHost->GetCopyAttrs(1);
    const int w2 = m_pHost->GetCopyAttrs(2);
    if (Chosen(w1, 1) && m_strFontName != src->m_strFontName) {
        const CString old = m_strFontName;
        m_strFontName = src->m_strFontName;
        record(200, old);
    }
    if (Chosen(w1, 2))
        copy(m_crText, src->m_crText, 721);
    if (Chosen(w1, 3))
        copyFontField(4, 605);
    if (Chosen(w1, 4))
        copyFontField(5, 606);
    if (Chosen(w1, 5)) {
        copy(m_bOutline, src->m_bOutline, 828);
        copy(m_iOutlineCode, src->m_iOutlineCode, 1408);
        copy(m_crOutline, src->m_crOutline, 728);
        copy(m_crOutline2, src->m_crOutline2, 729);
    }
    if (Chosen(w1, 6)) {
        copy(m_bStrikeout, src->m_bStrikeout, 825);
        copy(m_iStrikeoutStyle, src->m_iStrikeoutStyle, 923);
        copy(m_iStrikeoutCode, src->m_iStrikeoutCode, 1402);
        copy(m_crStrikeout, src->m_crStrikeout, 724);
    }
    if (Chosen(w1, 7)) {
        copy(m_bUnderline, src->m_bUnderline, 824);
        copy(m_iUnderlineExtent, src->m_iUnderlineExtent, 922);
        copy(m_iUnderlineCode, src->m_iUnderlineCode, 1401);
        copy(m_crUnderline, src->m_crUnderline, 723);
    }
    if (Chosen(w1, 8)) {
        copy(m_bBox, src->m_bBox, 826);
        copy(m_iBoxExtent, src->m_iBoxExtent, 926);
        copy(m_iBoxCode, src->m_iBoxCode, 1403);
        copy(m_crBox, src->m_crBox, 726);
    }
    if (Chosen(w1, 9)) {
        copy(m_bBack, src->m_bBack, 821);
        copy(m_iBackExtent, src->m_iBackExtent, 921);
        copy(m_crBack, src->m_crBack, 722);
    }
    if (Chosen(w2, 2)) {
        copy(m_iCharSpacing, src->m_iCharSpacing, 504);
        copy(m_iLineSpacing, src->m_iLineSpacing, 505);
        copy(m_iHalfPairRatio, src->m_iHalfPairRatio, 503);
    }
    if (Chosen(w2, 7)) {
        copy(m_bLine, src->m_bLine, 832);
        copy(m_iLineCode, src->m_iLineCode, 1404);
        copy(m_crLine, src->m_crLine, 732);
    }
    if (Chosen(w2, 8)) {
        copy(m_bFill, src->m_bFill, 831);
        copy(m_crFill, src->m_crFill, 731);
    }

    // Digit groups of the layout words: (word, from, to) that differ are taken over together.
    struct Group {
        int row, from, to;
    };
    auto takeGroups = [&](int& mine, int theirs, std::initializer_list<Group> groups, int nCode) {
        int value = mine;
        for (const Group& g : groups)
            if (Chosen(w2, g.row) && GetDigits(g.from, g.to, mine) != GetDigits(g.from, g.to, theirs))
                value = SetDigits(value, GetDigits(g.from, g.to, theirs), g.to, g.from);
        if (value == mine)
            return;
        const CString old = Decimal(mine);
        mine = value;
        record(nCode, old);
    };

    if (Chosen(w2, 9)) {
        const int theirs = FontField(src->m_strFontSpec, 2);
        if (FontField(m_strFontSpec, 2) != theirs) {
            // The frame turns about the centre of what it draws.
            RECT rc;
            GetRectForAngle(&rc, theirs);
            const RECT old = m_rcFrame;
            m_rcFrame = rc;
            PushRectUndo(300, old.left, old.top, old.right, old.bottom);
            joined();
            const CString oldSpec = m_strFontSpec;
            m_strFontSpec = SetFontSpecField(m_strFontSpec, 2, Decimal(theirs));
            record(603, oldSpec);
        }
    }
    takeGroups(m_iTextLayout, src->m_iTextLayout, {{1, 1, 1}, {3, 2, 3}, {4, 4, 5}}, 401);
    takeGroups(m_iLineCountCode, src->m_iLineCountCode, {{3, 1, 4}, {4, 5, 8}}, 1502);
    takeGroups(m_iSpacingOptions, src->m_iSpacingOptions, {{5, 1, 1}, {6, 2, 2}}, 1601);

    StoreBufferToFrame(m_iCurFrame);
    return bJoin || recorded > 0;
}
