// The conversation side of the program manager service "PROGMAN": what it answers to each
// DDE message, apart from the window that receives them. The window glue hands every
// WM_DDE_* message to Handle; replies leave through the two functions given, which the
// glue binds to SendMessage and PostMessage.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/progman/desktop_menu.h"
#include "platform/progman/program_manager.h"
#include "platform/win/kernel/windef.h"

namespace progman {

class DdeServer {
  public:
    using Deliver = std::function<void(HANDLE to, UINT message, WPARAM wParam, LPARAM lParam)>;
    using MenuSource = std::function<Status(MenuLocations&)>;

    // `send` answers an initiate (the client waits for it inside its broadcast), `post`
    // every other reply. `locations` gives the menu directories for each new conversation.
    DdeServer(Deliver send, Deliver post, MenuSource locations = MenuLocations::FromEnvironment);

    DdeServer(const DdeServer&) = delete;
    DdeServer& operator=(const DdeServer&) = delete;

    // Carries out one message that reached the server window `self`. Returns false for a
    // message that is not a DDE message this server takes part in (the glue then leaves it
    // to the default procedure).
    //  - WM_DDE_INITIATE for service and topic "PROGMAN" (any case; a zero atom matches any):
    //    a conversation opens with the client and is acknowledged with new atoms, which the
    //    client deletes. Others are ignored, as a server that does not offer them would.
    //  - WM_DDE_EXECUTE: the block's text (up to its first zero byte) is carried out; the
    //    acknowledgement is positive (DDE_FACK) only when every command was done, and
    //    carries the block back to the client, which frees it. A request from a window
    //    without a conversation, or an unreadable block, is acknowledged negatively.
    //  - WM_DDE_TERMINATE: answered with WM_DDE_TERMINATE, and the conversation ends.
    bool Handle(HANDLE self, UINT message, WPARAM wParam, LPARAM lParam);

    // Ends every open conversation with a posted WM_DDE_TERMINATE from `self`, as a server
    // that goes away must.
    void TerminateAll(HANDLE self);

    // Number of open conversations.
    size_t Conversations() const { return conversations_.size(); }

    // Why the last refused execute request was refused (empty when none was).
    const std::string& LastRefusal() const { return lastRefusal_; }

  private:
    void Initiate(HANDLE self, HANDLE client, ATOM service, ATOM topic);
    void Execute(HANDLE self, HANDLE client, HGLOBAL commands);
    void Terminate(HANDLE self, HANDLE client);
    Status Run(HANDLE client, HGLOBAL commands);

    Deliver send_;
    Deliver post_;
    MenuSource locations_;
    std::map<HANDLE, std::unique_ptr<ProgramManager>> conversations_;
    std::string lastRefusal_;
};

}  // namespace progman
