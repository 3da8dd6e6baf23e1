// GDI services: device contexts, pens, brushes, fonts, bitmaps, regions,
// shapes, raster operations and text output. Coordinates are MM_TEXT pixels.
// The stock font numbers, LOGFONT, TEXTMETRIC and the DT_/ETO_ constants are
// in win16/font.h.
#pragma once

#include "win16/font.h"
#include "win16/types.h"

#pragma GCC visibility push(default)

// Stock objects (GetStockObject numbers); the fonts are in win16/font.h.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define DEFAULT_PALETTE 15

// Object kinds that GetObjectType reports.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Binary raster operations (SetROP2): how a pen combines with the screen.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Ternary raster operations (BitBlt, PatBlt). Bits 16-23 are the truth table
// over pattern 0xF0, source 0xCC and destination 0xAA; any such value works.
#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Brush styles and hatches.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Text alignment (SetTextAlign).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// Mapping modes; only MM_TEXT is carried out.
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Region kinds (results of the region and clipping functions).
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// CombineRgn modes.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// GetDeviceCaps indices.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define DT_RASDISPLAY 1

// The answer of GetPixel and the colour setters on failure.
#define CLR_INVALID 0xFFFFFFFFUL

// A pen as it was made.
typedef struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN;
typedef LOGPEN* LPLOGPEN;

// A brush as it was made; lbHatch is the hatch, or the pattern bitmap's handle
// value for BS_PATTERN.
typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  int lbHatch;
} LOGBRUSH;
typedef LOGBRUSH* LPLOGBRUSH;

// A bitmap's shape. Monochrome bitmaps are 1 bit per pixel, rows padded to
// 16 bits; colour bitmaps are 32 bits per pixel (0x00RRGGBB, little-endian).
typedef struct tagBITMAP {
  int bmType;
  int bmWidth;
  int bmHeight;
  int bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
} BITMAP;
typedef BITMAP* LPBITMAP;

// ---- Device contexts ----

// A memory context compatible with `hdc` (or the display when null), holding
// a 1 x 1 monochrome bitmap until another is selected. Returns null on failure.
HDC CreateCompatibleDC(HDC hdc);
// A context for "DISPLAY": it measures and makes compatible objects but draws
// nowhere. Returns null for any other driver.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
// Deletes a context made by CreateDC or CreateCompatibleDC. Returns TRUE on
// success; the objects selected into it are not deleted.
BOOL DeleteDC(HDC hdc);
// Saves the context's state on its stack. Returns the saved level (1 for the
// first), 0 on failure.
int SaveDC(HDC hdc);
// Restores the state saved at `level` (negative: that many levels back) and
// drops the levels above it. Returns TRUE on success.
BOOL RestoreDC(HDC hdc, int level);
// A device capability (HORZRES, BITSPIXEL, LOGPIXELSY, ...); 0 for unknown.
int GetDeviceCaps(HDC hdc, int index);
// The kind of a GDI object or context (OBJ_PEN ... OBJ_MEMDC), 0 if none.
int GetObjectType(HGDIOBJ obj);

// ---- Mapping ----

// Sets the mapping mode; only MM_TEXT draws. Returns the previous mode, 0 on failure.
int SetMapMode(HDC hdc, int mode);
// The mapping mode, 0 on failure.
int GetMapMode(HDC hdc);
// Sets the window origin. Returns the previous one as MAKELONG(x, y).
DWORD SetWindowOrg(HDC hdc, int x, int y);
// The window origin as MAKELONG(x, y).
DWORD GetWindowOrg(HDC hdc);
// Sets the viewport origin. Returns the previous one as MAKELONG(x, y).
DWORD SetViewportOrg(HDC hdc, int x, int y);
// The viewport origin as MAKELONG(x, y).
DWORD GetViewportOrg(HDC hdc);
// Turns logical points into device points. Returns TRUE on success.
BOOL LPtoDP(HDC hdc, POINT* points, int count);
// Turns device points into logical points. Returns TRUE on success.
BOOL DPtoLP(HDC hdc, POINT* points, int count);

// ---- Objects ----

