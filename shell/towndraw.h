// Drawing helpers of the owner-drawn picture buttons and of the tool bar's raised panel:
// bevelled panels and frames, bitmaps placed in a rectangle, and whole picture buttons.
// Colours: light = white, shadow = grey (128, 128, 128), face = the stock light grey brush,
// outline = black. Lines include their first point and exclude their last.
//
// None of the helpers keeps a GDI object it made; each puts back the pen and brush it found
// selected in the surface. The surface and the pictures stay the caller's.
#pragma once

#include "platform/win/user/wingdi.h"
#include "platform/win/user/winuser.h"

// Styles of Create3DEffect.
constexpr int EFFECT_RAISED = 0;
constexpr int EFFECT_SUNKEN = 1;
constexpr int EFFECT_WHITE = 2;

// Flags of WndDraw3DRect.
constexpr UINT W3D_SUNKEN = 0x0001;   // shadow on the top and left, light on the bottom and right
constexpr UINT W3D_PRESSED = 0x0002;  // as sunken, but only the outermost top and left line
constexpr UINT W3D_OUTLINE = 0x0004;  // frame the rectangle with the current pen first

// A panel on rect: a black outline filled with light grey (raised, sunken) or white (white),
// inside it `width` bevel lines on each side: raised = white top-left and grey bottom-right,
// sunken = grey then white, white = black then grey. Another style draws as raised.
void Create3DEffect(HDC hdc, const RECT& rect, int width, int style);

// A bevel of `width` lines just inside (left, top, right, bottom), right and bottom excluded;
// with W3D_OUTLINE the outline takes the outermost pixels and the bevel lies inside it. No
// fill. A width of 0 or less draws no bevel.
void WndDraw3DRect(HDC hdc, int left, int top, int right, int bottom, UINT flags, int width);

// Copies the whole bitmap into the rectangle (x, y, width, height), stretched when the sizes
// differ. A width or height of 0 stands for the bitmap's own; an x or y of -1 centres the
// bitmap, at its own size, in the given width or height. Draws nothing for a bitmap that is
// not one or when no memory surface can be made.
void WndDrawBitmap(HDC hdc, HBITMAP bitmap, int x, int y, int width, int height);

// Paints a picture button for a draw-entire or selection-change request (a focus change,
// a null record: nothing): the face, the bitmap centred at its own size and clipped to the
// item, shifted one pixel down and right while pressed, then a black outline and a raised
// two-pixel bevel, or one shadow line on the top and left when pressed. A draw-entire
// request always paints the button released. Bitmap 0 paints face and frame only.
void WndDrawBitmapButton(const DRAWITEMSTRUCT* item, HBITMAP bitmap);

// The same with an icon centred in the system icon size (read once, then kept). Icon 0:
// the icon resource named by the button's window text (up to 32 characters), from the
// button's own module, loaded for this paint and released after it.
void WndDrawIconButton(const DRAWITEMSTRUCT* item, HICON icon);
