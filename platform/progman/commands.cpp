// Strict reader of the program manager command texts. Each refusal names the offset and
// what was expected, so a sender's fault can be found in a log.
#include "platform/progman/commands.h"

#include <charconv>
#include <optional>

namespace progman {
namespace {

// Turns a command text into a list of commands in one pass from left to right. ParseCommands
// builds a Parser, whose Run reads bracketed commands until the text ends. Each command is first
// read as a verb and plain argument strings; its argument count and values are checked only after
// the closing bracket was found. The first failure leaves its reason in error_ and passes up as
// false or nullopt, and Run then answers with a fresh result, so commands already read are
// dropped.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsSpace(char c) {
    return IsBlank(c) || c == '\r' || c == '\n';
}

// Bytes that are not text in a command: C0 controls, DEL, and the five bytes CP1252 leaves
// undefined (they would reach the desktop files as C1 controls).
bool IsForbidden(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would all pass the test against
    // 0x20, so accented letters would be refused without this cast. A tab counts as forbidden
    // here; callers let it through with IsBlank.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
           byte == 0x9D;
}

bool IsDelimiter(char c) {
    return c == ',' || c == '(' || c == ')' || c == '[' || c == ']' || c == '"';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A decimal number of at most five digits, no sign, within [low, high].
std::optional<int> ParseNumber(std::string_view text, int low, int high) {
    // Five digits at most keep the value under 100000, so the conversion cannot overflow an int.
    // Leading zeros count: "00008" is 8, "000008" is refused.
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first byte that is no digit, so "12x" is caught by comparing
    // the end. It also accepts a minus sign, and "-0" would pass a range that starts at 0 without
    // the sign test.
    if (error != std::errc() || end != text.data() + text.size() || text[0] == '-' || text[0] == '+' ||
        value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Good for one Run, since pos_ only starts at 0 on construction. It keeps a view, not a copy, so
// the text must outlive it.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    ParseResult Run() {
        ParseResult result;
        SkipSpace();
        if (AtEnd()) {
            return Refuse("no command");
        }
        while (!AtEnd()) {
            std::optional<Command> command = ReadCommand();
            if (!command) {
                return Refuse(error_);
            }
            result.commands.push_back(std::move(*command));
            SkipSpace();
        }
        return result;
    }

  private:
    static ParseResult Refuse(std::string reason) {
        ParseResult result;
        result.error = std::move(reason);
        return result;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The end of the text and a zero byte inside it both give '\0', which is why callers pair this
    // with AtEnd.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd() && IsSpace(text_[pos_])) {
            ++pos_;
        }
    }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text_[pos_])) {
            ++pos_;
        }
    }

    // Returning false lets a caller report and leave in one expression. The offset is taken from
    // pos_ at the time of the call, so pos_ must still stand at the fault.
    bool Fail(std::string what) {
        error_ = "at offset " + std::to_string(pos_) + ": " + what;
        return false;
    }

    bool Expect(char c) {
        if (Peek() != c || AtEnd()) {
            return Fail(std::string("expected '") + c + "'");
        }
        ++pos_;
        return true;
    }

    std::optional<Command> ReadCommand() {
        std::vector<std::string> args;
        if (!Expect('[')) {
            return std::nullopt;
        }
        // The verb may come out empty: "[(a)]" gets as far as MakeCommand and is refused there as
        // an unknown command. No blank is skipped around the verb, so "[CreateGroup (A)]" fails
        // where '(' is expected.
        const size_t verbStart = pos_;
        while (!AtEnd() && ((Peek() >= 'A' && Peek() <= 'Z') || (Peek() >= 'a' && Peek() <= 'z'))) {
            ++pos_;
        }
        const std::string_view verb = text_.substr(verbStart, pos_ - verbStart);
        if (!Expect('(') || !ReadArguments(args) || !Expect(')') || !Expect(']')) {
            return std::nullopt;
        }
        return MakeCommand(verb, verbStart, args);
    }

    // Yields at least one argument, because an empty one is valid here: "()" gives one empty
    // string and "(a,)" gives "a" and an empty string. The Make functions decide whether an empty
    // argument is acceptable.
    bool ReadArguments(std::vector<std::string>& args) {
        for (;;) {
            std::string arg;
            if (!ReadArgument(arg)) {
                return false;
            }
            args.push_back(std::move(arg));
            if (Peek() != ',' || AtEnd()) {
                return true;
            }
            ++pos_;
        }
    }

    bool ReadArgument(std::string& arg) {
        SkipBlanks();
        // A quote opens a quoted argument only as its first character after blanks. Inside, commas
        // and brackets are plain text and blanks are kept, but there is no way to write a quote
        // itself.
        if (Peek() == '"' && !AtEnd()) {
            ++pos_;
            while (!AtEnd() && text_[pos_] != '"') {
                if (IsForbidden(text_[pos_]) && !IsBlank(text_[pos_])) {
                    return Fail("control or undefined character in an argument");
                }
                arg += text_[pos_++];
            }
            if (!Expect('"')) {
                return false;
            }
        } else {
            while (!AtEnd() && !IsDelimiter(text_[pos_])) {
                if (IsForbidden(text_[pos_]) && !IsBlank(text_[pos_])) {
                    return Fail("control or undefined character in an argument");
                }
                arg += text_[pos_++];
            }
            // Leading blanks were skipped before reading, but trailing ones can only be told from
            // inner ones once the argument has ended: "My App " becomes "My App".
            while (!arg.empty() && IsBlank(arg.back())) {
                arg.pop_back();
            }
        }
        // Needed after a closing quote, so that a comma or ')' may follow at some distance. Other
        // text there, as in "a"b, is refused by the caller's next Expect.
        SkipBlanks();
        return true;
    }

    std::optional<Command> MakeCommand(std::string_view verb, size_t verbStart,
                                       std::vector<std::string>& args) {
        Command command;
        // Reading must go on behind the ']' once the command is built, so the position is kept
        // while errors point at the verb: a bad count in "[ShowGroup(A)]" is reported at offset 1.
        const size_t end = pos_;
        pos_ = verbStart;  // errors below name the command's start
        bool ok = false;
        if (EqualsIgnoringCase(verb, "CreateGroup")) {
            ok = MakeCreateGroup(command, args);
        } else if (EqualsIgnoringCase(verb, "ShowGroup")) {
            ok = MakeShowGroup(command, args);
        } else if (EqualsIgnoringCase(verb, "AddItem")) {
            ok = MakeAddItem(command, args);
        } else {
            ok = Fail("unknown command '" + std::string(verb) + "'");
        }
        pos_ = end;
        return ok ? std::optional<Command>(std::move(command)) : std::nullopt;
    }

    bool MakeCreateGroup(Command& command, std::vector<std::string>& args) {
        if (args.size() != 1) {
            return Fail("CreateGroup takes one argument");
        }
        command.verb = Verb::kCreateGroup;
        command.group = std::move(args[0]);
        return !command.group.empty() || Fail("empty group name");
    }

    bool MakeShowGroup(Command& command, std::vector<std::string>& args) {
        if (args.size() != 2) {
            return Fail("ShowGroup takes two arguments");
        }
        command.verb = Verb::kShowGroup;
        command.group = std::move(args[0]);
        if (command.group.empty()) {
            return Fail("empty group name");
        }
        std::optional<int> show = ParseNumber(args[1], 1, 8);
        if (!show) {
            return Fail("show command is not a number from 1 to 8");
        }
        command.showCommand = *show;
        return true;
    }

    bool MakeAddItem(Command& command, std::vector<std::string>& args) {
        if (args.size() < 2 || args.size() > 4) {
            return Fail("AddItem takes two to four arguments");
        }
        command.verb = Verb::kAddItem;
        command.program = std::move(args[0]);
        command.title = std::move(args[1]);
        if (command.program.empty()) {
            return Fail("empty program path");
        }
        if (args.size() >= 3) {
            command.iconFile = std::move(args[2]);
        }
        // An empty index leaves the default 0 instead of reaching ParseNumber, which refuses empty
        // text.
        if (args.size() == 4 && !args[3].empty()) {
            std::optional<int> index = ParseNumber(args[3], 0, 32767);
            if (!index) {
                return Fail("icon index is not a number from 0 to 32767");
            }
            command.iconIndex = *index;
        }
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

ParseResult ParseCommands(std::string_view text) {
    return Parser(text).Run();
}

}  // namespace progman
