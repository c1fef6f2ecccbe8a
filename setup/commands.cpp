// Building the program manager commands from SETUP.INI and the installation directory.
#include "setup/commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win/kernel/path.h"
#include "setup/setup.h"

namespace {

// The byte is compared unsigned: where char is signed, an accented letter such as 0xE9 would be
// negative, pass for a control character and be refused.
bool CannotCarry(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
           byte == 0x9D || c == '[' || c == ']' || c == '"';
}

// The empty test must come before front() and back(), which need at least one character. An empty
// value therefore goes without quotes.
bool NeedsQuotes(const std::string& value) {
    return value.find_first_of(",()") != std::string::npos ||
           (!value.empty() &&
            (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t'));
}

// Leaves text empty, which is how callers recognise a refusal. A long value only shortens the
// message, which is cut to the buffer.
BuiltCommand Refused(const char* format, const std::string& value) {
    char text[600];
    std::snprintf(text, sizeof text, format, value.c_str());
    BuiltCommand built;
    built.error = text;
    return built;
}

// Digits only, so the signs and leading blanks that atoi accepts are refused. At most five of them
// keep the number within an int: 32767 passes, 32768 and 99999 do not.
bool IsIconIndex(const char* text) {
    const std::size_t length = std::strlen(text);
    return length > 0 && length <= 5 && std::strspn(text, "0123456789") == length && std::atoi(text) <= 32767;
}

// Joins `verb` and its arguments into one command; refuses on the first value no argument
// can carry.
BuiltCommand Command(const char* verb, std::initializer_list<std::string> arguments) {
    BuiltCommand built;
    std::string text = std::string("[") + verb + "(";
    bool first = true;
    for (const std::string& value : arguments) {
        const std::optional<std::string> argument = CommandArgument(value);
        if (!argument) {
            return Refused("Texte invalide pour le gestionnaire de programmes dans SETUP.INI : %s", value);
        }
        text += (first ? "" : ",") + *argument;
        first = false;
    }
    built.text = text + ")]";
    return built;
}

}  // namespace

std::optional<std::string> CommandArgument(const std::string& value) {
    for (const char c : value) {
        // One unusable character refuses the whole value, since quotes would not help it.
        if (CannotCarry(c)) {
            return std::nullopt;
        }
    }
    return NeedsQuotes(value) ? "\"" + value + "\"" : value;
}

BuiltCommand CreateGroupCommand(const std::string& group) {
    return Command("CreateGroup", {group});
}

BuiltCommand ShowGroupCommand(const std::string& group) {
    BuiltCommand built = Command("ShowGroup", {group});
    // A refused command passes through with its error; on its empty text, size() - 2 would wrap
    // round to a huge position.
    if (!built.text.empty()) {
        // Inserts before the closing ")]": "[ShowGroup(Films)]" becomes "[ShowGroup(Films,1)]".
        built.text.insert(built.text.size() - 2, ",1");
    }
    return built;
}

BuiltCommand AddItemCommand(const char* name, const char* value) {
    char title[80];
    char icon[80];
    char index[10];
    GetField(value, 0, title, sizeof title);
    GetField(value, 1, icon, sizeof icon);
    GetField(value, 2, index, sizeof index);
    // The name is checked as written, before it is joined to the directory.
    if (!IsInstallName(name)) {
        return Refused("Nom de programme invalide dans SETUP.INI : %s", name);
    }
    // Checked whether or not an icon file is named, so a bad index never reaches a command. An
    // empty index is allowed.
    if (index[0] != '\0' && !IsIconIndex(index)) {
        return Refused("Numéro d'icône invalide dans SETUP.INI : %s", index);
    }
    const std::string directory = std::string(szToDrive) + szToDir;
    const std::string program = directory + platform::NormalizePath(name);
    if (icon[0] != '\0') {
        if (!IsInstallName(icon)) {
            return Refused("Nom de fichier d'icône invalide dans SETUP.INI : %s", icon);
        }
        // An icon file without an index takes its first icon, number 0.
        return Command("AddItem", {program, title, directory + platform::NormalizePath(icon),
                                   index[0] != '\0' ? index : "0"});
    }
    // An index without an icon file picks an icon of the program itself, so the program's path is
    // given twice.
    if (index[0] != '\0') {
        return Command("AddItem", {program, title, program, index});
    }
    return Command("AddItem", {program, title});
}
