// The recording window class of the window layer's tests.
#include "recorder.h"

#include <algorithm>

namespace testing_win {

// Both window procedures hand a message to Record, which logs it and then either answers from a
// registered handler or leaves it to the class's default processing. The procedures are static, so
// they find the log through `current`: one Recorder should live at a time, since a second takes
// over the recording and the end of either clears the pointer. Make and MakeMdiChild set the
// pending name before creation, so that messages sent while the window is being made already carry
// it. Pump delivers what is queued.
Recorder* Recorder::current = nullptr;
const char* Recorder::kClass = "TestRecorder";
const char* Recorder::kMdiClass = "TestMdiChild";

std::string MessageName(UINT m) {
    static const std::map<UINT, std::string> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
        {WM_MDIACTIVATE, "WM_MDIACTIVATE"},
        {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_TIMER, "WM_TIMER"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_PAINT, "WM_PAINT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_USER, "WM_USER"},
    };
    auto it = names.find(m);
    // A message outside the table still gets a distinct name: WM_USER + 1 is 1025 and reads
    // "#1025".
    return it == names.end() ? "#" + std::to_string(m) : it->second;
}

Recorder::Recorder() {
    platform::user::EnsureApplication();
    current = this;
    WNDCLASS wc{};
    // Without this style a second quick click would arrive as another WM_LBUTTONDOWN, not as
    // WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClass;
    RegisterClass(&wc);  // once per process; later calls fail harmlessly
    wc.lpfnWndProc = MdiProc;
    wc.lpszClassName = kMdiClass;
    RegisterClass(&wc);
}

Recorder::~Recorder() {
    // Newest first, so children go before the parents they were made in; IsWindow skips what a
    // test or a parent's end has already destroyed. `current` is still set, so handlers run during
    // this loop.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        if (IsWindow(*it)) {
            DestroyWindow(*it);
        }
    }
    MSG m;
    // Left-over messages are dropped, not dispatched, so that none reaches the next test.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    }
    current = nullptr;
}

HWND Recorder::Make(const std::string& name, DWORD style, HWND parent, int id, RECT r) {
    pending_ = name;
    // The rectangle holds edges, while CreateWindow takes a size: {10, 10, 310, 210} becomes 300
    // by 200 at (10, 10).
    const HWND h = CreateWindow(kClass, name.c_str(), style, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent, static_cast<HMENU>(id), 0, nullptr);
    if (h) {
        names_[h] = name;
        made_.push_back(h);
    }
    return h;
}

std::vector<std::string> Recorder::Log(const std::vector<UINT>& only) const {
    std::vector<std::string> out;
    for (const auto& [who, m] : log_) {
        // An empty filter keeps everything; the result is in order of arrival whatever the order
        // of `only`.
        if (only.empty() || std::find(only.begin(), only.end(), m) != only.end()) {
            out.push_back(who + ":" + MessageName(m));
        }
    }
    return out;
}

// Returns true when a handler has answered and set `*result`; on false the caller must run the
// default processing.
bool Recorder::Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    Recorder* r = current;
    if (!r) {
        return false;
    }
    // A window's first messages come before CreateWindow returns its handle.
    if (!r->names_.count(hwnd)) {
        // A window made by calling CreateWindow directly also lands here and takes the last
        // pending name, not its own title.
        r->names_[hwnd] = r->pending_;
    }
    // Both lists grow together and before the handler runs, so entry i of an unfiltered Log is
    // Raw()[i], and messages sent by a handler come after the one it handles.
    r->log_.emplace_back(r->names_[hwnd], message);
    r->raw_.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}, 0});
    auto it = r->handlers_.find(message);
    if (it == r->handlers_.end()) {
        return false;
    }
    *result = it->second(hwnd, wParam, lParam);
    return true;
}

LRESULT Recorder::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    return Record(hwnd, message, wParam, lParam, &r) ? r : DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT Recorder::MdiProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    return Record(hwnd, message, wParam, lParam, &r) ? r : DefMDIChildProc(hwnd, message, wParam, lParam);
}

HWND Recorder::MakeMdiChild(const std::string& name, HWND client, DWORD style) {
    pending_ = name;
    MDICREATESTRUCT mcs{kMdiClass,
                        name.c_str(),
                        0,
                        CW_USEDEFAULT,
                        CW_USEDEFAULT,
                        CW_USEDEFAULT,
                        CW_USEDEFAULT,
                        static_cast<LONG>(style),
                        0};
    // SendMessage returns after the client has made the child, so `mcs` can live on the stack.
    const HWND h = static_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (h) {
        names_[h] = name;
        made_.push_back(h);
    }
    return h;
}

// Later rounds pick up Qt events that the messages dispatched in earlier ones have caused.
void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
}

}  // namespace testing_win