// The stock object `index` (WHITE_BRUSH ... SYSTEM_FIXED_FONT); its handle is
// the same for the whole run. Returns null for an unknown number.
HGDIOBJ GetStockObject(int index);
// A solid brush of `color`, or null on failure.
HBRUSH CreateSolidBrush(COLORREF color);
// A hatched brush (HS_*) drawn in `color` over the background, or null.
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// A brush repeating the top-left 8 x 8 pixels of `bitmap` (copied; the
// bitmap may be deleted afterwards). Monochrome patterns draw 0 bits in the
// text colour and 1 bits in the background colour. Null on failure.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A brush from a LOGBRUSH, or null.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
// A pen of a style (PS_*), width in pixels (0 means 1) and colour, or null.
HPEN CreatePen(int style, int width, COLORREF color);
// A pen from a LOGPEN, or null.
HPEN CreatePenIndirect(const LOGPEN* lp);
// A font for `lf` through the font engine's cache, or null.
HFONT CreateFontIndirect(const LOGFONT* lf);
// A font from its LOGFONT fields one by one, or null.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);
// A bitmap of 1 plane of 1 or 32 bits per pixel, initialised from `bits` in
// the GetBitmapBits layout when given (else zero). Null on failure.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap from a BITMAP description (its bmBits, when set, are the bits).
HBITMAP CreateBitmapIndirect(const BITMAP* bm);
// A bitmap in the format of the surface of `hdc`: monochrome for a memory
// context holding a monochrome bitmap, else colour. Zero-filled; null on failure.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Copies up to `count` bytes of the bitmap's bits into `bits`. Returns the
// bytes copied, 0 on failure.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
// Sets up to `count` bytes of the bitmap's bits. Returns the bytes used, 0 on failure.
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);
// Selects a pen, brush, font or bitmap into the context and returns the
// previous one of that kind; for a region, it selects a copy as the clip
// region and returns the region kind. Null (ERROR for regions) on failure,
// as when a bitmap is already selected elsewhere or does not suit the context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
// Deletes an object. Stock objects are not deleted but TRUE is returned;
// an object selected into a context is not deleted and FALSE is returned.
BOOL DeleteObject(HGDIOBJ obj);
// Copies the object's LOGPEN, LOGBRUSH, LOGFONT or BITMAP (at most `size`
// bytes) into `buffer`. Returns the bytes copied, 0 on failure.
int GetObject(HGDIOBJ obj, int size, void* buffer);
// Resets a brush's alignment (kept for compatibility). Returns TRUE.
BOOL UnrealizeObject(HGDIOBJ obj);
// Sets where pattern brushes start, in device pixels. Returns the previous
// origin as MAKELONG(x, y).
DWORD SetBrushOrg(HDC hdc, int x, int y);
// The brush origin as MAKELONG(x, y).
DWORD GetBrushOrg(HDC hdc);
// The object of a kind selected into the context (OBJ_PEN, OBJ_BRUSH,
// OBJ_FONT, OBJ_BITMAP), or null.
HGDIOBJ GetCurrentObject(HDC hdc, UINT kind);

// ---- Attributes ----

// Sets the text colour. Returns the previous one, CLR_INVALID on failure.
COLORREF SetTextColor(HDC hdc, COLORREF color);
// The text colour.
COLORREF GetTextColor(HDC hdc);
// Sets the background colour. Returns the previous one, CLR_INVALID on failure.
COLORREF SetBkColor(HDC hdc, COLORREF color);
// The background colour.
COLORREF GetBkColor(HDC hdc);
// Sets the background mode (TRANSPARENT, OPAQUE). Returns the previous one, 0 on failure.
int SetBkMode(HDC hdc, int mode);
// The background mode.
int GetBkMode(HDC hdc);
// Sets the text alignment (TA_*). Returns the previous one.
UINT SetTextAlign(HDC hdc, UINT align);
// The text alignment.
UINT GetTextAlign(HDC hdc);
// Sets the binary raster operation of pens (R2_*). Returns the previous one, 0 on failure.
int SetROP2(HDC hdc, int rop);
// The binary raster operation.
int GetROP2(HDC hdc);
// The current position as MAKELONG(x, y).
DWORD GetCurrentPosition(HDC hdc);

// ---- Regions and clipping ----

