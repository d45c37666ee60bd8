/*
 * Computes where a frame may lie and how large it may be, and turns a placement value into a new
 * rectangle. GetField gives a value with its limits in 0.1 mm, PlacementTarget derives a target
 * from those limits, and ApplyChange converts a value string back into view units and moves or
 * resizes the rectangle. Nothing is kept between calls, and a refused change comes back as a
 * message with the old rectangle. Because values cross between 0.1 mm and view units, small
 * rounding differences are expected.
 */
#include "paper/Placement.h"

#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "paper/PaperValues.h"
#include "platform/core/Crt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace placement {

namespace {

constexpr double kPi = 3.14159265358979323846;

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// The layout margin a quarter-turned frame keeps on its far side.
int FarMargin(int nWhat, int a, bool bLeftLabel, int gLeft, int gTop)
{
    // Applies to quarter and half turns: at 1800 a width is held back by the left margin, at 900
    // and 2700 by the top one; for the height the two swap.
    if (a == 0 || a % 900 != 0 || bLeftLabel)
        return 0;
    if (nWhat == 3)
        return a == 1800 ? gLeft : gTop;
    return a == 1800 ? gTop : gLeft;
}

int ReadInt(CString s)
{
    s.Replace(J("－"), "-");
    return crt::atoi(s);
}

} // namespace

int Mm10(int v, int dpi)
{
    if (dpi <= 0)
        return 0;
    const int t = int(std::floor(std::abs(double(v)) / dpi * 25.4 + 0.5));
    return v < 0 ? -t : t;
}

CString FieldText(int nTenths)
{
    CString s;
    s.Format("%d", nTenths);
    return ScaledToDecimalText(1, s);
}

Field GetField(int nWhat, const Frame& f, const Range& r, bool bWhole, bool bLeftLabel, int gLeft,
               int gTop, int dpi)
{
    const RECT& b = f.bounds;
    const int a = f.relAngle;
    const int what = nWhat % 10;
    const int g = FarMargin(what, a, bLeftLabel, gLeft, gTop);
    Field out;
    int lo = 0, hi = 0;
    switch (what) {
    case 1:
        out.label = J("左端から");
        out.value = FieldText(Mm10(b.left, dpi));
        // With bWhole the box may leave the range until ox units remain: 1000 wide with ox 150
        // allows a left edge down to -850.
        lo = bWhole ? f.ox - Width(b) : r.L;
        hi = bWhole ? r.R - f.ox : r.R - Width(b);
        break;
    case 2:
        out.label = J("上端から");
        out.value = FieldText(Mm10(b.top, dpi));
        lo = bWhole ? f.oy - Height(b) : r.T;
        hi = bWhole ? r.B - f.oy : r.B - Height(b);
        break;
    case 3:
        out.label = J("枠の幅");
        out.value = FormatTenthsAscii(Mm10(Width(f.rc), dpi));
        lo = f.hx + 100;
        // The stored width grows to the right at 0, downwards at 900, to the left at 1800 and
        // upwards at 2700, so the limit is measured from the opposite edge of the bounding box.
        // The height below runs one quarter turn further on.
        if (bWhole)
            hi = 2 * r.R;
        else if (a == 0)
            hi = r.R - b.left - f.hx;
        else if (a == 900)
            hi = r.B - b.top - g - f.hx;
        else if (a == 1800)
            hi = b.right - g - f.hx;
        else if (a == 2700)
            hi = b.bottom - g - f.hx;
        else
            hi = Width(f.rc) + f.extraW;
        break;
    case 4:
        out.label = J("枠の高さ");
        out.value = FormatTenthsAscii(Mm10(Height(f.rc), dpi));
        lo = f.vy + 100;
        if (bWhole)
            hi = 2 * r.B;
        else if (a == 0)
            hi = r.B - b.top - f.vy;
        else if (a == 900)
            hi = b.right - g - f.vy;
        else if (a == 1800)
            hi = b.bottom - g - f.vy;
        else if (a == 2700)
            hi = r.R - b.left - g - f.vy;
        else
            hi = Height(f.rc) + f.extraH;
        break;
    default:
        return out;
    }
    out.nMin = Mm10(lo, dpi);
    out.nMax = Mm10(hi, dpi);
    return out;
}

