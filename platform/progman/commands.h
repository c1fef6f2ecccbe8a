// The command language of the program manager's DDE service: texts such as
// "[CreateGroup(Bobinex)][ShowGroup(Bobinex,1)][AddItem(/opt/bobinex/bobx,Bobinex)]".
// The parser is strict: a text it cannot read completely is refused as a whole, so a
// half-understood request never changes the desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace progman {

enum class Verb { kCreateGroup, kShowGroup, kAddItem };

// One bracketed command. Texts are the sender's CP1252 bytes, with the blanks around an
// argument and the quotes of a quoted argument removed.
struct Command {
    Verb verb = Verb::kCreateGroup;
    std::string group;     // CreateGroup, ShowGroup: never empty
    int showCommand = 0;   // ShowGroup: 1 to 8
    std::string program;   // AddItem: never empty
    std::string title;     // AddItem: may be empty
    std::string iconFile;  // AddItem: empty when not given
    int iconIndex = 0;     // AddItem: 0 when not given
};

struct ParseResult {
    std::vector<Command> commands;  // empty when the text is refused
    std::string error;              // why the text was refused; empty on success
    bool ok() const { return error.empty(); }
};

// Reads every command of `text`. Grammar (blanks are spaces and tabs):
//   text     = ws command { ws command } ws          ws = { blank | CR | LF }
//   command  = "[" verb "(" argument { "," argument } ")" "]"
//   verb     = CreateGroup (1 argument) | ShowGroup (2) | AddItem (2 to 4), any case
//   argument = blanks ( '"' { any but '"' } '"' | { any but , ( ) [ ] " } ) blanks
// Control characters and the bytes CP1252 leaves undefined are refused everywhere, as are
// an empty group or program, a show command outside 1-8 and an icon index that is not a
// number from 0 to 32767 (an empty index counts as 0). On refusal `commands` is empty.
ParseResult ParseCommands(std::string_view text);

}  // namespace progman
