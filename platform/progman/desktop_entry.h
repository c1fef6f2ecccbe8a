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

// A file name stem for `text` made only of ASCII letters, digits and "_": letters and
// digits stay, every other byte becomes "_" and its two hexadecimal digits ("a-b" gives
// "a_2Db"). The escape can be undone, so distinct texts never share a stem, and a stem never
// holds "-": stems joined with "-" stay distinct too. An empty text gives "_".
std::string FileStem(std::string_view text);

}  // namespace progman
