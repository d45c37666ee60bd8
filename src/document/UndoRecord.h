// The text form of undo steps: splitting a step into its parts, and the checks that a part
// read back from a history fits its code before it is applied.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

// The TAB-separated parts of a step; an empty step gives one empty part.
void SplitUndoStep(const CString& strStep, CStringArray* pParts);

// A value written into a part may not hold the TAB that separates parts: TAB is written as
// ESC "t" and ESC itself as ESC ESC. Text without either is written as it is.
CString EscapeUndoValue(const CString& strValue);
CString UnescapeUndoValue(const CString& strValue);

// A five-character index field as "%05d" writes it for 0 or more ("-0001" is not one).
bool IsUndoIndex(const CString& strField);

// Number of "@"-separated fields of strText (k separators give k + 1) and of non-empty ones.
int CountAtFields(const CString& strText);
int CountAtTokens(const CString& strText);

// Property code of a part normalised to the member it names: a continuous item (50-99) counts
// as item - 50 (except in the colour and flag groups 7 and 8, whose items above 50 are codes of
// their own), and the items that the code table reads by a modulus (14xx by 10, 15xx and
// 17xx by 50) as their base item.
int BasePropertyCode(int nCode);

// A frame-property part carries what its code reads: four numbers for a rectangle, two for an
// arrow anchor. Parts shorter than their head and unknown codes apply as nothing and pass.
bool CheckPropertyUndoPart(const CString& strPart);

// A document part carries the fields its code reads (101: 7, 102: 21 numbers and a text,
// 103: two non-zero numbers, 104: 2, 110: 8).
bool CheckDocumentUndoPart(const CString& strPart);
