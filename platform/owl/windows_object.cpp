// TWindowsObject: children, binding to windows, closing, data transfer and the routing of
// WM_COMMAND to command, child and notification handlers.
#include "platform/owl/windows_object.h"

#include <algorithm>
#include <cstring>

#include "platform/owl/application.h"
#include "platform/owl/mdi.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/wingdi.h"

namespace {

// Ties window objects to their windows, from binding to deletion, and routes messages to handlers.
// TWindow::Create names the object being made through SetCreationWindow, and the first message
// reaching OwlWindowProc binds it; windows that were not bound this way go through Attach, which
// may subclass them. Messages then pass through DispatchAMessage to the response table, and what
// no handler takes ends in DefWndProc. A parent creates its automatic children at set-up and
// deletes its children with itself. Closing asks CanClose first, then destroys the window and
// deletes the object.
LPSTR CopyText(LPCSTR text) {
    if (!text) {
        return nullptr;
    }
    const std::size_t n = std::strlen(text);
    auto* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Object waiting for its window's first message. That message consumes it, before a WM_CREATE
// handler creates child windows, so nested creations can use the same variable.
TWindowsObject* gCreationWindow = nullptr;

}  // namespace

namespace owl_detail {
void SetCreationWindow(TWindowsObject* object) {
    gCreationWindow = object;
}
}  // namespace owl_detail

TWindowsObject::TWindowsObject(TWindowsObject* parent, TModule* module)
    : Parent(parent),
      Module(module   ? module
             : parent ? parent->Module
                      : GetApplicationObject()) {
    if (Parent) {
        Parent->AddChild(this);
        EnableAutoCreate();
    }
}

TWindowsObject::~TWindowsObject() {
    // The derived parts are gone at this point, so messages sent by Destroy reach only
    // TWindowsObject's handlers. ShutDownWindow destroys the window before the delete, and there
    // derived handlers still see WM_DESTROY.
    if (HWindow) {
        Destroy();
    }
    Unbind();
    for (TWindowsObject* child : std::vector<TWindowsObject*>(ChildList)) {
        delete child;  // each one leaves ChildList
    }
    if (Parent) {
        Parent->RemoveChild(this);
    }
    // Comes after Destroy, as WMDestroy compares MainWindow with this object to decide whether to
    // post the quit message.
    if (TApplication* app = GetApplicationObject(); app && app->MainWindow == this) {
        app->MainWindow = nullptr;
    }
    // Otherwise the next window's first message could be bound to a deleted object.
    if (gCreationWindow == this) {
        gCreationWindow = nullptr;
    }
    delete[] Title;
}

BOOL TWindowsObject::Create() {
    Status = EM_INVALIDWINDOW;
    return FALSE;
}

LPCSTR TWindowsObject::GetClassName() {
    return "OWLWindow";
}

void TWindowsObject::GetWindowClass(WNDCLASS& wndClass) {
    wndClass.style = 0;
    wndClass.lpfnWndProc = OwlWindowProc;
    wndClass.cbClsExtra = 0;
    wndClass.cbWndExtra = 0;
    wndClass.hInstance = Module ? Module->hInstance : PROGRAM_INSTANCE;
    wndClass.hIcon = LoadIcon(0, IDI_APPLICATION);
    wndClass.hCursor = LoadCursor(0, IDC_ARROW);
    wndClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wndClass.lpszMenuName = nullptr;
    wndClass.lpszClassName = GetClassName();
}

BOOL TWindowsObject::Register() {
    if (IsFlagSet(WB_PREDEFINEDCLASS)) {
        return TRUE;
    }
    const HINSTANCE instance = Module ? Module->hInstance : PROGRAM_INSTANCE;
    WNDCLASS wc{};
    // A class name already registered is used as it stands, so a type with its own GetWindowClass
    // needs its own GetClassName as well, or its settings may be ignored.
    if (::GetClassInfo(instance, GetClassName(), &wc)) {
        return TRUE;
    }
    wc = WNDCLASS{};
    GetWindowClass(wc);
    wc.lpszClassName = GetClassName();
    if (!wc.lpfnWndProc) {
        wc.lpfnWndProc = OwlWindowProc;
    }
    return ::RegisterClass(&wc) != 0;
}

void TWindowsObject::Attach(HWND hwnd) {
    HWindow = hwnd;
    SetWindowPtr(hwnd, this);
    // DefWndProc calls DefaultProc, so storing OwlWindowProc there would make the two call each
    // other without end. The window pointer is set first, so that messages arriving after the
    // subclassing find their object.
    if (GetWindowProc(hwnd) != OwlWindowProc) {
        DefaultProc = SubclassWindow(hwnd, OwlWindowProc);
    }
}

void TWindowsObject::Unbind() {
    if (!HWindow) {
        return;
    }
    if (GetWindowPtr(HWindow) == this) {
        SetWindowPtr(HWindow, nullptr);
        // If another procedure was installed on top of ours, putting the old one back would cut it
        // out, so the chain is then left alone.
        if (DefaultProc && GetWindowProc(HWindow) == OwlWindowProc) {
            SubclassWindow(HWindow, DefaultProc);  // the window outlives its object
        }
    }
    HWindow = 0;
}

void TWindowsObject::SetupWindow() {
    // Data goes to the children only once their windows exist. A failure here makes WMCreate
    // answer -1, which stops the creation.
    if (!CreateChildren()) {
        Status = EM_INVALIDCHILD;
        return;
    }
    TransferData(TF_SETDATA);
}

BOOL TWindowsObject::CreateChildren() {
    BOOL ok = TRUE;
    // One failure does not stop the loop: the other children are still tried and the result is
    // FALSE. The copy keeps the loop valid if a child's set-up adds siblings to the list.
    for (TWindowsObject* child : std::vector<TWindowsObject*>(ChildList)) {
        if (child->HWindow) {
            continue;  // made already (by a handler of this window, or earlier)
        }
        if (child->IsFlagSet(WB_FROMRESOURCE)) {
            const HWND control = GetDlgItem(HWindow, child->GetId());
            if (!control) {
                ok = FALSE;
                continue;
            }
            // The control existed before the object was bound to it and gets no WM_CREATE now, so
            // set-up is called here, with HWindow already in place.
            child->Attach(control);
            child->SetupWindow();
            if (child->Status) {
                ok = FALSE;
            }
        } else if (child->IsFlagSet(WB_AUTOCREATE) && !child->Create()) {
            ok = FALSE;
        }
    }
    return ok;
}

void TWindowsObject::Destroy() {
    // Kept because WM_NCDESTROY unbinds the object during the call and sets HWindow to 0.
    const HWND hwnd = HWindow;
    if (!hwnd) {
        return;
    }
    if (IsWindow(hwnd)) {
        TMDIClient* client = IsFlagSet(WB_MDICHILD) && Parent ? Parent->GetClient() : nullptr;
        if (client && client->HWindow && IsWindow(client->HWindow)) {
            // The client has to take an MDI child down itself, to keep its window list and active
            // child right.
            SendMessage(client->HWindow, WM_MDIDESTROY, hwnd, 0);
        } else {
            DestroyWindow(hwnd);
        }
    }
    if (HWindow == hwnd) {
        Unbind();  // the window is gone even if its last message did not reach us
    }
}

void TWindowsObject::Show(int showCmd) {
    if (HWindow) {
        ShowWindow(HWindow, showCmd);
    }
}

void TWindowsObject::SetCaption(LPCSTR title) {
    // Copied before the old text is freed, so a caller may pass this object's own Title.
    LPSTR copy = CopyText(title);
    delete[] Title;
    Title = copy;
    if (HWindow) {
        SetWindowText(HWindow, Title ? Title : "");
    }
}

BOOL TWindowsObject::CanClose() {
    // Children without a window have no say, and the first refusal ends the search; with no
    // children the answer is TRUE.
    return FirstThat([](TWindowsObject* child) { return child->HWindow && !child->CanClose(); }) == nullptr;
}

void TWindowsObject::CloseWindow() {
    TApplication* app = GetApplication();
    const BOOL agreed = app && app->MainWindow == this ? app->CanClose() : CanClose();
    if (agreed) {
        ShutDownWindow();
    }
}

void TWindowsObject::ShutDownWindow() {
    Destroy();
    delete this;
}

int TWindowsObject::Execute() {
    return EM_INVALIDWINDOW;
}

void TWindowsObject::TransferData(WORD direction) {
    if (!TransferBuffer) {
        return;
    }
    auto* at = static_cast<BYTE*>(TransferBuffer);
    for (TWindowsObject* child : std::vector<TWindowsObject*>(ChildList)) {
        if (child->IsFlagSet(WB_TRANSFER)) {
            // Records lie in ChildList order without gaps: if the first two transferring children
            // return 2 and 10, the third starts at offset 12. The buffer's layout must match that
            // order.
            at += child->Transfer(at, direction);
        }
    }
}

WORD TWindowsObject::Transfer(void*, WORD) {
    return 0;
}

void TWindowsObject::SetFlags(WORD mask, BOOL on) {
    Flags = on ? static_cast<WORD>(Flags | mask) : static_cast<WORD>(Flags & ~mask);
}

int TWindowsObject::GetId() {
    return 0;
}

TWindowsObject* TWindowsObject::ChildWithId(int id) const {
    return FirstThat([id](TWindowsObject* child) { return child->GetId() == id; });
}

TWindowsObject* TWindowsObject::ChildWithHWindow(HWND hwnd) const {
    // Without this test 0 would match a child that has no window yet.
    if (!hwnd) {
        return nullptr;
    }
    return FirstThat([hwnd](TWindowsObject* child) { return child->HWindow == hwnd; });
}

TMDIClient* TWindowsObject::GetClient() {
    return nullptr;
}

TApplication* TWindowsObject::GetApplication() const {
    return GetApplicationObject();
}

TWindowsObject* TWindowsObject::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<TWindowsObject*>(GetWindowPtr(hwnd)) : nullptr;
}

