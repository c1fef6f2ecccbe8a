// The attributes kept in a window's entry: styles, id, instance, text, enabled and
// visible states, the window procedure and the owner object's pointer.
#include "platform/win/user/host.h"
#include "platform/win/user/user_internal.h"

using namespace platform::user;

// 0 stands for an unknown window, an unsupported index and a value that really is 0; callers
// cannot tell them apart.
LONG GetWindowLong(HWND hwnd, int index) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG>(e->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(e->exStyle);
        default:
            return 0;
    }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    const LONG old = GetWindowLong(hwnd, index);
    if (index == GWL_STYLE) {
        // Visibility follows ShowWindow, not a style write, as on the platform.
        const DWORD frame = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
        // XOR leaves the bits that differ, and the mask keeps those that shape the frame. Adding
        // WS_THICKFRAME sets this; changing only WS_DISABLED does not. It must be worked out
        // before e->style is overwritten.
        const bool frameChanged = (e->style ^ static_cast<DWORD>(value)) & frame;
        e->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (e->style & WS_VISIBLE);
        if (e->host) {
            e->host->Relayout();
        }
        if (frameChanged) {
            ApplyFrameStyle(*e);
        }
    } else if (index == GWL_EXSTYLE) {
        e->exStyle = static_cast<DWORD>(value);
    }
    return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    switch (index) {
        case GWW_ID:
            return e->id;
        case GWW_HINSTANCE:
            return e->instance;
        case GWW_HWNDPARENT:
            return GetParent(hwnd);
        default:
            return 0;
    }
}

// GWW_HWNDPARENT can be read but not written here: the call returns the parent and changes
// nothing.
WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    const WORD old = GetWindowWord(hwnd, index);
    if (index == GWW_ID) {
        e->id = value;
    } else if (index == GWW_HINSTANCE) {
        e->instance = value;
    }
    return old;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    // Emptied first, so that a window that does not answer WM_GETTEXT leaves an empty string and
    // not the caller's old bytes.
    buffer[0] = 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    // Null text is sent as "", so the window procedure gets a readable string.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    const BOOL wasDisabled = (e->style & WS_DISABLED) ? TRUE : FALSE;
    // Nothing changes and no WM_ENABLE is sent when the state is already the one asked for:
    // enabling an enabled window compares true with !FALSE and returns here.
    if (static_cast<bool>(enable) == !wasDisabled) {
        return wasDisabled;
    }
    if (enable) {
        e->style &= ~WS_DISABLED;
    } else {
        // The bit is set before the focus is taken away, so handlers of the focus change already
        // find the window disabled. Focus on a child counts too, since it lies inside the disabled
        // window.
        e->style |= WS_DISABLED;
        if (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) {
            SetFocus(0);  // WM_KILLFOCUS may destroy the window
            // The entry is looked up again because the old pointer may no longer be valid after
            // SetFocus.
            if (!(e = FindLive(hwnd))) {
                return wasDisabled;
            }
        }
    }
    if (e->outer) {
        e->outer->setEnabled(enable);
    }
    // Sent last, when the style and the widget already agree, because the handler may query or
    // change either.
    Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e && !(e->style & WS_DISABLED);
}

// Climbs from child to parent and needs WS_VISIBLE at each step, so a shown child of a hidden
// parent is not visible. The first window without WS_CHILD ends the climb; a missing entry on the
// way gives FALSE.
BOOL IsWindowVisible(HWND hwnd) {
    for (WindowEntry* e = Find(hwnd); e; e = Find(e->parent)) {
        if (!(e->style & WS_VISIBLE)) {
            return FALSE;
        }
        if (!(e->style & WS_CHILD)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e && e->minimized;
}

BOOL IsZoomed(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e && e->maximized;
}

// Returns the replaced procedure so that the caller can pass messages on to it or put it back. A
// null `proc` is refused and leaves the current one in place.
WNDPROC SubclassWindow(HWND hwnd, WNDPROC proc) {
    WindowEntry* e = Find(hwnd);
    if (!e || !proc) {
        return nullptr;
    }
    const WNDPROC old = e->proc;
    e->proc = proc;
    return old;
}

WNDPROC GetWindowProc(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e ? e->proc : nullptr;
}

void* GetWindowPtr(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e ? e->object : nullptr;
}

// Only the pointer is stored: the object it replaces is not freed, and an unknown window is
// ignored.
void SetWindowPtr(HWND hwnd, void* object) {
    if (WindowEntry* e = Find(hwnd)) {
        e->object = object;
    }
}
