// What a frame read from a file may hold: coordinates and lengths within far more than any
// paper, angles within one turn, so that no value taken from a file can overflow the drawing,
// selection and property arithmetic. Values of real documents pass unchanged.
#pragma once

#include "platform/core/CString.h"

class CHBase;

namespace framelimits {

// File coordinates (tenths of a pixel at 96 dpi): +-1,000,000 is about 26 m.
constexpr int kMaxFileCoordinate = 1000000;
// Tenths of a degree: an angle beyond kMaxAngle either way (more than 277 turns) is folded.
constexpr int kFullTurn = 3600;
constexpr int kMaxAngle = 1000000;

// Counts of cards across and down a sheet.
constexpr int kMaxCount = 9999;

// A coordinate or length of the file held to +-kMaxFileCoordinate; the paper lengths of the
// header (1/600 inch) are held to the same range.
int HoldCoordinate(int nFileValue);
// A coordinate or length in layout units at nDpi held to what kMaxFileCoordinate becomes there
// (the range of a frame read from a file at that resolution).
int HoldLayoutCoordinate(int nValue, int nDpi);
// A count held to +-kMaxCount.
int HoldCount(int nValue);
// An angle beyond kMaxAngle either way taken modulo a turn (the same direction).
int FoldAngle(int nTenths);
// An arrow's shaft as a percentage of its width, held to +-10000 (a hundred times the width).
int HoldShaftRatio(int nPercent);
// A font description whose height, width or weight lies outside +-kMaxFileCoordinate or whose
// rotation fields lie beyond kMaxAngle gets those fields held; any other description is
// returned as it is, byte for byte.
CString HoldFontSpec(const CString& strSpec);
// The frame's own numbers that are not coordinates (angles, the font description, arrow
// ratios and widths) held in the same way.
void HoldFrameValues(CHBase* pFrame);
// The frame's coordinates in layout units at nDpi (its rectangle; an arrow's tip, length and
// width) held by HoldLayoutCoordinate.
void HoldFrameCoordinates(CHBase* pFrame, int nDpi);

} // namespace framelimits