void TWindowsObject::RemoveChild(TWindowsObject* child) {
    ChildList.erase(std::remove(ChildList.begin(), ChildList.end(), child), ChildList.end());
}

void TWindowsObject::SaveFocusChild() {
    const HWND focus = GetFocus();
    if (HWindow && focus && focus != HWindow && IsChild(HWindow, focus)) {
        FocusChildHandle = focus;
    }
}

void TWindowsObject::RestoreFocusChild() {
    // The saved control may have been destroyed since, and its handle reused elsewhere, hence both
    // IsWindow and IsChild.
    if (HWindow && FocusChildHandle && IsWindow(FocusChildHandle) && IsChild(HWindow, FocusChildHandle) &&
        GetFocus() != FocusChildHandle) {
        SetFocus(FocusChildHandle);
    }
}

// ---------------------------------------------------------------------------------------
// Dispatch

void TWindowsObject::DispatchAMessage(TMessage& msg) {
    if (!Respond(TResponseKind::Message, msg.Message, msg)) {
        DefWndProc(msg);
    }
}

BOOL TWindowsObject::Respond(TResponseKind kind, UINT key, TMessage& msg) {
    const TResponseHandler handler = GetResponseTable().Find(kind, key);
    if (!handler) {
        return FALSE;
    }
    (this->*handler)(msg);
    // TRUE means a handler ran, whatever it did; no member is read after the call because the
    // handler may have deleted the object.
    return TRUE;
}

