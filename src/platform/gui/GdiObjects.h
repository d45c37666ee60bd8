// Drawing objects with the Windows semantics: pens, brushes, fonts and regions as values that a
// device context (CDC) copies when they are selected, plus the constants the drawing code uses.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <QPainterPath>
#include <QRegion>

#include <vector>

// ---- constants ----
// Pen styles
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
// Brush styles
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
// Stock objects
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
// Raster operations of SetROP2
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;
// Background modes
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Mapping modes
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;
// Polygon fill modes
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
// Region results and combine modes
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
// ExtTextOut options
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
// Font weights and character sets
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SHIFTJIS_CHARSET = 128;
// GetDeviceCaps indexes
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// ---- font records ----
constexpr int LF_FACESIZE = 32;

// The Windows font record. lfFaceName holds code page 932 bytes; a leading "@" asks for
// vertical writing.
struct LOGFONT {
    LONG lfHeight = 0;        // > 0 cell height, < 0 character height, 0 default
    LONG lfWidth = 0;         // average character width; 0 keeps the face's own
    LONG lfEscapement = 0;    // baseline angle, tenths of a degree counterclockwise
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
using LPLOGFONT = LOGFONT*;

// Copies a face name into the record, cut at a character boundary to fit 31 bytes.
void SetFaceName(LOGFONT* pFont, const char* pszFace);

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmCharSet = 0;
};

struct ABC {
    int abcA = 0;
    UINT abcB = 0;
    int abcC = 0;
};

// ---- objects ----
class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    bool IsCreated() const { return m_bCreated; }
    BOOL DeleteObject() { m_bCreated = false; return TRUE; }

protected:
    bool m_bCreated = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nStyle, int nWidth, COLORREF cr) { CreatePen(nStyle, nWidth, cr); }
    BOOL CreatePen(int nStyle, int nWidth, COLORREF cr);

    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;    // logical units; drawn at least one device pixel wide
    COLORREF m_crColor = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF cr) { CreateSolidBrush(cr); }
    BOOL CreateSolidBrush(COLORREF cr);
    BOOL CreateStockObject(int nIndex);

    int m_nStyle = BS_SOLID;
    COLORREF m_crColor = 0;
    // The translucent brush of the page's temporary layout range; 255 is opaque.
    int m_nAlpha = 255;
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    BOOL CreateFontIndirect(const LOGFONT* pLogFont);
    // The Windows argument order; pszFace in code page 932.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE bStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                    BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, const char* pszFace);
    int GetLogFont(LOGFONT* pLogFont) const;
    // nPointSize in tenths of a point, at nDpi dots per inch (the screen's when 0: 96).
    BOOL CreatePointFont(int nPointSize, const char* pszFace, int nDpi = 0);

    LOGFONT m_lf;
};

// A region in device units.
class CRgn : public CGdiObject {
public:
    CRgn() = default;
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreatePolygonRgn(const POINT* pts, int nCount, int nMode);
    int CombineRgn(const CRgn* a, const CRgn* b, int nMode);
    BOOL PtInRegion(int x, int y) const;
    BOOL RectInRegion(const RECT* rc) const;
    int GetRgnBox(RECT* pRect) const;

    QPainterPath m_path;
};

// The shared stock objects that SelectStockObject selects and SelectObject hands back.
CGdiObject* GetStockObject(int nIndex);
