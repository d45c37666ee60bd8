// CDC: the device context the drawing code is written against, over a QPainter, with the
// Windows semantics: mapping modes, selected pens, brushes and fonts, text with the font's cell
// as its reference, paths, exclusive-or raster operations, clipping and saved states. One
// drawing routine serves the screen, a QImage, a printer and a PDF through it. A context may
// also record every call (see RecordingDC) so drawing can be checked without pixels.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/GdiObjects.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <memory>
#include <vector>

class QImage;
class QPainter;
class QPaintDevice;
class CImage;
class RealizedFont;
struct PlacedChar;
struct TextGlyph;
struct GlyphSpriteTarget;

// Text alignment flags of SetTextAlign.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// What GetDeviceCaps answers for a device.
struct DeviceCaps {
    int dpiX = 96;
    int dpiY = 96;
    int width = 0;            // HORZRES: printable width in pixels or dots
    int height = 0;           // VERTRES
    int physicalWidth = 0;    // PHYSICALWIDTH: 0 takes width
    int physicalHeight = 0;
    int offsetX = 0;          // PHYSICALOFFSETX: printable corner from the paper corner
    int offsetY = 0;
    bool printer = false;

    static DeviceCaps ForImage(const QImage& image);
    static DeviceCaps ForScreen(int dpi, int width, int height);
};

// One recorded call: its name, its integer arguments and its text (UTF-8 for texts).
struct DrawCall {
    QString name;
    std::vector<int> args;
    QString text;
    QString ToString() const;
};

class CDC {
public:
    // construction: over a painter the caller owns, or over a device with a painter of its own
    CDC(QPainter* painter, const DeviceCaps& caps);
    // Over an image (the page view's window picture: RGB32, its resolution the screen's, its
    // device pixel ratio the screen's). Marks drawn on it with SetROP2(R2_XORPEN) vanish when
    // drawn again; TakeDrawnBounds gives the rectangle to repaint, in window pixels.
    explicit CDC(QImage* image);
    CDC(QPaintDevice* device, const DeviceCaps& caps);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* Painter() const { return m_pPainter; }
    BOOL IsPrinting() const { return m_caps.printer; }
    // Device pixels per window pixel of what the painter draws on (a picture or a window on a
    // scaled screen: 1.5, 2). The mapping, the caps and the clip are in window pixels; only the
    // pixels gain detail.
    double PixelRatio() const { return m_ratio; }
    int GetDeviceCaps(int nIndex) const;
    const DeviceCaps& Caps() const { return m_caps; }

    // ---- mapping ----
    int SetMapMode(int nMode);
    int GetMapMode() const { return m_s.mapMode; }
    POINT SetWindowOrg(int x, int y);
    POINT SetViewportOrg(int x, int y);
    POINT OffsetViewportOrg(int dx, int dy);
    POINT OffsetWindowOrg(int dx, int dy);
    SIZE SetWindowExt(int cx, int cy);
    SIZE SetViewportExt(int cx, int cy);
    POINT GetWindowOrg() const { return m_s.winOrg; }
    POINT GetViewportOrg() const { return m_s.vpOrg; }
    SIZE GetWindowExt() const { return m_s.winExt; }
    SIZE GetViewportExt() const { return m_s.vpExt; }
    void LPtoDP(POINT* pts, int nCount = 1) const;
    void LPtoDP(RECT* rc) const;
    void DPtoLP(POINT* pts, int nCount = 1) const;
    void DPtoLP(RECT* rc) const;
    // Logical to device coordinates, as a transform.
    QTransform Mapping() const;
    QTransform DeviceMapping() const { return Mapping() * m_base; }   // logical units to window pixels

    // ---- objects ----
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    int SelectObject(CRgn* pRgn);   // as SelectClipRgn
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const { return m_s.pPen; }
    CBrush* GetCurrentBrush() const { return m_s.pBrush; }
    CFont* GetCurrentFont() const { return m_s.pFont; }