int PlacementTarget(int k, const Field& field, const Range& r, const RECT& b, int dpi)
{
    switch (k) {
    case 11: case 21: return field.nMin;
    // Half the free space is added to the minimum: a range of 8000 and a box of 2000 leave 3000
    // units, or 794 at 96 dpi.
    case 12: return Mm10((r.R - r.L - Width(b)) / 2, dpi) + field.nMin;
    case 22: return Mm10((r.B - r.T - Height(b)) / 2, dpi) + field.nMin;
    case 13: case 23: case 31: case 41: return field.nMax;
    case 14: return Mm10((r.R - r.L + 1) / 4, dpi) + field.nMin;
    case 15: return Mm10((r.R - r.L + 1) / 3, dpi) + field.nMin;
    case 16: return Mm10((r.R - r.L) / 2, dpi) + field.nMin;
    case 24: return Mm10((r.B - r.T + 1) / 4, dpi) + field.nMin;
    case 25: return Mm10((r.B - r.T + 1) / 3, dpi) + field.nMin;
    case 26: return Mm10((r.B - r.T) / 2, dpi) + field.nMin;
    case 32: case 42: return field.nMax / 2;
    case 33: case 43: return (field.nMax + 1) / 3;
    default: return field.nMin;
    }
}

CString CheckPlacementFit(int k, int nTarget, const RECT& b, const Range& r, int dpi)
{
    if (k >= 14 && k <= 16 && nTarget + Mm10(Width(b), dpi) > Mm10(r.R, dpi))
        return J("指定した位置では幅が収まらないので、実行できません。");
    if (k >= 24 && k <= 26 && nTarget + Mm10(Height(b), dpi) > Mm10(r.B, dpi))
        return J("指定した位置では長さが収まらないので、実行できません。");
    return CString();
}

