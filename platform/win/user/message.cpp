// Messages: synchronous sends, the task's queue of posted and input messages, the loop
// calls that interleave Qt's event processing with that queue, timers, registered
// messages and the default window procedure.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "platform/win/kernel/cp1252.h"
#include "platform/win/user/host.h"

namespace platform::user {
namespace {

std::deque<MSG> gQueue;
bool gQuit = false;
int gQuitCode = 0;
int gPumping = 0;  // GetMessage / PeekMessage are processing Qt events
bool gDrainScheduled = false;
int gSendDepth = 0;
DWORD gSerial = 0;
DWORD gCurrentSerial = 0;  // of the input message being dispatched
bool gDelivering = false;
DWORD gMessageTime = 0;
DWORD gMessagePos = 0;

// Saved Qt input events, so that default processing can hand them to a class's widget.
struct SavedEvent {
    DWORD serial;
    std::unique_ptr<QEvent> event;
    QPointer<QObject> receiver;  // the widget Qt meant it for
};
std::deque<SavedEvent> gSaved;

SavedEvent* SavedEntry(DWORD serial) {
    for (auto& s : gSaved) {
        if (s.serial == serial) {
            return &s;
        }
    }
    return nullptr;
}

QEvent* SavedFor(DWORD serial) {
    SavedEvent* s = SavedEntry(serial);
    return s ? s->event.get() : nullptr;
}

DWORD Now() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<DWORD>(clock.elapsed());
}

bool Matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
    if (hwnd && m.hwnd != hwnd) {
        return false;
    }
    if (first == 0 && last == 0) {
        return true;
    }
    return m.message >= first && m.message <= last;
}

bool Take(LPMSG out, HWND hwnd, UINT first, UINT last, bool remove) {
    for (auto it = gQueue.begin(); it != gQueue.end();) {
        if (it->hwnd && !IsWindow(it->hwnd)) {
            it = gQueue.erase(it);  // its window is gone
            continue;
        }
        if (Matches(*it, hwnd, first, last)) {
            *out = *it;
            if (remove) {
                gQueue.erase(it);
            }
            gMessageTime = out->time;
            gMessagePos = MAKELONG(static_cast<WORD>(out->pt.x), static_cast<WORD>(out->pt.y));
            return true;
        }
        ++it;
    }
    return false;
}

bool TakeQuit(LPMSG out, UINT first, UINT last, bool remove) {
    if (!gQuit || (!(first == 0 && last == 0) && !(WM_QUIT >= first && WM_QUIT <= last))) {
        return false;
    }
    *out = MSG{0, WM_QUIT, static_cast<WPARAM>(gQuitCode), 0, Now(), {0, 0}, 0};
    if (remove) {
        gQuit = false;
    }
    return true;
}

void Drain();

// When no loop of ours is running (Qt's own loop, a menu, a test), queued messages are
// still dispatched, as a plain message loop would.
void ScheduleDrain() {
    if (gDrainScheduled || !QCoreApplication::instance()) {
        return;
    }
    gDrainScheduled = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { Drain(); }, Qt::QueuedConnection);
}

void Drain() {
    gDrainScheduled = false;
    FreeDeadWindows();
    if (gPumping) {
        return;
    }
    MSG msg;
    int budget = 1000;
    while (budget-- > 0 && Take(&msg, 0, 0, 0, true)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        if (gPumping) {
            break;
        }
    }
    if (!gQueue.empty()) {
        ScheduleDrain();
    }
}

void Append(MSG m) {
    m.time = m.time ? m.time : Now();
    if (m.pt.x == 0 && m.pt.y == 0) {
        POINT p;
        GetCursorPos(&p);
        m.pt = p;
    }
    gQueue.push_back(m);
    ScheduleDrain();
}

struct Pump {
    Pump() { ++gPumping; }
    ~Pump() { --gPumping; }
};

// Timers post WM_TIMER; at most one is queued per timer, as the platform coalesces them.
struct TimerKey {
    HWND hwnd;
    UINT id;
    bool operator<(const TimerKey& o) const { return hwnd != o.hwnd ? hwnd < o.hwnd : id < o.id; }
};
std::map<TimerKey, QTimer*> gTimers;

void RemoveQueuedTimer(HWND hwnd, UINT id) {
    gQueue.erase(std::remove_if(
                     gQueue.begin(), gQueue.end(),
                     [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id; }),
                 gQueue.end());
}