void TWindowsObject::DefWndProc(TMessage& msg) {
    // A subclassed window needs its earlier procedure, which holds a control's own behaviour. MDI
    // children need DefMDIChildProc, and TMDIFrame overrides this method for DefFrameProc.
    if (DefaultProc) {
        msg.Result = CallWindowProc(DefaultProc, msg.Receiver, msg.Message, msg.WParam, msg.LParam);
    } else if (IsFlagSet(WB_MDICHILD)) {
        msg.Result = DefMDIChildProc(msg.Receiver, msg.Message, msg.WParam, msg.LParam);
    } else {
        msg.Result = DefWindowProc(msg.Receiver, msg.Message, msg.WParam, msg.LParam);
    }
}

// In an MDI frame an unhandled command has to get here, since DefFrameProc activates the child
// picked in the window list.
void TWindowsObject::DefCommandProc(TMessage& msg) {
    DefWndProc(msg);
}

void TWindowsObject::DefChildProc(TMessage& msg) {
    DefWndProc(msg);
}

void TWindowsObject::DefNotificationProc(TMessage& msg) {
    if (!Parent) {
        DefWndProc(msg);
        return;
    }
    if (!Parent->Respond(TResponseKind::Child, LOWORD(msg.WParam), msg)) {
        Parent->DefChildProc(msg);
    }
}

