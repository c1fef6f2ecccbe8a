// Writing values into freedesktop.org desktop entry files (the Desktop Entry format, version 1.4 and later):
// the escapes of string values, the quoting of the Exec key, and file names derived from
// titles. Everything here is UTF-8 in and out; nothing touches the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace progman {

// `text` as a string value: backslash, newline, tab and carriage return become "\\", "\n",
// "\t", "\r", and a leading or trailing space "\s", so the value stays on its line and keeps
// its blanks.
// nullopt when `text` holds another control character, which the format cannot carry.
std::optional<std::string> EscapeStringValue(std::string_view text);

// An Exec value that runs `program` with no argument: the path quoted in double quotes
// with '"', '`', '$' and '\' escaped, '%' doubled (no field code), then escaped as a
// string value. nullopt when the path is empty, holds '=' (an executable's path may not)
// or a control character.
std::optional<std::string> ExecValue(std::string_view program);

// A file name stem made only of ASCII letters, digits, '-' and '_' (never "." or ".."),
// at most 48 characters. A title that is not already such a stem has its other characters
// replaced by '_' and a hash of the whole title appended, so distinct titles keep
// distinct files. An empty title gives "item".
std::string FileStem(std::string_view title);

}  // namespace progman
