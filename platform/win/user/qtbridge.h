// The window layer's seam to Qt, for the platform code above it (the class library, the
// controls): the application object, text conversion at the boundary, the widget each
// window shows, and the Qt objects behind GDI handles. Programs never include this.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/win/user/wingdi.h"

class QApplication;
class QWidget;
class QImage;
class QFont;
class QPainter;
class QCursor;
class QMenu;

namespace platform::user {

// The one QApplication, made on first need (with a fixed DejaVu Sans default font when
// running offscreen, so that metrics do not move).
QApplication* EnsureApplication();

// CP1252 bytes <-> Qt text. A count of -1 means up to the terminating zero.
QString ToQString(const char* text, int count = -1);
std::string FromQString(const QString& text);

// The widget a class shows for its windows instead of the layer's plain window: the
// controls register theirs. The factory gets the creation record and the widget the new
// window goes into; it returns a widget the layer takes over (0 fails the creation).
// Input to such a widget reaches the window procedure first; the Qt widget sees a key or
// button only when the message gets default processing (DefWindowProc).
using WidgetFactory = QWidget* (*)(HWND hwnd, const CREATESTRUCT& create, QWidget* parent);
BOOL SetClassWidgetFactory(LPCSTR className, WidgetFactory factory);

// Routes the input of a widget inside a window's widget (a scroll area's viewport, a
// combo box's line edit) through the window's procedure as well; default processing hands
// each event back to the widget it was meant for.
void AttachInput(QWidget* widget, HWND hwnd);

// The widget a window draws on and hosts its children in (0 for a stale handle), the
// widget that carries its placement (a frame, an MDI sub-window), and the way back.
QWidget* ClientWidget(HWND hwnd);
QWidget* OuterWidget(HWND hwnd);
HWND WindowFromWidget(const QWidget* widget);  // the window of the widget or its nearest parent

// Qt objects behind GDI and USER handles; 0 or defaults for a stale handle.
QImage* BitmapImage(HBITMAP bitmap);
HBITMAP CreateBitmapFromImage(const QImage& image);
QFont FontOf(HFONT font);
QPainter* PainterOf(HDC hdc);

// A device context on a painter the caller holds (a class's widget in its paint event,
// which sends WM_DRAWITEM or WM_CTLCOLOR with it). Valid until EndPainterDC; the painter
// must outlive it.
HDC BeginPainterDC(HWND hwnd, QPainter* painter);
void EndPainterDC(HDC hdc);
QMenu* MenuWidget(HMENU menu);  // the pop-up that shows the menu, rebuilt from its items

// Decoders of the resource formats (also used by the loaders): a PNG image; a cursor as
// hotspot x, hotspot y (WORDs) then a PNG; a menu template. 0 on malformed bytes.
HBITMAP DecodeBitmap(const void* bytes, DWORD size);
HICON DecodeIcon(const void* bytes, DWORD size);
HCURSOR DecodeCursor(const void* bytes, DWORD size);
HMENU DecodeMenu(const void* bytes, DWORD size);

}  // namespace platform::user