// A rectangular region (right and bottom exclusive), or null.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// A rectangular region from a RECT, or null.
HRGN CreateRectRgnIndirect(const RECT* rect);
// Makes `dest` the combination (RGN_*) of `src1` and `src2` (src2 unused by
// RGN_COPY). Returns the region kind of the result, ERROR on failure.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
// Makes `rgn` the given rectangle.
void SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// TRUE when the point is in the region.
BOOL PtInRegion(HRGN rgn, int x, int y);
// TRUE when any part of the rectangle is in the region.
BOOL RectInRegion(HRGN rgn, const RECT* rect);
// TRUE when both regions cover the same pixels.
BOOL EqualRgn(HRGN a, HRGN b);
// Stores the region's bounding box. Returns its kind, ERROR on failure.
int GetRgnBox(HRGN rgn, RECT* rect);
// Moves the region. Returns its kind, ERROR on failure.
int OffsetRgn(HRGN rgn, int dx, int dy);
// Fills the region with a brush. Returns TRUE on success.
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
// Makes the clip region a copy of `rgn` (device units), or removes it when
// null. Returns the kind of the clip region, ERROR on failure.
int SelectClipRgn(HDC hdc, HRGN rgn);
// Cuts the clip region to a rectangle. Returns the region kind, ERROR on failure.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// Removes a rectangle from the clip region. Returns the region kind, ERROR on failure.
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// Moves the clip region. Returns the region kind, ERROR on failure.
int OffsetClipRgn(HDC hdc, int dx, int dy);
// Stores the smallest rectangle around what may be drawn, in logical units.
// Returns the region kind, ERROR on failure.
int GetClipBox(HDC hdc, RECT* rect);
// TRUE when the point may be drawn.
BOOL PtVisible(HDC hdc, int x, int y);
// TRUE when any part of the rectangle may be drawn.
BOOL RectVisible(HDC hdc, const RECT* rect);

// ---- Shapes and raster operations ----

// Moves the current position. Returns the previous one as MAKELONG(x, y).
DWORD MoveTo(HDC hdc, int x, int y);
// Draws a line with the pen from the current position to (x, y), the end
// point excluded, and moves the current position there. Returns TRUE.
BOOL LineTo(HDC hdc, int x, int y);
// Draws connected lines through the points. Returns TRUE on success.
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Draws a rectangle: the pen's frame and the brush's interior, right and
// bottom exclusive. Returns TRUE on success.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Draws the ellipse inscribed in the rectangle with the pen and brush.
// Returns TRUE on success.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// Fills a rectangle with a brush; a brush value of 1 ... COLOR_ENDCOLORS + 1
// means the system colour of that index + 1. Returns nonzero on success.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Draws a one-pixel border inside the rectangle with a brush. Returns nonzero.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Inverts the pixels of a rectangle.
void InvertRect(HDC hdc, const RECT* rect);
// Combines the selected brush with the destination by a raster operation.
// Returns TRUE on success.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// Combines a rectangle of `src` (at xSrc, ySrc) with the destination and the
// brush by a raster operation. A monochrome source drawn in colour takes the
// destination's text colour for 0 bits and its background colour for 1 bits;
// a colour source drawn in monochrome turns pixels of the source context's
// background colour to 1 and the rest to 0. Returns TRUE on success.
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// BitBlt with scaling from a source rectangle to a destination rectangle
// (nearest pixel; negative sizes mirror). Returns TRUE on success.
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);
// Sets a pixel to the colour (the nearest the surface holds). Returns that
// colour, CLR_INVALID when the point cannot be drawn.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// The colour of a pixel, CLR_INVALID outside what may be drawn.
COLORREF GetPixel(HDC hdc, int x, int y);

// ---- Text ----

// Draws cp932 text at (x, y) by the text alignment, colours and background
// mode. Returns TRUE on success.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// TextOut with an optional rectangle that ETO_OPAQUE fills and ETO_CLIPPED
// clips to, and optional advances `dx` (one per byte). Returns TRUE on success.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx);
// Draws text expanding tabs to the stops, relative to `tabOrigin`: no stops
// mean every eight average character widths, one stop a spacing. The text
// starts at x (left aligned); vertical alignment and TA_UPDATECP apply.
// Returns MAKELONG(width, height) of what was drawn.
LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int* tabStops,
                   int tabOrigin);
// The size of tabbed text as MAKELONG(width, height).
DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const int* tabStops);
// The size of text in the selected font as MAKELONG(width, height).
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
// Stores the size of text in the selected font. Returns TRUE on success.
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size);
// Stores the metrics of the selected font. Returns TRUE on success.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
// Copies the selected font's face name (at most count - 1 bytes and a NUL).
// Returns the bytes copied without the NUL, 0 on failure.
int GetTextFace(HDC hdc, int count, LPSTR face);
// Draws formatted text in a rectangle by the DT_ flags (count -1: up to the
// NUL). With DT_CALCRECT the rectangle is resized instead. Returns the text height.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);

// ---- Resources ----

// Loads the BITMAP resource `name` (a string or MAKEINTRESOURCE number) of a
// module: 1-bit images become monochrome bitmaps, others colour. Null when
// missing or malformed.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// ---- Palettes (one fixed palette) ----

// Selects a palette; there is one. Returns the previous one.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
// Realises the selected palette. Returns the entries changed (always 0).
UINT RealizePalette(HDC hdc);

#pragma GCC visibility pop
