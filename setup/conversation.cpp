// The conversation with the program manager: initiate, one execute request per command
// (each waits for its acknowledgement, within a time limit), terminate; and the command
// texts that make the program group and its items.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/progman/dde.h"
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/lstring.h"
#include "platform/win/kernel/profile.h"
#include "setup/commands.h"
#include "setup/setup.h"
#include "setup/steps.h"

namespace {

constexpr HWND kBroadcast = 0xFFFF;  // every top-level window
constexpr DWORD kNameListSize = 10000;

void ReportNoAnswer() {
    Error("Le gestionnaire de programmes ne répond pas - le groupe de programmes n'a pu être créé.");
}

}  // namespace

// The state is set before the broadcast because HandleDDEAck may run inside SendMessage: it stores
// the server in hServer and clears PendingDDE. The wait is then skipped. Both atoms are released
// whatever the outcome.
BOOL InstallSteps::InitiateDDE() {
    AppAtom = GlobalAddAtom("PROGMAN");
    TopicAtom = GlobalAddAtom("PROGMAN");
    hServer = 0;
    PendingDDE = WM_DDE_INITIATE;
    initiating_ = true;
    // The server answers inside the broadcast; one that posts its answer is waited for.
    SendMessage(kBroadcast, WM_DDE_INITIATE, DialogWindow(), MAKELPARAM(AppAtom, TopicAtom));
    const BOOL answered = PendingDDE == 0 || WaitForAck(WM_DDE_INITIATE);
    initiating_ = false;
    ClearAtoms();
    if (!answered || hServer == 0) {
        PendingDDE = 0;
        ReportNoAnswer();
        return 0;
    }
    return 1;
}

// The atoms are zeroed after deletion, so a second call does not delete them again.
void InstallSteps::ClearAtoms() {
    if (AppAtom) {
        GlobalDeleteAtom(AppAtom);
    }
    if (TopicAtom) {
        GlobalDeleteAtom(TopicAtom);
    }
    AppAtom = TopicAtom = 0;
}

// PendingDDE decides how lParam is read: two atoms in answer to an initiate, a status word and the
// command block's handle in answer to an execute.
void InstallSteps::HandleDDEAck(WPARAM wParam, LPARAM lParam) {
    const auto from = static_cast<HWND>(wParam);
    // The first answer clears PendingDDE while initiating_ stays true, so another server answering
    // the same broadcast still comes here and is told to terminate.
    if (PendingDDE == WM_DDE_INITIATE || (initiating_ && from != hServer)) {
        // The acknowledgement carries atoms of the server's own, which the client deletes.
        GlobalDeleteAtom(LOWORD(lParam));
        GlobalDeleteAtom(HIWORD(lParam));
        if (hServer == 0) {
            hServer = from;
            PendingDDE = 0;
        } else {
            PostMessage(from, WM_DDE_TERMINATE, DialogWindow(), 0);  // only the first server is kept
        }
        return;
    }
    // Sender and handle must both match, or a stray acknowledgement would end the wait and free
    // the block of another command.
    if (PendingDDE != WM_DDE_EXECUTE || from != hServer ||
        static_cast<HGLOBAL>(HIWORD(lParam)) != hCommands) {
        return;  // not the answer to the request in progress
    }
    // Kept for ExecutePMDDE, which reads it once the wait is over.
    LastAckPositive = (LOWORD(lParam) & DDE_FACK) != 0;
    GlobalFree(hCommands);
    hCommands = 0;
    PendingDDE = 0;
}

// Dispatches the dialog's messages until a handler changes PendingDDE; without this the posted
// acknowledgement would never be delivered. TRUE means answered, not accepted.
BOOL InstallSteps::WaitForAck(UINT request) {
    const HWND self = DialogWindow();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DdeTimeoutMs);
    while (PendingDDE == request) {
        MSG msg;
        // The time limit is tested only when no message is waiting, so an answer already in the
        // queue still counts after the deadline.
        if (PeekMessage(&msg, self, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            return FALSE;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the server's timer runs meanwhile
        }
    }
    return TRUE;
}

BOOL InstallSteps::ExecutePMDDE(const char* command) {
    const DWORD length = static_cast<DWORD>(std::strlen(command));
    hCommands = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, length + 10);
    char* bytes = hCommands ? static_cast<char*>(GlobalLock(hCommands)) : nullptr;
    if (!bytes) {
        Error("Mémoire insuffisante");
        return 0;
    }
    // The extra byte copies the closing zero.
    std::memcpy(bytes, command, length + 1);
    GlobalUnlock(hCommands);
    // Both are set before the post, so nothing left from the previous command can be taken for
    // this one's answer.
    LastAckPositive = FALSE;
    PendingDDE = WM_DDE_EXECUTE;
    if (!PostMessage(hServer, WM_DDE_EXECUTE, DialogWindow(), MAKELPARAM(0, hCommands)) ||
        !WaitForAck(WM_DDE_EXECUTE)) {
        // With no request pending, HandleDDEAck ignores a late acknowledgement and does not touch
        // hCommands.
        PendingDDE = 0;
        GlobalFree(hCommands);
        hCommands = 0;
        ReportNoAnswer();
        return 0;
    }
    // The server answered but refused; HandleDDEAck has already freed the block, so only the
    // message remains to be shown.
    if (!LastAckPositive) {
        char text[700];
        std::snprintf(text, sizeof text, "Le gestionnaire de programmes a refusé la commande :\r\n%s",
                      command);
        Error(text);
        return 0;
    }
    return 1;
}

// Posted without waiting for the server's own terminate, and reported as done in any case.
BOOL InstallSteps::TerminateDDE() {
    PostMessage(hServer, WM_DDE_TERMINATE, DialogWindow(), 0);
    return 1;
}

BOOL InstallSteps::CreateGroup() {
    char group[79];
    GetPrivateProfileString("Application", "GroupName", "", group, sizeof group, szIniFile);
    if (group[0] == '\0') {
        Error("Aucun nom de groupe dans SETUP.INI");
        return 0;
    }
    // The group is shown only once its creation has been accepted; the first failure has already
    // displayed its message.
    return Execute(CreateGroupCommand(group)) && Execute(ShowGroupCommand(group));
}

BOOL InstallSteps::Execute(const BuiltCommand& command) {
    // An empty text is a refusal by the builder, whose own message is shown. The size must stay
    // below that of szCommand to leave room for the zero lstrcpy adds.
    if (command.text.empty() || command.text.size() >= sizeof szCommand) {
        Error(command.text.empty() ? command.error.c_str()
                                   : "Commande trop longue pour le gestionnaire de programmes");
        return 0;
    }
    lstrcpy(szCommand, command.text.c_str());
    return ExecutePMDDE(szCommand);
}

BOOL InstallSteps::CreateItems() {
    const HGLOBAL block = GlobalAlloc(GHND, kNameListSize);
    char* names = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!names) {
        Error("Mémoire insuffisante");
        return 0;
    }
    // A null key asks for the names of all entries in the section, each ending in a zero, with one
    // more zero after the last.
    GetPrivateProfileString("ITEMS", nullptr, "", names, kNameListSize - 1, szIniFile);
    BOOL done = 1;
    // Steps over each name and its zero: from "A", two bytes on, to "BC", three bytes on, to the
    // empty name that ends the list. A failed command stops the loop, and the block is still freed
    // below.
    for (const char* name = names; *name && done; name += std::strlen(name) + 1) {
        char value[254];
        GetPrivateProfileString("ITEMS", name, "", value, sizeof value, szIniFile);
        done = Execute(AddItemCommand(name, value));
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return done;
}
