// The program manager's side of the DDE conversation: initiate, execute, terminate.
#include "platform/progman/dde_server.h"

#include <cstring>
#include <string_view>

#include "platform/progman/dde.h"
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/lstring.h"

namespace progman {
namespace {

// Handle passes each message to Initiate, Execute or Terminate, which share conversations_, a map
// keyed by the client's window. An initiate stores a ProgramManager there, an execute looks it up
// and runs the block's text through it, and a terminate removes it. An entry with a null manager
// is a conversation opened without menu directories, whose execute requests are all refused.
const char kService[] = "PROGMAN";

// A zero atom asks for any service or topic.
bool Names(ATOM atom, const char* name) {
    if (atom == 0) {
        return true;
    }
    char text[256] = {};
    return GlobalGetAtomName(atom, text, sizeof text) > 0 && stricmp(text, name) == 0;
}

}  // namespace

DdeServer::DdeServer(Deliver send, Deliver post, MenuSource locations)
    : send_(std::move(send)), post_(std::move(post)), locations_(std::move(locations)) {}

bool DdeServer::Handle(HANDLE self, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto client = static_cast<HANDLE>(wParam);
    switch (message) {
        case WM_DDE_INITIATE:
            Initiate(self, client, LOWORD(lParam), HIWORD(lParam));
            return true;
        case WM_DDE_EXECUTE:
            Execute(self, client, HIWORD(lParam));
            return true;
        case WM_DDE_TERMINATE:
            Terminate(self, client);
            return true;
        default:
            return false;
    }
}

void DdeServer::Initiate(HANDLE self, HANDLE client, ATOM service, ATOM topic) {
    if (client == 0 || client == self || !Names(service, kService) || !Names(topic, kService)) {
        return;
    }
    // The directories are looked up afresh for each initiate. A second initiate from the same
    // client replaces its manager, so the client still counts as one conversation.
    MenuLocations locations;
    const Status found = locations_(locations);
    // Without its directories the conversation still opens, so the client learns of the
    // fault from refused commands rather than waiting for a server that seems absent.
    conversations_[client] = found.ok ? std::make_unique<ProgramManager>(DesktopMenu(locations)) : nullptr;
    if (!found.ok) {
        lastRefusal_ = found.reason;
    }
    // The name is added once for the service and once for the topic, because the client deletes
    // both atoms and each deletion takes back one use.
    send_(client, WM_DDE_ACK, self, MAKELPARAM(GlobalAddAtom(kService), GlobalAddAtom(kService)));
}

void DdeServer::Execute(HANDLE self, HANDLE client, HGLOBAL commands) {
    const Status status = Run(client, commands);
    if (!status.ok) {
        lastRefusal_ = status.reason;
    }
    post_(client, WM_DDE_ACK, self, MAKELPARAM(status.ok ? DDE_FACK : 0, commands));
}

Status DdeServer::Run(HANDLE client, HGLOBAL commands) {
    const auto conversation = conversations_.find(client);
    if (conversation == conversations_.end()) {
        return Status::Error("execute request outside a conversation");
    }
    if (!conversation->second) {
        return Status::Error(lastRefusal_);
    }
    const DWORD size = GlobalSize(commands);
    const auto* bytes = static_cast<const char*>(GlobalLock(commands));
    if (bytes == nullptr) {
        return Status::Error("execute request without a command block");
    }
    // The search is bounded by the block's size, as the text need not end in a zero byte; without
    // one the whole block is taken. The string is a copy, so the block can be unlocked before the
    // commands run.
    const void* zero = std::memchr(bytes, 0, size);
    const std::string text(bytes, zero ? static_cast<const char*>(zero) - bytes : size);
    GlobalUnlock(commands);
    return conversation->second->Execute(text);
}

void DdeServer::Terminate(HANDLE self, HANDLE client) {
    // Only a known client gets a reply. After TerminateAll has emptied the map, a client's
    // answering terminate finds no entry and ends the exchange.
    if (conversations_.erase(client) > 0) {
        post_(client, WM_DDE_TERMINATE, self, 0);
    }
}

void DdeServer::TerminateAll(HANDLE self) {
    for (const auto& [client, manager] : conversations_) {
        post_(client, WM_DDE_TERMINATE, self, 0);
    }
    conversations_.clear();
}

}  // namespace progman