// Counts the window procedures running: while one is, no dead window is freed.
struct InProcedure {
    InProcedure() { ++gSendDepth; }
    ~InProcedure() { --gSendDepth; }
    InProcedure(const InProcedure&) = delete;
    InProcedure& operator=(const InProcedure&) = delete;
};

// Each turn of a loop frees the windows destroyed since, when it is safe (see
// FreeDeadWindows), and then Qt's deferred deletions, when no event is being handled.
void LoopTurn() {
    FreeDeadWindows();
    if (CanFreeWindows() && !WidgetInUse(nullptr)) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowEntry* e = Find(hwnd);
    if (!e || !e->proc) {
        return 0;
    }
    InProcedure running;
    return e->proc(hwnd, message, wParam, lParam);
}

bool CanFreeWindows() {
    return gSendDepth == 0;
}

void ScheduleFreeDeadWindows() {
    static bool scheduled = false;
    if (scheduled || !QCoreApplication::instance()) {
        return;
    }
    scheduled = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            scheduled = false;
            FreeDeadWindows();
        },
        Qt::QueuedConnection);
}

void DropPostedMessages(HWND hwnd) {
    gQueue.erase(
        std::remove_if(gQueue.begin(), gQueue.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
        gQueue.end());
}

void KillWindowTimers(HWND hwnd) {
    auto it = gTimers.lower_bound(TimerKey{hwnd, 0});
    while (it != gTimers.end() && it->first.hwnd == hwnd) {
        it->second->stop();
        it->second->deleteLater();
        it = gTimers.erase(it);
    }
}

void QueueInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event, QObject* receiver) {
    // Moves pile up while nobody reads them: only the latest is kept, as on the platform.
    if (message == WM_MOUSEMOVE && !gQueue.empty() && gQueue.back().message == WM_MOUSEMOVE &&
        gQueue.back().hwnd == hwnd && gQueue.back().wParam == wParam) {
        gQueue.pop_back();
    }
    MSG m{hwnd, message, wParam, lParam, 0, {0, 0}, 0};
    if (event) {
        m.serial = ++gSerial;
        gSaved.push_back({m.serial, std::unique_ptr<QEvent>(event->clone()), receiver});
        gSaved.back().event->setAccepted(false);
        if (gSaved.size() > 256) {
            gSaved.pop_front();
        }
        if (event->isInputEvent()) {
            m.time = static_cast<DWORD>(static_cast<QInputEvent*>(event)->timestamp());
        }
    }
    Append(m);
}

bool DeliveringToWidget() {
    return gDelivering;
}

// The default processing of input for a window shown by its class's own widget: the widget
// gets the Qt event the message came from. A key that types a character reaches it with
// WM_CHAR (so that a handler of WM_CHAR can refuse or change the character); other keys
// with WM_KEYDOWN.
bool DefaultToWidget(WindowEntry& e, UINT message) {
    if (e.host || !e.client) {
        return false;
    }
    QEvent* saved = gCurrentSerial ? SavedFor(gCurrentSerial) : nullptr;
    if (message == WM_CHAR) {
        return false;  // handled by DefWindowProc with the message's own character
    }
    if (!saved) {
        return false;
    }
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        auto* key = static_cast<QKeyEvent*>(saved);
        if (!key->text().isEmpty() && key->text().at(0).unicode() >= 0x20 &&
            key->text().at(0).unicode() != 0x7F) {
            return false;  // delivered with its WM_CHAR
        }
    }
    QObject* receiver = SavedEntry(gCurrentSerial)->receiver;
    auto* target = qobject_cast<QWidget*>(receiver);
    if (!target || WindowFromWidget(target) != e.hwnd) {
        target = e.client;  // the message went elsewhere (capture): the window's own widget
    }
    std::unique_ptr<QEvent> copy(saved->clone());
    SendToWidget(target, copy.get());
    return true;
}

void SendToWidget(QWidget* widget, QEvent* event) {
    const bool was = gDelivering;
    gDelivering = true;
    QCoreApplication::sendEvent(widget, event);
    gDelivering = was;
}

void SetLastMessagePos(int x, int y) {
    gMessagePos = MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

}  // namespace platform::user

