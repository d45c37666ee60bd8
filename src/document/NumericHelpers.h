// Numeric helpers shared by every part of the program: rounding arithmetic on values, points and
// rectangles, scaled decimal texts with the full-width "．" and "－", "@" field strings, the
// partial-decoration list of a text frame, separator positions in paths, margin strings.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// ---- Arithmetic and geometry (half away from zero) ----
// nValue * nMul / nDiv from the exact 64-bit product, rounded half away from zero;
// InvalidArgument when nDiv is 0. A result beyond the int range saturates.
int MulDivRound(int nValue, int nMul, int nDiv);
POINT MulDivPoint(int x, int y, int nMul, int nDiv);
RECT MulDivRect(int left, int top, int right, int bottom, int nMul, int nDiv);
// bUp: every edge * 10; otherwise (v + 5) / 10 truncated toward zero (-15 gives -1).
RECT ScaleRectTen(int left, int top, int right, int bottom, BOOL bUp);
// Smallest x and y, largest x and y of the n points (no edge widened); InvalidArgument for n < 1.
RECT BoundingRectOfPoints(const POINT* pts, int n);
// Sorts the x values and, separately, the y values ascending (the pairs are broken up).
void SortPointCoords(POINT* pts, int n);

// ---- Decimal texts (nDecimals implied decimals in an int) ----
// "12.3" / "12．3" to "123" at one decimal, in place; further digits are cut, not rounded.
void DecimalToScaledText(int nDecimals, CString* pText);
// "123" to "12．3" (one decimal) or "1．23" (two); the minus sign becomes "－".
CString ScaledToDecimalText(int nDecimals, CString strValue);
// -5 gives "-0．5"; FormatTenthsAscii gives "-0.5".
CString FormatTenths(int nTenths);
CString FormatTenthsAscii(int nTenths);
// "すでに最大値になっています。" when strValue (tenths) is at least nMax, "すでに最小値になっています。"
// when it is at most nMin, else "".
CString GetLimitMessage(int nMin, int nMax, CString strPrevious, CString strValue);
// Whether a computed value nNew (a field's keypad would never give it) leaves the range
// nMin..nMax when the present value is nOld: beyond a limit and further out than nOld, so a
// value already beyond may still come back towards the range.
bool LeavesLimits(int nMin, int nMax, int nOld, int nNew);

// ---- "@" field strings ----
// Field n (from 0); InvalidArgument when n is not a field (an empty string has none).
CString GetAtField(CString strList, int n);
// The list with field n replaced, the number of fields kept; InvalidArgument as GetAtField.
CString SetAtField(CString strList, int n, CString strValue);

// ---- Partial-decoration list: "start#end#attributes" entries joined by "@" ----
// Puts the entry in by its start; where it overlaps older entries the new one wins and the older
// ones are cut or split. An entry whose start is not below its end is ignored.
CString InsertDecorationRange(CString strList, CString strEntry);
// The list after nCount characters were removed from the text at nPos; emptied entries go.
CString RemoveDecorationSpan(CString strList, int nPos, int nCount);

// ---- Paths and margins ----
// Folder separators ("/") in the path, searched by character. bCount: their number. Otherwise the
// byte position of the n-th one (the last one when there are fewer, or for n <= 0), -1 for none.
int FindBackslash(CString strPath, BOOL bCount, int n);
// The margin string of a new text frame: nMargin (layout units of the view's screen, as
// CDravinelViewState::MmToDots gives them) as five zero-padded digits, four times (left, top,
// right, bottom).
CString FormatUniformMargins(int nMargin);
