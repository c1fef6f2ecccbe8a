// File names at the system boundary. The programs hold names as CP1252 bytes, with "\" or
// "/" between their parts; the system's names are UTF-8 with "/". Every call of this layer
// that hands a name to the system converts it with SystemName, and every name the system
// hands back (the program's path, the current directory, a listing) comes in through
// ProgramName, which refuses a name that CP1252 cannot hold instead of mangling it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The system's spelling of a program's name: UTF-8, backslashes turned into "/". Every
// CP1252 byte has a character, so this cannot fail; "" for nullptr.
std::string SystemName(const char* name);
std::string SystemName(std::string_view name);

// The program's spelling (CP1252) of a name the system gave. false, with *out left alone,
// when `name` is not valid UTF-8 or holds a character CP1252 lacks.
bool ProgramName(std::string_view name, std::string* out);

// The command line a program's entry point hands on: the arguments after the program's
// name, in CP1252, joined by blanks. Empty when CP1252 cannot spell one of them (a part of
// the line would name something else).
std::string CommandLineText(int argc, char** argv);

// The process's umask, read without changing it (0022 when it cannot be read).
unsigned CurrentUmask();

}  // namespace platform