// clang-format off
const TResponseTable& TWindowsObject::ClassResponseTable() {
    using TThisClass = TWindowsObject;
    static const TResponseEntry entries[] = {
        EV_MESSAGE(WM_COMMAND, WMCommand)
        EV_MESSAGE(WM_CLOSE, WMClose)
        EV_MESSAGE(WM_DESTROY, WMDestroy)
        EV_MESSAGE(WM_QUERYENDSESSION, WMQueryEndSession)
        EV_MESSAGE(WM_ACTIVATE, WMActivate)
        EV_MESSAGE(WM_SETFOCUS, WMSetFocus)
        {TResponseKind::End, 0, nullptr},
    };
    static const TResponseTable table(nullptr, entries);
    return table;
}
// clang-format on

const TResponseTable& TWindowsObject::GetResponseTable() const {
    return ClassResponseTable();
}

// WM_COMMAND keeps the 16-bit layout: wParam = id, lParam = MAKELPARAM(control, code).
// A command (no control) goes to the command handlers; a control's notification first to
// the control's own object, which passes it on to this window's child handlers.
void TWindowsObject::WMCommand(TMessage& msg) {
    const HWND control = msg.LP.Lo;
    if (!control) {
        if (!Respond(TResponseKind::Command, LOWORD(msg.WParam), msg)) {
            DefCommandProc(msg);
        }
        return;
    }
    // For a button with id 101 sending BN_CLICKED, which is 0, the button's object is tried with
    // key 0, then by default this window's child handlers with key 101, then DefChildProc.
    if (TWindowsObject* child = ChildWithHWindow(control)) {
        if (!child->Respond(TResponseKind::Notify, msg.LP.Hi, msg)) {
            child->DefNotificationProc(msg);
        }
        return;
    }
    if (!Respond(TResponseKind::Child, LOWORD(msg.WParam), msg)) {
        DefChildProc(msg);
    }
}

void TWindowsObject::WMClose(TMessage&) {
    CloseWindow();
}

void TWindowsObject::WMDestroy(TMessage& msg) {
    if (TApplication* app = GetApplication(); app && app->MainWindow == this) {
        PostQuitMessage(0);
    }
    DefWndProc(msg);
}

void TWindowsObject::WMQueryEndSession(TMessage& msg) {
    TApplication* app = GetApplication();
    msg.Result = app && app->MainWindow == this ? app->CanClose() : CanClose();
}

void TWindowsObject::WMActivate(TMessage& msg) {
    const bool active = LOWORD(msg.WParam) != WA_INACTIVE;
    // Saved before the default handling, and restored after it, because DefWindowProc gives the
    // focus to the window itself on activation.
    if (IsFlagSet(WB_KBHANDLER) && !active) {
        SaveFocusChild();
    }
    DefWndProc(msg);
    if (IsFlagSet(WB_KBHANDLER) && active) {
        RestoreFocusChild();
    }
}

void TWindowsObject::WMSetFocus(TMessage& msg) {
    DefWndProc(msg);
    if (IsFlagSet(WB_KBHANDLER)) {
        RestoreFocusChild();
    }
}

// ---------------------------------------------------------------------------------------
// The window procedure: the first message of a window of our classes binds the object
// being created; after WM_NCDESTROY the object no longer names the window.
LRESULT CALLBACK OwlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindowsObject* object = TWindowsObject::FromHandle(hwnd);
    if (!object) {
        if (!gCreationWindow) {
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        object = gCreationWindow;
        gCreationWindow = nullptr;
        object->HWindow = hwnd;
        SetWindowPtr(hwnd, object);
    }
    TMessage msg(hwnd, message, wParam, lParam);
    object->DispatchAMessage(msg);
    // The object may have been deleted by its handler: only a bound object is touched.
    if (message == WM_NCDESTROY && TWindowsObject::FromHandle(hwnd) == object) {
        object->Unbind();
    }
    // msg lives on the stack, so the result can be read even when the object is gone.
    return msg.Result;
}
