// The three kinds of frame of a layout: text frames, image frames and arrow boxes.
// Plain data holders; the document owns them and changes them through its edit buffer.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// What a frame's drawn bounds were last worked out from (the frame's own fields that they
// depend on, as they were) and what they came to in layout units. The document works them out
// again whenever any of those fields differs, so a frame changed anywhere is never stale.
struct FrameBoundsMemo {
    static constexpr int kInputs = 28;
    bool valid = false;
    bool forced = false;          // asked for as turned corners
    int count = 0;                // inputs in use
    int inputs[kInputs]{};
    CString fontSpec, margins;    // a text frame's angle and margins come from these
    RECT bounds{};
    POINT corners[4]{};
    int angle = 0;
    BOOL rotated = FALSE;
    int clientScale = 0;          // the zoom the client pixels below are for; 0 none yet
    RECT clientBounds{};          // in client pixels, before the scroll origin is taken off
    POINT clientCorners[4]{};
};

class CHBase {
public:
    virtual ~CHBase() = default;
    // 1 text, 2 image, 3 arrow box.
    virtual int Kind() const { return 0; }
    mutable FrameBoundsMemo m_boundsMemo;
};

// Kind 1. Lengths in layout units, angles in tenths of a degree; packed words hold digits.
class CHText : public CHBase {
public:
    int Kind() const override { return 1; }
    CString m_strText;            // lines separated by CRLF
    RECT m_rcFrame{};
    CString m_strFontName;
    int m_iLineSpacing = 10;
    int m_iCharSpacing = 10;
    int m_iTextLayout = 0;        // d1 direction 0 auto/1 horizontal/2 vertical, d2-3 chars, d4-5 lines
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    COLORREF m_crFill = 0;
    COLORREF m_crLine = 0;
    COLORREF m_crUnderline = 0;
    COLORREF m_crStrikeout = 0;
    BYTE m_bBack = 0;
    int m_iBackExtent = 0;        // 0 behind the characters, 1 per character, 2 per line
    BYTE m_bFill = 0;
    BYTE m_bLine = 0;
    CString m_strMargins;         // four 5-digit groups: left, top, right, bottom
    BYTE m_bUnderline = 0;
    BYTE m_bStrikeout = 0;
    int m_iUnderlineExtent = 0;
    int m_iStrikeoutStyle = 0;
    int m_iHalfPairRatio = 0;
    BYTE m_bWithMargins = 0;
    CString m_strPartDeco;
    CString m_strFontSpec;        // "@"-separated font description; rotation in field 2
    int m_iLineCode = 0;
    int m_iUnderlineCode = 0;
    int m_iStrikeoutCode = 0;
    BYTE m_bBox = 0;
    int m_iBoxExtent = 0;
    int m_iBoxCode = 0;
    COLORREF m_crBox = 0;
    int m_iBackCode = 0;
    int m_iTextSpare = 0;
    CString m_strTextSpare1;
    CString m_strTextSpare2;
    CString m_strTextSpare3;
    CString m_strTextSpare4;
    int m_iLineCountCode = 0;
    BYTE m_bLocked = 0;
    BYTE m_bNoPrint = 0;
    int m_iAutoBreakCode = 0;
    int m_iSpacingOptions = 0;
    int m_iMergeCode = 0;
    int m_iFrameId = 0;
    COLORREF m_crOutline = 0;
    BYTE m_bOutline = 0;
    int m_iOutlineCode = 0;
    COLORREF m_crOutline2 = 0;
};

// Kind 2.
class CHImage : public CHBase {
public:
    int Kind() const override { return 2; }
    RECT m_rcFrame{};
    CString m_strImagePath;
    int m_iAngle = 0;
    BYTE m_bLocked = 0;
    BYTE m_bNoPrint = 0;
    int m_iImageSpare1 = 0;
    int m_iImageSpare2 = 0;
    int m_iImageCode = 0;         // d1 temporary image, d2 merge image, further merge options
    CString m_strImageSpare;
    int m_iLineCode = 0;          // d1 border on, d2-4 thickness
    COLORREF m_crLine = 0;
    int m_iFrameId = 0;
};

// Kind 3. The seven-point outline is computed from these members when needed.
class CHArrowBox : public CHBase {
public:
    int Kind() const override { return 3; }
    int m_iLength = 0;
    int m_iWidth = 0;
    int m_iShaftRatio = 0;
    int m_iAngle = 0;
    int m_iHeadAngle = 0;
    int m_iBarbAngle = 0;
    COLORREF m_crFill = 0;
    COLORREF m_crLine = 0;
    POINT m_ptAnchor{};
    RECT m_rcFrame{};
    int m_iLineWidth = 0;
    BYTE m_bLine = 0;
    BYTE m_bFill = 0;
    int m_iArrowSpare1 = 0;
    int m_iArrowSpare2 = 0;
    int m_iArrowSpare3 = 0;
    BYTE m_bLocked = 0;
    BYTE m_bNoPrint = 0;
    int m_iFrameId = 0;
};

// The kind of a frame by its class: 1 text, 2 image, 3 arrow box, 0 anything else.
inline int FrameKindOf(const CHBase* p)
{
    return p ? p->Kind() : 0;
}
