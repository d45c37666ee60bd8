// Shift-JIS (code page 932) text helpers: counting, cutting and measuring characters and lines,
// line-end normalisation, and the splitting of "@", "#" and other separated field strings.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Mbcs.h"
#include "platform/core/Types.h"

// ---- Byte classes ----
// Byte length of the character that starts at nPos: 1 for a single-byte character (ASCII,
// control bytes, half-width katakana), 2 for a lead byte with its trail byte, 0 for a byte that
// cannot stand there (a stray trail byte, 0x80, 0xA0, 0xFD-0xFF, a lead byte without its trail).
// Inline: every text pass of the helpers and the renderer steps with it, character by character.
inline int SjisCharBytes(const char* s, int nLength, int nPos)
{
    if (!s || nPos < 0 || nPos >= nLength)
        return 0;
    const unsigned char b = static_cast<unsigned char>(s[nPos]);
    if (mbcs::IsSingleByteChar(b))
        return 1;
    if (mbcs::IsLeadByte(b) && nPos + 1 < nLength && mbcs::IsTrailByte(static_cast<unsigned char>(s[nPos + 1])))
        return 2;
    return 0;
}

// ---- Counting and cutting ----
// Characters of the text (a double-byte character counts 1, CR and LF not at all); 0 when invalid.
int CountMbcsChars(CString strText);
// Characters nStart .. nStart + nCount - 1, counted from 1; CR and LF count as characters.
CString MbcsMid(CString strText, int nStart, int nCount);
// A one-byte text gives its byte as a signed char, a two-byte text lead * 256 + trail, else 0.
int MbcsCharCode(CString strChar);
// TRUE when the text holds a double-byte character.
BOOL HasDoubleByteChar(CString strText);

// ---- Lines (LF ends a line; the CR before it is no character) ----
// "1" per single-byte, "2" per double-byte character, "0" per LF; "" when invalid.
CString LineWidthPattern(CString strText);
// Line ends + 1; an empty or invalid text has 1 line.
int CountLines(CString strText);
// Line nLine (from 1) without its line end; "" for an empty or missing line or an invalid text.
CString GetLineText(CString strText, int nLine);
// Most characters of one line / largest width of one line in half-width units; 0 when invalid.
int MaxLineChars(CString strText);
int MaxLineWidth(CString strText);
// Number (from 1) of the first widest line; 1 for an empty or invalid text.
int WidestLineIndex(CString strText);
// Typed or pasted text with CR LF line ends and no other control bytes. With bShift (the Shift
// key held at the moment of typing) a TAB becomes a line end and a bare LF is dropped;
// without it a bare LF becomes a line end and a TAB is dropped.
CString NormalizeLineBreaks(CString strText, BOOL bShift);

// ---- Field strings (every separator search is character-aligned) ----
// Cuts strText at every strSep: k separators give k + 1 fields; an empty text gives none.
void SplitString(CStringArray* pOut, CString strText, CString strSep);
// The first four non-empty "@" tokens as left, top, right, bottom; InvalidArgument when fewer.
RECT ParseAtLongs(CString strText);
// "#"-fields 0..2 as numbers, the fields from 3 on into *pRest; InvalidArgument with fewer than
// three fields (those present are stored first).
void ParseHashList(CString strText, int* pA, int* pB, int* pC, CStringArray* pRest);
// "a#b#rest": a and b as numbers (no digits give 0), rest unchanged (it may hold "#").
void ParseHashPair(CString strText, int* pA, int* pB, CString* pRest);
// Field *pnIndex (from 0) of a text with a one-character separator; the counter advances, or
// becomes -1 once the last field was returned (also for an empty text or an index out of range).
CString GetNextField(CString strText, CString strSep, int* pnIndex);
// The text before the first strSep (all of it when there is none); with bSkipFirst a leading
// strSep is dropped first.
CString GetLeadingField(CString strText, CString strSep, BOOL bSkipFirst);
