// The program manager's command texts as the installer builds them, and the check of
// everything SETUP.INI and the typed directory put into them, made before any file is
// copied. Texts are CP1252.
#pragma once

#include <optional>
#include <string>

// `value` as one argument of a command: as it stands, or in double quotes when it holds
// ",", "(", ")" or a blank at either end. nullopt when no argument can carry it: it holds
// "[", "]" or a double quote (the syntax has no escape), a control character or a byte
// CP1252 leaves undefined.
std::optional<std::string> CommandArgument(const std::string& value);

// A built command, or the message that names the value that could not go into it.
struct BuiltCommand {
    std::string text;   // empty when refused
    std::string error;  // the message for Error, naming the value
};

// "[CreateGroup(group)]" and "[ShowGroup(group,1)]".
BuiltCommand CreateGroupCommand(const std::string& group);
BuiltCommand ShowGroupCommand(const std::string& group);

// The "[AddItem(...)]" command of the "ITEMS" entry `name` = `value`, with the program and
// icon in the installation directory (szToDrive + szToDir). An icon file or program name
// that would leave that directory, or an icon index that is no number from 0 to 32767, is
// refused as well.
BuiltCommand AddItemCommand(const char* name, const char* value);
