// TWindowsObject: the object that stands behind one window. It owns its child objects (in
// the order they were constructed), binds to its window when the window is made, receives
// the window's messages through its response table, transfers data between its children
// and a buffer, and closes through CanClose, CloseWindow and ShutDownWindow.
#pragma once

#include <vector>

#include "platform/owl/dispatch.h"
#include "platform/owl/module.h"
#include "platform/win/user/winuser.h"

class TApplication;
class TMDIClient;

// Flags (SetFlags / IsFlagSet).
constexpr WORD WB_AUTOCREATE = 0x0001;       // made with the parent's window (SetupWindow)
constexpr WORD WB_FROMRESOURCE = 0x0002;     // stands for a control that exists already: bound by id
constexpr WORD WB_KBHANDLER = 0x0004;        // dialog-style keyboard handling among its children
constexpr WORD WB_MDICHILD = 0x0008;         // an MDI child window
constexpr WORD WB_MDIFRAME = 0x0010;         // an MDI frame window
constexpr WORD WB_PREDEFINEDCLASS = 0x0020;  // a class the object does not register
constexpr WORD WB_TRANSFER = 0x0040;         // takes part in its parent's TransferData

// TransferData / Transfer directions.
constexpr WORD TF_GETDATA = 0;   // from the controls into the buffer
constexpr WORD TF_SETDATA = 1;   // from the buffer into the controls
constexpr WORD TF_SIZEDATA = 2;  // only the size

class TWindowsObject {
  public:
    // Joins parent's children (last). Without module the parent's module is used, else the
    // application. Objects made with a parent are auto-created with it.
    explicit TWindowsObject(TWindowsObject* parent, TModule* module = nullptr);
    // Destroys the window if it still exists, deletes the children, leaves the parent.
    virtual ~TWindowsObject();
    TWindowsObject(const TWindowsObject&) = delete;
    TWindowsObject& operator=(const TWindowsObject&) = delete;

    // The window and its class.
    virtual BOOL Create();  // FALSE: no window (Status tells why); TWindow makes one
    virtual LPCSTR GetClassName();
    virtual void GetWindowClass(WNDCLASS& wndClass);
    BOOL Register();  // FALSE when the class could not be registered
    // Binds the object to an existing window: its messages reach the object's handlers,
    // and the window's own procedure becomes the default procedure.
    void Attach(HWND hwnd);
    // Called once the window exists: binds and creates the children, then fills them from
    // the transfer buffer. A child that fails sets Status to EM_INVALIDCHILD.
    virtual void SetupWindow();
    virtual void Destroy();  // destroys the window, keeps the object
    void Show(int showCmd);
    void SetCaption(LPCSTR title);

    // Closing.
    virtual BOOL CanClose();        // TRUE unless a child with a window refuses
    virtual void CloseWindow();     // asks (the application for the main window), then shuts down
    virtual void ShutDownWindow();  // destroys the window and deletes the object
    virtual int Execute();          // runs modally (dialogs); EM_INVALIDWINDOW here

    // Data transfer with the children that have WB_TRANSFER, in child order.
    virtual void TransferData(WORD direction);
    // Copies this object's data to or from buffer; returns its size in bytes.
    virtual WORD Transfer(void* buffer, WORD direction);
    void EnableTransfer() { SetFlags(WB_TRANSFER, TRUE); }
    void DisableTransfer() { SetFlags(WB_TRANSFER, FALSE); }
    void EnableAutoCreate() { SetFlags(WB_AUTOCREATE, TRUE); }
    void DisableAutoCreate() { SetFlags(WB_AUTOCREATE, FALSE); }
    void EnableKBHandler() { SetFlags(WB_KBHANDLER, TRUE); }

    void SetFlags(WORD mask, BOOL on);
    BOOL IsFlagSet(WORD mask) const { return (Flags & mask) == mask; }

    // Children.
    virtual int GetId();  // the control id; 0 here
    TWindowsObject* ChildWithId(int id) const;
    TWindowsObject* ChildWithHWindow(HWND hwnd) const;
    const std::vector<TWindowsObject*>& Children() const { return ChildList; }
    template <class Pred>
    TWindowsObject* FirstThat(Pred pred) const {
        for (TWindowsObject* child : std::vector<TWindowsObject*>(ChildList)) {
            if (pred(child)) {
                return child;
            }
        }
        return nullptr;
    }
    template <class Action>
    void ForEach(Action action) const {
        for (TWindowsObject* child : std::vector<TWindowsObject*>(ChildList)) {
            action(child);
        }
    }
    virtual TMDIClient* GetClient();  // an MDI frame's client; nullptr for other windows
    TModule* GetModule() const { return Module; }
    TApplication* GetApplication() const;

    // The object bound to a window, or nullptr.
    static TWindowsObject* FromHandle(HWND hwnd);

    // Message handling. DispatchAMessage looks the message up in the response table and
    // falls back to DefWndProc; the Def procedures are the fall-backs of each kind.
    void DispatchAMessage(TMessage& msg);
    BOOL Respond(TResponseKind kind, UINT key, TMessage& msg);  // FALSE: no handler
    virtual void DefWndProc(TMessage& msg);
    virtual void DefCommandProc(TMessage& msg);
    virtual void DefChildProc(TMessage& msg);
    virtual void DefNotificationProc(TMessage& msg);  // the parent's child dispatch

    static const TResponseTable& ClassResponseTable();
    virtual const TResponseTable& GetResponseTable() const;

    // Handlers every window object has.
    virtual void WMCommand(TMessage& msg);  // routes commands and notifications
    virtual void WMClose(TMessage& msg);
    virtual void WMDestroy(TMessage& msg);
    virtual void WMQueryEndSession(TMessage& msg);
    virtual void WMActivate(TMessage& msg);
    virtual void WMSetFocus(TMessage& msg);

    HWND HWindow = 0;
    LPSTR Title = nullptr;  // owned
    TWindowsObject* Parent;
    int Status = 0;
    void* TransferBuffer = nullptr;  // not owned
    HWND FocusChildHandle = 0;       // the child to give the focus back to
    WNDPROC DefaultProc = nullptr;   // the window's own procedure when it was subclassed

  protected:
    void SaveFocusChild();     // remembers the focused descendant, if any
    void RestoreFocusChild();  // gives the focus back to it
    TModule* Module;

  private:
    friend LRESULT CALLBACK OwlWindowProc(HWND, UINT, WPARAM, LPARAM);
    void AddChild(TWindowsObject* child) { ChildList.push_back(child); }
    void RemoveChild(TWindowsObject* child);
    BOOL CreateChildren();
    void Unbind();

    WORD Flags = 0;
    std::vector<TWindowsObject*> ChildList;
};
using PTWindowsObject = TWindowsObject*;

// The window procedure of every window class the objects register. Exposed for classes
// that subclass windows by hand.
LRESULT CALLBACK OwlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace owl_detail {
// The object whose window is being created right now: the first message of a window
// of one of our classes binds it.
void SetCreationWindow(TWindowsObject* object);
}  // namespace owl_detail
