// A reader of desktop entry files written from the format's own rules, independent of the
// writer under test: it sees what a desktop environment would see in what we wrote.
#pragma once

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace progman_test {

// Keys of the [Desktop Entry] group with their raw values; nullopt when a line is neither
// a group header, a comment, blank nor "Key=Value", or when a key repeats.
inline std::optional<std::map<std::string, std::string>> ReadEntry(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool inGroup = false;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || !inGroup) {
            return std::nullopt;
        }
        if (!keys.emplace(line.substr(0, equals), line.substr(equals + 1)).second) {
            return std::nullopt;
        }
    }
    return keys;
}

inline std::optional<std::map<std::string, std::string>> ReadEntryFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ReadEntry(buffer.str());
}

// Undoes the escapes of a string value (\s \n \t \r \\).
inline std::string UnescapeString(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        switch (next) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                out += next;
        }
    }
    return out;
}

// The arguments of an Exec value after the string escapes are undone: split at spaces,
// quotes removed with their escapes, "%%" read as "%". Any other field code, an
// unterminated quote or a reserved character outside quotes gives nullopt.
inline std::optional<std::vector<std::string>> SplitExec(const std::string& command) {
    const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> args;
    size_t i = 0;
    while (i < command.size()) {
        if (command[i] == ' ') {
            ++i;
            continue;
        }
        std::string arg;
        if (command[i] == '"') {
            for (++i; i < command.size() && command[i] != '"'; ++i) {
                if (command[i] == '\\' && i + 1 < command.size()) {
                    ++i;
                }
                arg += command[i];
            }
            if (i == command.size()) {
                return std::nullopt;
            }
            ++i;
        } else {
            for (; i < command.size() && command[i] != ' '; ++i) {
                if (reserved.find(command[i]) != std::string::npos) {
                    return std::nullopt;
                }
                arg += command[i];
            }
        }
        std::string expanded;
        for (size_t k = 0; k < arg.size(); ++k) {
            if (arg[k] == '%') {
                if (k + 1 == arg.size() || arg[k + 1] != '%') {
                    return std::nullopt;
                }
                ++k;
            }
            expanded += arg[k];
        }
        args.push_back(expanded);
    }
    return args;
}

}  // namespace progman_test
