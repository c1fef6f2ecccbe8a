// Shared by the predefined controls' implementation files: notifying the parent, asking it
// for colours, device contexts on a control's own painter, and the class registrations.
#pragma once

#include <QColor>
#include <QPainter>
#include <string>

#include "platform/win/user/controls.h"
#include "platform/win/user/user_internal.h"

namespace platform::user::controls {

// WM_COMMAND to the parent with the control's id and the notification code.
void Notify(HWND control, WORD code);

// The parent's answer to WM_CTLCOLOR for a control of this kind, as Qt colours; the
// defaults (window colours) when the parent has none or answers 0.
struct ControlColors {
    HBRUSH brush = 0;
    QColor text;
    QColor background;
};
ControlColors AskColors(HWND control, WORD kind);

// A device context of kind paint on `painter`, for WM_DRAWITEM and our own drawing; the
// context disappears with this object.
class PaintContext {
  public:
    PaintContext(HWND hwnd, QPainter& painter);
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;
    HDC hdc() const { return hdc_; }

  private:
    HDC hdc_;
};

// WM_SETFONT / WM_GETFONT for a control shown by a Qt widget.
LRESULT SetControlFont(HWND hwnd, HFONT font, bool redraw);
HFONT ControlFont(HWND hwnd);

// What every control's widget takes from its creation: WS_DISABLED. Returns `widget`.
QWidget* Prepared(QWidget* widget, const CREATESTRUCT& cs);

// The style a control was made with, 0 for a stale handle.
DWORD StyleOf(HWND hwnd);

// Default handling shared by every control (text, fonts, input handed to the widget).
LRESULT CommonControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();

// Windows line breaks ("\r\n") to Qt's ("\n") and back.
QString WithoutCarriageReturns(QString text);
std::string WithCarriageReturns(const std::string& text);

// Places text on the clipboard; FALSE when it could not be opened.
bool CopyTextToClipboard(HWND owner, const std::string& text);
// The clipboard's text (CP1252, "\r\n" breaks); false when there is none.
bool ClipboardText(HWND owner, std::string* text);

}  // namespace platform::user::controls
