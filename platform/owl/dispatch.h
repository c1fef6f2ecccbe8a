// The message record handed to window objects and the per-class response tables that
// bind handlers to message numbers, command numbers, child ids and notification codes.
//
// A class lists its handlers once, in its source file; a message goes to the handler of
// the most derived class that lists it, else to the object's default procedure.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/win/user/winuser.h"

class TWindowsObject;

// One message as a handler sees it. LP holds the two 16-bit words of LParam (its low 32
// bits), as the handlers of 16-bit messages read them; Result is what the sender gets.
struct TMessage {
    struct Words {
        WORD Lo;
        WORD Hi;
    };

    TMessage(HWND receiver, UINT message, WPARAM wParam, LPARAM lParam)
        : Receiver(receiver),
          Message(message),
          WParam(wParam),
          LParam(lParam),
          LP{LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))} {}

    HWND Receiver;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
    Words LP;
    LRESULT Result = 0;
};
using RTMessage = TMessage&;

// What a table entry answers to:
//   Message  a window message by number (WM_SIZE, a WM_USER message ...)
//   Command  WM_COMMAND from a menu or an accelerator (no control), by command number
//   Child    WM_COMMAND from a child control, answered by its parent, by the child's id
//   Notify   WM_COMMAND from a control, answered by the control's own object, by code
enum class TResponseKind : BYTE { End, Message, Command, Child, Notify };

using TResponseHandler = void (TWindowsObject::*)(TMessage&);

struct TResponseEntry {
    TResponseKind Kind;
    UINT Key;
    TResponseHandler Handler;
};

// The entries of one class, chained to its base class's table.
class TResponseTable {
  public:
    TResponseTable(const TResponseTable* base, const TResponseEntry* entries)
        : base_(base), entries_(entries) {}

    // The handler of the most derived table that lists (kind, key); nullptr if none does.
    TResponseHandler Find(TResponseKind kind, UINT key) const;

  private:
    const TResponseTable* base_;
    const TResponseEntry* entries_;  // ends with an entry of kind End
};

namespace owl_detail {
template <class T>
TResponseHandler AsHandler(void (T::*handler)(TMessage&)) {
    static_assert(std::is_base_of_v<TWindowsObject, T>, "handlers belong to window objects");
    return static_cast<TResponseHandler>(handler);
}
}  // namespace owl_detail

// In the class body (it leaves the access at private):
//     DECLARE_RESPONSE_TABLE(TMyWindow);
// In the source file:
//     DEFINE_RESPONSE_TABLE(TMyWindow, TWindow)
//       EV_MESSAGE(WM_SIZE, WMSize)
//       EV_COMMAND(101, FileExit)
//       EV_CHILD(500, HandleListBox)
//     END_RESPONSE_TABLE
// Handlers are member functions void (TMessage&); a handler that wants the base class's
// behaviour calls it by name (TWindow::WMSize(msg)) or calls DefWndProc(msg).
#define DECLARE_RESPONSE_TABLE(cls)                             \
  public:                                                       \
    static const ::TResponseTable& ClassResponseTable();        \
    const ::TResponseTable& GetResponseTable() const override { \
        return cls::ClassResponseTable();                       \
    }                                                           \
                                                                \
  private:                                                      \
    static_assert(true, "")

#define DEFINE_RESPONSE_TABLE(cls, base)                \
    const ::TResponseTable& cls::ClassResponseTable() { \
        using TThisClass [[maybe_unused]] = cls;        \
        using TBaseClass = base;                        \
        static const ::TResponseEntry entries[] = {
#define EV_MESSAGE(message, handler) \
    {::TResponseKind::Message, (message), ::owl_detail::AsHandler(&TThisClass::handler)},
#define EV_COMMAND(id, handler) \
    {::TResponseKind::Command, static_cast<UINT>(id), ::owl_detail::AsHandler(&TThisClass::handler)},
#define EV_CHILD(id, handler) \
    {::TResponseKind::Child, static_cast<UINT>(id), ::owl_detail::AsHandler(&TThisClass::handler)},
#define EV_NOTIFY(code, handler) \
    {::TResponseKind::Notify, static_cast<UINT>(code), ::owl_detail::AsHandler(&TThisClass::handler)},
#define END_RESPONSE_TABLE                                                           \
    { ::TResponseKind::End, 0, nullptr }                                             \
    }                                                                                \
    ;                                                                                \
    static const ::TResponseTable table(&TBaseClass::ClassResponseTable(), entries); \
    return table;                                                                    \
    }
