// Carrying out parsed program manager commands on the desktop menu.
#include "platform/progman/program_manager.h"

#include <algorithm>
#include <filesystem>

#include "platform/progman/commands.h"
#include "platform/win/kernel/cp1252.h"

namespace progman {
namespace {

// A path from the sender: CP1252, '\' standing for '/', as the platform's paths allow.
std::filesystem::path SenderPath(const std::string& text) {
    // Backslashes can be replaced byte by byte after the conversion, because no multi-byte UTF-8
    // character contains the byte of '\'. The normalising is purely textual and does not ask the
    // file system: `\apps\old\..\bin` becomes `/apps/old/../bin`, then `/apps/bin`, even if `old`
    // is a symbolic link.
    std::string utf8 = platform::Cp1252ToUtf8(text);
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return std::filesystem::path(utf8).lexically_normal();
}

}  // namespace

Status ProgramManager::Execute(std::string_view text) {
    const ParseResult parsed = ParseCommands(text);
    if (!parsed.ok()) {
        return Status::Error("refused command text: " + parsed.error);
    }
    for (const Command& command : parsed.commands) {
        Status status;
        const std::string group = platform::Cp1252ToUtf8(command.group);
        switch (command.verb) {
            case Verb::kCreateGroup:
                status = menu_.CreateGroup(group);
                break;
            case Verb::kShowGroup:
                status = menu_.HasGroup(group) ? Status::Ok() : Status::Error("no group '" + group + "'");
                break;
            case Verb::kAddItem:
                // The item goes to the group remembered from an earlier command, which may have
                // come in an earlier command text, since currentGroup_ outlives the call.
                status = currentGroup_.empty()
                             ? Status::Error("AddItem before any group")
                             : menu_.AddItem(currentGroup_, MenuItem{SenderPath(command.program),
                                                                     platform::Cp1252ToUtf8(command.title),
                                                                     SenderPath(command.iconFile)});
                break;
        }
        if (!status.ok) {
            return status;
        }
        // Reached only after success, so a refused CreateGroup or ShowGroup leaves the former
        // group in force for later AddItem commands.
        if (command.verb != Verb::kAddItem) {
            currentGroup_ = group;
        }
    }
    return Status::Ok();
}

}  // namespace progman