    // ---- attributes ----
    COLORREF SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_s.textColor; }
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const { return m_s.bkColor; }
    int SetBkMode(int nMode);
    int GetBkMode() const { return m_s.bkMode; }
    int SetROP2(int nMode);
    int GetROP2() const { return m_s.rop2; }
    int SetPolyFillMode(int nMode);
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const { return m_s.textAlign; }

    // ---- lines and shapes (logical units) ----
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
    POINT GetCurrentPosition() const { return m_s.cur; }
    BOOL Polyline(const POINT* pts, int nCount);
    BOOL Polygon(const POINT* pts, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const RECT* rc) { return Rectangle(rc->left, rc->top, rc->right, rc->bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(const RECT* rc) { return Ellipse(rc->left, rc->top, rc->right, rc->bottom); }
    // Counterclockwise from the radial through (x3, y3) to the radial through (x4, y4).
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void FillRect(const RECT* rc, CBrush* pBrush);
    // Sets the background colour, as the Windows framework's helper does.
    void FillSolidRect(const RECT* rc, COLORREF cr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF cr);
    // A translucent fill (alpha 0-255), for the image library's half-transparent brush.
    void FillAlphaRect(const RECT* rc, COLORREF cr, int nAlpha);
    COLORREF SetPixel(int x, int y, COLORREF cr);

    // ---- text (code page 932) ----
    BOOL TextOut(int x, int y, const CString& str);
    BOOL TextOut(int x, int y, const char* psz, int nCount);
    // pDx: one step per byte; the step of a double-byte character is its lead byte's entry.
    BOOL ExtTextOut(int x, int y, UINT nOptions, const RECT* pRect, const char* psz, UINT nCount,
                    const int* pDx);
    SIZE GetTextExtent(const CString& str) const;
    SIZE GetTextExtent(const char* psz, int nCount) const;
    SIZE GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    // Codes are code page 932 character codes: a byte, or lead byte x 256 + trail byte. A
    // character that measures 0 (a control character, one no face holds) gives the widths of "B".
    BOOL GetCharABCWidths(UINT nFirst, UINT nLast, ABC* pAbc) const;
    BOOL GetCharWidth(UINT nFirst, UINT nLast, int* pWidths) const;
    // The advance (A + B + C) of one character of a text; a character that measures 0 takes
    // the advance of "B".
    int GetCharAdvance(const CString& strChar) const;
    int GetCharAdvance(const char* psz, int nCount) const;
    BOOL GetTextMetrics(TEXTMETRIC* pTm) const;
    CString GetTextFace() const;

    // ---- shaped characters: looked up once, drawn on any later paint without shaping ----
    // The selected font, realized.
    std::shared_ptr<const RealizedFont> SelectedFont() const;
    // One character (code page 932) at (x, y), shaped at the selected font; false when it is
    // not one glyph (draw it with TextOut then).
    bool PlaceChar(int x, int y, const char* psz, int nCount, PlacedChar* pOut) const;
    // Draws characters placed at font as TextOut of each at its point with that font selected
    // draws them: the same pixels, the same recorded calls, into the path while one is open.
    BOOL DrawPlacedChars(const RealizedFont& font, const PlacedChar* chars, int nCount);

    // ---- paths ----
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL FillPath();
    BOOL StrokePath();
    BOOL StrokeAndFillPath();
    BOOL SelectClipPath(int nMode);
    const QPainterPath& CurrentPath() const { return m_path; }

    // ---- clipping (regions are in device units) ----
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(const RECT* rc) { return IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int SelectClipRgn(CRgn* pRgn, int nMode = RGN_COPY);
    int GetClipBox(RECT* pRect) const;

    // ---- states ----
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    // ---- images ----
    // Draws an image (or the pixel rectangle pSrc of it) onto the parallelogram of three
    // logical points: top-left, top-right, bottom-left.
    BOOL DrawImage(const CImage& image, const POINT* pts3, const RECT* pSrc = nullptr);
    BOOL DrawImage(const CImage& image, const RECT* pDest);

    // ---- recording ----
    void SetRecording(bool bOn) { m_bRecording = bOn; }
    bool IsRecording() const { return m_bRecording; }
    const std::vector<DrawCall>& Calls() const { return m_calls; }
    QStringList CallTexts() const;
    void ClearCalls() { m_calls.clear(); }

    // Device rectangle that the drawing since the last call touched (for repainting after
    // drawing straight onto a window picture). With SetInkBounds on it also holds the glyphs'
    // ink where it leaves their cells (slower: for a drawing that must know every pixel it can
    // touch).
    RECT TakeDrawnBounds();
    void SetInkBounds(bool bOn) { m_bInkBounds = bOn; }

    // The pixels of the image drawn on, for keeping what a drawing made (device pixels: window
    // pixels times PixelRatio). PixelArea: the device pixels the clip covers, empty when this
    // context cannot give them (not an image, a base that is not a plain shift, a printer, a
    // recording, a mode other than copy). CopyPixels: those pixels now; SamePixels: whether they
    // equal image; PixelHash: a hash of them; PutPixels: image copied onto them at device pixel
    // origin.
    QRect PixelArea() const;
    // The device pixels of a rectangle of device units (window pixels, as TakeDrawnBounds gives),
    // rounded outwards and within the image; empty where PixelArea would be.
    QRect PixelsOf(const RECT& rcDevice) const;
    QImage CopyPixels(const QRect& rcDevice) const;
    bool SamePixels(const QRect& rcDevice, const QImage& image) const;
    // A 64-bit hash of those pixels now (0 when there are none).
    quint64 PixelHash(const QRect& rcDevice) const;
    // Whether every one of those pixels is rgb (*pRgb, when given, receives the first's colour).
    bool PixelsAre(const QRect& rcDevice, QRgb rgb) const;
    bool UniformPixels(const QRect& rcDevice, QRgb* pRgb) const;
    void PutPixels(const QImage& image, QPoint origin);
    // PixelsAre(rcDevice, rgb) and PutPixels(image, origin) in one pass over the pixels (image
    // within rcDevice); when some pixel is not rgb, nothing is changed and the result is false.
    bool PutPixelsOver(const QRect& rcDevice, QRgb rgb, const QImage& image, QPoint origin);

protected:
    void Record(const char* name, std::initializer_list<int> args, const QString& text = QString());
    // Records a call whose arguments are the x, y of each point.
    void RecordPoints(const char* name, const POINT* pts, int nCount);

private:
    struct State {
        int mapMode = MM_TEXT;
        POINT winOrg, vpOrg;
        SIZE winExt{1, 1}, vpExt{1, 1};
        CPen pen;
        CBrush brush;
        CFont font;
        CPen* pPen = nullptr;
        CBrush* pBrush = nullptr;
        CFont* pFont = nullptr;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int polyFill = ALTERNATE;
        UINT textAlign = 0;
        POINT cur;
        bool clipped = false;
        QPainterPath clip;   // device units
    };

    void Init();
    void ApplyState();
    void ApplyClip();
    void ApplyPen(bool bForText = false);
    void ApplyBrush();
    void DrawShape(const QPainterPath& shape, bool bFill, bool bStroke, bool bPixels = true);
    // bPixels: the shape's coordinates name pixels (lines, rectangles, ellipses), so that a pen of
    // one window pixel lights the pixels right of and below them, as at ratio 1; a path (text
    // outlines) is stroked where it lies.
    void StrokeShape(const QPainterPath& shape, bool bPixels = true);
    bool IsThinPen() const;
    void StrokeThin(const QPainterPath& shape, const QPen& pen, bool bPixels);
    // Puts the logical mapping back on the painter where text left its own transform.
    void RestoreTransform();
    void AddBounds(const QRectF& logical, bool bStroke);
    void AddDeviceBounds(QRectF device, bool bStroke);
    BOOL TextGlyphsOut(const RealizedFont& font, int x, int y, UINT nOptions, const RECT* pRect, const QString& text,
                       const TextGlyph* glyphs, size_t nGlyphs, int width);
    bool BeginTextPainting(bool bClipped);
    // Where glyphs may be blended straight into the picture (a scaled window picture drawn in
    // copy mode); false where the painter must draw them.
    bool GlyphSpritesAt(GlyphSpriteTarget* pTarget) const;
    const RealizedFont& Font() const;
    QString Decode(const char* psz, int nCount, std::vector<int>* pDx, const int* pByteDx) const;
    double DeviceScale() const;
    QPainterPath ArcPath(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int nKind) const;

    QPainter* m_pPainter = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    QTransform m_base;
    double m_ratio = 1.0;
    DeviceCaps m_caps;
    State m_s;
    std::vector<State> m_saved;
    bool m_bInPath = false;
    bool m_bPathDone = false;
    QPainterPath m_path;
    bool m_bRecording = false;
    std::vector<DrawCall> m_calls;
    QRectF m_drawn;
    bool m_bInkBounds = false;
    mutable std::shared_ptr<const RealizedFont> m_font;
    // Text on a printer or PDF leaves the painter in its glyph transform, so that a run of
    // characters is one graphics state for the writer; the next other drawing puts it back.
    bool m_bTextTransform = false;
};