using namespace platform::user;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == 0xFFFF) {  // HWND_BROADCAST: every top-level window
        for (HWND h : AllWindows()) {
            WindowEntry* e = FindLive(h);
            if (e && !(e->style & WS_CHILD)) {
                Send(h, message, wParam, lParam);
            }
        }
        return 0;
    }
    return Send(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !FindLive(hwnd)) {
        return FALSE;
    }
    Append(MSG{hwnd, message, wParam, lParam, 0, {0, 0}, 0});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    gQuit = true;
    gQuitCode = exitCode;
    ScheduleDrain();
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    EnsureApplication();
    Pump pump;
    for (;;) {
        if (Take(msg, hwnd, first, last, true)) {
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        if (TakeQuit(msg, first, last, true)) {
            return FALSE;
        }
        LoopTurn();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    EnsureApplication();
    LoopTurn();
    const bool remove = flags & PM_REMOVE;
    if (Take(msg, hwnd, first, last, remove)) {
        return TRUE;
    }
    {
        Pump pump;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return Take(msg, hwnd, first, last, remove) || TakeQuit(msg, first, last, remove);
}

BOOL WaitMessage() {
    EnsureApplication();
    LoopTurn();
    Pump pump;
    if (gQueue.empty() && !gQuit) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    auto* key = static_cast<QKeyEvent*>(msg->serial ? SavedFor(msg->serial) : nullptr);
    if (!key || key->text().isEmpty()) {
        return FALSE;
    }
    const std::string text = platform::Utf16ToCp1252(
        std::u16string_view(reinterpret_cast<const char16_t*>(key->text().utf16()), key->text().size()), 0);
    // The characters go before anything queued after the key (its key-up, for one).
    std::size_t at = 0;
    for (char c : text) {
        if (c == 0) {
            continue;  // no CP1252 code: the key types nothing here
        }
        MSG ch{msg->hwnd,
               msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR,
               static_cast<unsigned char>(c),
               msg->lParam,
               msg->time,
               msg->pt,
               msg->serial};
        gQueue.insert(gQueue.begin() + static_cast<std::ptrdiff_t>(at++), ch);
    }
    if (at) {
        ScheduleDrain();
    }
    return at > 0;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) {
        return 0;
    }
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        InProcedure running;
        proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), GetCurrentTime());
        return 0;
    }
    if (!FindLive(msg->hwnd)) {
        return 0;
    }
    const DWORD outer = gCurrentSerial;
    gCurrentSerial = msg->serial;
    gMessageTime = msg->time;
    const LRESULT r = Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    gCurrentSerial = outer;
    return r;
}

BOOL InSendMessage() {
    return FALSE;
}  // one task: every send is from within it
DWORD GetMessageTime() {
    return gMessageTime;
}
DWORD GetMessagePos() {
    return gMessagePos;
}

UINT RegisterWindowMessage(LPCSTR name) {
    static std::map<std::string, UINT> registered;
    static UINT next = 0xC000;
    if (!name || !*name) {
        return 0;
    }
    std::string key(name);
    for (char& c : key) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto it = registered.find(key);
    if (it != registered.end()) {
        return it->second;
    }
    if (next > 0xFFFF) {
        return 0;
    }
    registered[key] = next;
    return next++;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) {
        return 0;
    }
    InProcedure running;
    return proc(hwnd, message, wParam, lParam);
}

// With a window the id is the caller's, 0 included, and the call returns a non-zero value
// (the id, or 1 for id 0); without one the layer picks an id and returns it.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
    EnsureApplication();
    if (hwnd && !FindLive(hwnd)) {
        return 0;
    }
    static UINT nextFree = 0x100;
    if (!hwnd) {
        id = ++nextFree;
    }
    const TimerKey key{hwnd, id};
    QTimer*& timer = gTimers[key];
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
    }
    timer->disconnect();
    timer->setInterval(static_cast<int>(std::max<UINT>(elapseMs, 1)));
    QObject::connect(timer, &QTimer::timeout, [hwnd, id, proc] {
        for (const MSG& m : gQueue) {
            if (m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id) {
                return;
            }
        }
        Append(MSG{hwnd, WM_TIMER, id, reinterpret_cast<LPARAM>(proc), 0, {0, 0}, 0});
    });
    timer->start();
    return hwnd ? (id ? id : 1) : id;
}

// Kills exactly the timer named, 0 being an id like any other.
BOOL KillTimer(HWND hwnd, UINT id) {
    auto it = gTimers.find(TimerKey{hwnd, id});
    if (it == gTimers.end()) {
        return FALSE;
    }
    it->second->stop();
    it->second->deleteLater();
    RemoveQueuedTimer(hwnd, id);
    gTimers.erase(it);
    return TRUE;
}

DWORD GetCurrentTime() {
    return Now();
}