Result ApplyChange(const Change& c, const CDravinelViewState& view)
{
    Result out;
    RECT rc = c.rc;
    const int w0 = Width(c.rc);
    const int h0 = Height(c.rc);
    const int code = c.nCode;

    bool turned = false;
    int m = 0;
    CString v = c.strValue;
    if (v.Left(1) == "n") {
        // After n the number is a whole size: "nsa1200" gives prefix "sa" and 1200, and the
        // present width or height is taken off to leave the change.
        turned = true;
        v = v.Mid(1);
        out.prefix = v.Left(2);
        const int g = ReadInt(v.Mid(2));
        m = view.MmToDots(1, g) - (code >= 10 && code <= 19 ? w0 : h0);
    } else {
        int g;
        if (v.Left(1) == "s" || v.Left(2) == "zz") {
            out.prefix = v.Left(2);
            g = ReadInt(v.Mid(2));
        } else {
            g = ReadInt(v);
        }
        // Without n the change is the difference from the present value.
        m = view.MmToDots(1, g - ReadInt(c.strCurrent));
    }

    int ex = 0, ey = 0;
    // The field maximum excludes the drawn extents, so half of it would leave hx / 2 too much.
    // Maximum 1800 with hx 200: 900 - 100 = 800, drawn 1000, half of the full 2000. A third needs
    // two thirds of hx taken off.
    if (code == 32 || code == 42) {
        ex = MulDivRound(c.hx, 500, 1000);
        ey = MulDivRound(c.vy, 500, 1000);
    } else if (code == 33 || code == 43) {
        ex = MulDivRound(c.hx, 666, 1000);
        ey = MulDivRound(c.vy, 666, 1000);
    }

    // Command codes carry the axis in their tens; a field's spin step is its field code + 50.
    int axis = code;
    if (code >= 10 && code <= 49)
        axis = code / 10;
    else if (code >= 51 && code <= 54)
        axis = code - 50;
    if (turned)
        axis += 4;

    const bool fixedWidthCode = code >= 31 && code <= 39;
    const bool fixedHeightCode = code >= 41 && code <= 49;
    switch (axis) {
    case 1:
        rc.left += m;
        rc.right += m;
        break;
    case 2:
        rc.top += m;
        rc.bottom += m;
        break;
    case 3:
        rc.right += m - ex;
        // Checked before the shape is applied; a refusal hands back the old rectangle.
        if (rc.right - rc.left < 97) {
            out.refusal = J("余白を除いた枠の幅が不足するので、実行できません");
            out.rc = c.rc;
            return out;
        }
        if (fixedWidthCode) {
            // A difference under 3 view units counts as rounding and keeps the old edge.
            if (std::abs((rc.right - rc.left) - w0) < 3)
                rc.right = c.rc.right;
        } else if (c.bKeepShape && w0 > 0 && h0 > 0) {
            // A 400 by 200 frame widened to 500 becomes 250 high.
            rc.bottom = rc.top + int(std::floor((rc.right - rc.left) / (double(w0) / h0) + 0.5));
        }
        break;
    case 4:
        rc.bottom += m - ey;
        if (rc.bottom - rc.top < 97) {
            out.refusal = J("余白を除いた枠の長さがが不足するので、実行できません");
            out.rc = c.rc;
            return out;
        }
        if (fixedHeightCode) {
            if (std::abs((rc.bottom - rc.top) - h0) < 3)
                rc.bottom = c.rc.bottom;
        } else if (c.bKeepShape && w0 > 0 && h0 > 0) {
            rc.right = rc.left + int(std::floor(double(w0) / h0 * (rc.bottom - rc.top) + 0.5));
        }
        break;
    case 5:
    case 6: {
        const double a = c.nAngle / 10.0 * kPi / 180.0;
        // One offset serves both edges, so truncation cannot change the size. At 900 with axis 5,
        // dx is 0 and dy is m.
        const int dx = axis == 5 ? -int(std::cos(a) * m) : -int(std::sin(a) * m);
        const int dy = axis == 5 ? int(std::sin(a) * m) : -int(std::cos(a) * m);
        rc.left += dx;
        rc.right += dx;
        rc.top += dy;
        rc.bottom += dy;
        break;
    }
    default:
        break;
    }
    out.rc = rc;
    return out;
}

int GetFittingMaxSize(const FitCap& c, const Range& r, int dpi)
{
    if (!c.bKeepShape || c.w0 <= 0 || c.h0 <= 0)
        return 0;
    const double ratio = double(c.w0) / c.h0;
    // The other field's maximum limits this one: 400 by 200 with maxH 600 allows a width of 1200.
    int cap = c.nWhat == 3 ? int(c.maxH * ratio) : int(c.maxW / ratio);
    if (c.nAngle != 0) {
        const int dx = c.Q.x - c.P.x;
        const int dy = c.Q.y - c.P.y;
        // A side parallel to an axis (dx or dy 0) sets no limit along it.
        double f = -1;
        // Growing from P, Q meets the edge at room / |dx|: P.x 1000, Q.x 1400 and R 2000 allow a
        // factor of 2.5. The tighter axis wins.
        if (dx != 0) {
            const double room = dx > 0 ? r.R - c.P.x : c.P.x - r.L;
            f = room / std::abs(dx);
        }
        if (dy != 0) {
            const double room = dy > 0 ? r.B - c.P.y : c.P.y - r.T;
            const double fy = room / std::abs(dy);
            f = f < 0 ? fy : std::min(f, fy);
        }
        if (f >= 0) {
            const int size = c.nWhat == 3 ? c.w0 : c.h0;
            cap = std::min(cap, Mm10(int(size * f), dpi));
        }
    }
    return cap;
}

} // namespace placement

CString JoinSpinValue(int nSlot, CString strValue, int* pWord)
{
    const CString joined = JoinOverflowValue(nSlot, strValue, pWord);
    // Text "20001" with count 0 is stored again as part 10001 and count 1; the part is dropped
    // because the caller gets the whole value.
    SplitOverflowValue(nSlot, crt::atoi(joined), pWord);
    return joined;
}
