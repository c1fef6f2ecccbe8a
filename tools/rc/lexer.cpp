// The resource script lexer and preprocessor (see lexer.h).
#include "tools/rc/lexer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <sstream>

#include "platform/win/kernel/cp1252.h"

namespace rc {
namespace {

// Turns a UTF-8 script into one flat token list with its preprocessing already done. ReadSource
// blanks comments, joins continued lines and hands lines that start with # to Directive; other
// lines in active blocks pass through Tokenize and then Emit, which replaces macros. An #include
// leads back into ReadFile, so the included tokens land in tokens_ at the point of the directive.
// Macros, open conditions and the token list are members shared by the nested files, which lets a
// header define names for the script that includes it. Faults leave as ScriptError through Fail.
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxMacroDepth = 32;
// Compared in Emit with the tokens that one macro use has added. If each macro names the one below
// it twice, 16 doublings make 65536 tokens and still pass; a 17th goes over.
constexpr std::size_t kMaxExpansion = 65536;
// Files that include others several times multiply as such macros do: what a script reads
// and makes is bounded as a whole.
constexpr std::size_t kMaxInputs = 4096;
// 1048576 tokens for the script and its includes together, counted after expansion. This stops
// many expansions that each stay below kMaxExpansion.
constexpr std::size_t kMaxTokens = std::size_t{1} << 20;

// Replaces comments with spaces, keeping line breaks and string literals.
std::string StripComments(const std::string& text) {
    // The result keeps the length and the line breaks of the input, so the line numbers counted in
    // ReadSource match the script.
    std::string out = text;
    bool inString = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string. A doubled
            // quote needs no case of its own: it closes the string and opens it again at once.
            if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] != '\n') {
                ++i;
            } else if (out[i] == '"' || out[i] == '\n') {
                // A line break ends the string too, so that an unclosed quote does not hide the
                // comments on later lines. ReadString reports such a quote when its line is
                // tokenized.
                inString = false;
            }
        } else if (out[i] == '"') {
            inString = true;
        } else if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') {
                out[i++] = ' ';
            }
        } else if (out.compare(i, 2, "/*") == 0) {
            for (; i < out.size() && out.compare(i, 2, "*/") != 0; ++i) {
                out[i] = out[i] == '\n' ? '\n' : ' ';
            }
            // A block comment left open has been blanked up to the end of the text, and there is
            // no closing mark to remove. Otherwise both characters of the mark are blanked, and
            // this ++i plus the loop's own step move past them.
            if (i < out.size()) {
                out[i] = out[i + 1] = ' ';
                ++i;
            }
        }
    }
    return out;
}

std::string Trim(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    const std::size_t last = s.find_last_not_of(" \t\r");
    // A blank string must not reach substr, which throws for a start of npos. Since \r counts as
    // blank, directives in files with CRLF line ends compare equal to their plain names.
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

bool IsIdentStart(char c) {
    // The cast matters: the cctype functions are undefined for negative values, which UTF-8 bytes
    // have where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Decodes one UTF-8 character at s[i]; -1 when malformed.
long NextUtf8(const std::string& s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    const int extra = lead < 0x80                   ? 0
                      : lead >= 0xF0 && lead < 0xF5 ? 3
                      : lead >= 0xE0                ? 2
                      : lead >= 0xC2                ? 1
                                                    : -1;
    if (extra < 0) {
        return -1;
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes, which add six bits each. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
    // gives 0xE9.
    long c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            return -1;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return c;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// One escape after a backslash at line[i] (i is on the character after it).
char Escape(const std::string& line, std::size_t& i, const std::string& name, int lineNumber) {
    // ReadString has checked that this character exists. The result is a raw byte that goes into
    // the string as it is, without the conversion to CP1252.
    const char c = line[i++];
    switch (c) {
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'b':
            return '\b';
        case '\\':
            return '\\';
        case '"':
            return '"';
        case 'x': {
            int value = 0;
            int digits = 0;
            // Takes two digits at most, so \x414 is the byte 0x41 followed by the character 4.
            for (; digits < 2 && i < line.size() && HexDigit(line[i]) >= 0; ++digits) {
                value = value * 16 + HexDigit(line[i++]);
            }
            if (digits == 0) {
                Fail(name, lineNumber, "\\x without hexadecimal digits");
            }
            return static_cast<char>(value);
        }
        default:
            if (c >= '0' && c <= '7') {
                // Up to three octal digits, this one included: \101 is (1 * 8 + 0) * 8 + 1 = 65.
                // Three digits can reach 511, hence the range check that two hexadecimal digits do
                // not need.
                int value = c - '0';
                for (int digits = 1; digits < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7';
                     ++digits) {
                    value = value * 8 + (line[i++] - '0');
                }
                if (value > 0xFF) {
                    Fail(name, lineNumber, "octal escape above \\377 (a character is one byte)");
                }
                return static_cast<char>(value);
            }
            Fail(name, lineNumber, std::string("unknown escape \\") + c);
    }
}

// A string literal starting at the quote line[i]; leaves i after the closing quote.
std::string ReadString(const std::string& line, std::size_t& i, const std::string& name, int lineNumber) {
    std::string out;
    ++i;
    for (;;) {
        if (i >= line.size()) {
            Fail(name, lineNumber, "string not closed on its line");
        }
        if (line[i] == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {  // "" stands for one quote
                out += '"';
                i += 2;
                continue;
            }
            ++i;
            return out;
        }
        if (line[i] == '\\') {
            ++i;
            // Escape reads line[i] without a check, so a backslash at the end of the line has to
            // be caught here.
            if (i >= line.size()) {
                Fail(name, lineNumber, "string not closed on its line");
            }
            out += Escape(line, i, name, lineNumber);
            continue;
        }
        // Decoding comes first so that one character gives one byte: the euro sign takes three
        // bytes in UTF-8 and comes out as 0x80. Malformed UTF-8 and characters unknown to the code
        // page end in the same error.
        const long c = NextUtf8(line, i);
        const int byte = c < 0 ? -1 : platform::UnicodeToCp1252(static_cast<char32_t>(c));
        if (byte < 0) {
            Fail(name, lineNumber, "character outside code page 1252 in a string");
        }
        out += static_cast<char>(byte);
    }
}

uint32_t ReadNumber(const std::string& line, std::size_t& i, const std::string& name, int lineNumber) {
    const std::size_t start = i;
    int base = 10;
    // The prefix alone selects the base. A leading zero does not mean octal: 010 is ten.
    if (line.compare(i, 2, "0x") == 0 || line.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    uint64_t value = 0;
    std::size_t digits = 0;
    for (; i < line.size() && HexDigit(line[i]) >= 0 && HexDigit(line[i]) < base; ++i, ++digits) {
        value = value * base + HexDigit(line[i]);
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and cannot wrap in 64 bits.
        if (value > 0xFFFFFFFFull) {
            Fail(name, lineNumber, "number too large: " + line.substr(start, i + 1 - start));
        }
    }
    if (i < line.size() && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u')) {
        ++i;
    }
    // Refuses 0x without digits and letters that touch the number: 12A stops at the A in base 10
    // and fails here, instead of becoming the number 12 and the name A.
    if (digits == 0 || (i < line.size() && IsIdentChar(line[i]))) {
        Fail(name, lineNumber, "malformed number");
    }
    return static_cast<uint32_t>(value);
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& text) {
    // What is no regular file is never opened: opening a device can act on it (a terminal
    // becomes the controlling one), and a FIFO would wait for a writer. The open checks
    // again, against a name changed in between, without blocking or taking a terminal.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The returns above leave text as the caller passed it. From here on it is replaced, and after
    // a read error it holds the part read so far.
    text.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // An interrupted read has delivered nothing and is repeated. A result of 0 is the end of
        // the file and keeps ok true, so an empty file counts as read.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        ok = got >= 0;
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ok;
}

namespace {

std::string ReadWholeFile(const std::string& path, bool& ok) {
    std::string text;
    ok = ReadRegularFile(path, text);
    return text;
}

std::string DirectoryOf(const std::string& path) {
    // The callers put "/" and a name behind the result: app.rc gives ".", res/app.rc gives "res",
    // and /app.rc gives an empty string that the added slash turns into the root.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

void Fail(const std::string& file, int line, const std::string& message) {
    throw ScriptError(file + "(" + std::to_string(line) + "): error: " + message);
}

void Fail(const Token& at, const std::string& message) {
    Fail(at.file, at.line, message);
}

std::vector<Token> Lexer::Read(const std::string& path, std::vector<std::string>& inputs) {
    tokens_.clear();
    ReadFile(path, inputs, 0);
    // Checked once for the whole script, not per file, because included files push onto the same
    // stack.
    if (!conditions_.empty()) {
        Fail(path, 0, "#ifdef without #endif");
    }
    Token end;
    end.file = path;
    tokens_.push_back(end);
    // The parser stops at the kEnd token just added. The move leaves tokens_ in an unspecified
    // state, which is why each reading starts with clear().
    return std::move(tokens_);
}

std::vector<Token> Lexer::ReadText(const std::string& text, const std::string& name,
                                   const std::string& directory, std::vector<std::string>& inputs) {
    tokens_.clear();
    ReadSource(text, name, directory, inputs, 0);
    Token end;
    end.file = name;
    tokens_.push_back(end);
    return std::move(tokens_);
}

void Lexer::ReadFile(const std::string& path, std::vector<std::string>& inputs, int depth) {
    // The bound applies to the caller's list, so entries it held before the call count as well.
    if (inputs.size() >= kMaxInputs) {
        throw ScriptError(path + ": error: more than " + std::to_string(kMaxInputs) + " files read");
    }
    bool ok = false;
    const std::string text = ReadWholeFile(path, ok);
    if (!ok) {
        throw ScriptError(path + ": error: cannot read the file");
    }
    // Recorded before the contents are processed, so a file stands before its includes in the
    // list. A file included twice is read and listed twice.
    inputs.push_back(path);
    ReadSource(text, path, DirectoryOf(path), inputs, depth);
}

void Lexer::ReadSource(const std::string& text, const std::string& name, const std::string& directory,
                       std::vector<std::string>& inputs, int depth) {
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;  // editors may start UTF-8 with one
    // Comments go before lines are joined, so a backslash at the end of a // comment does not
    // continue the line.
    std::istringstream lines(StripComments(bom ? text.substr(3) : text));
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        const int first = ++lineNumber;
        while (!line.empty() && (line.back() == '\\' ||
                                 (line.back() == '\r' && line.size() > 1 && line[line.size() - 2] == '\\'))) {
            // Cuts from the last backslash on, which also removes the \r behind it in files with
            // CRLF line ends.
            line.erase(line.find_last_of('\\'));
            std::string next;
            if (!std::getline(lines, next)) {
                break;
            }
            ++lineNumber;
            line += next;
        }
        const std::string trimmed = Trim(line);
        // Directives are looked at even in skipped blocks, because nested conditions there must be
        // paired with their #endif. Other skipped lines are not tokenized, so malformed text in
        // them raises no error.
        if (!trimmed.empty() && trimmed[0] == '#') {
            Directive(trimmed, name, first, directory, inputs, depth);
        } else if (Active()) {
            std::vector<Token> tokens;
            Tokenize(line, name, first, tokens);
            for (const Token& token : tokens) {
                Emit(token, 0);
            }
        }
    }
}

bool Lexer::Active() const {
    // All enclosing conditions must hold: an #ifdef that is true inside a skipped block is still
    // skipped.
    for (const Condition& c : conditions_) {
        if (!c.active) {
            return false;
        }
    }
    return true;
}

void Lexer::Directive(const std::string& line, const std::string& name, int lineNumber,
                      const std::string& directory, std::vector<std::string>& inputs, int depth) {
    std::istringstream words(line.substr(1));
    std::string keyword;
    words >> keyword;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    if (keyword == "ifdef" || keyword == "ifndef") {
        const bool defined = macros_.count(rest) > 0;
        conditions_.push_back({keyword == "ifdef" ? defined : !defined, false});
    } else if (keyword == "if") {
        if (Active()) {
            Fail(name, lineNumber, "#if is not supported (use #ifdef)");
        }
        conditions_.push_back({false, true});  // inside a skipped block: skip to its #endif
    } else if (keyword == "else") {
        if (conditions_.empty() || conditions_.back().seenElse) {
            Fail(name, lineNumber, "#else without #ifdef");
        }
        conditions_.back().active = !conditions_.back().active;
        conditions_.back().seenElse = true;
    } else if (keyword == "endif") {
        if (conditions_.empty()) {
            Fail(name, lineNumber, "#endif without #ifdef");
        }
        conditions_.pop_back();
    } else if (!Active()) {
        // The order of the branches matters. The conditionals above run in skipped blocks too, to
        // keep the stack balanced; the directives below change state or can fail, and are ignored
        // there, unknown ones included.
        return;
    } else if (keyword == "define") {
        std::size_t i = 0;
        while (i < rest.size() && IsIdentChar(rest[i])) {
            ++i;
        }
        // A parenthesis touching the name marks a macro with arguments. With a space between, as
        // in #define A (1), the body is simply (1).
        if (i == 0 || !IsIdentStart(rest[0]) || (i < rest.size() && rest[i] == '(')) {
            Fail(name, lineNumber, "#define needs a name (macros with arguments are not supported)");
        }
        std::vector<Token> body;
        // The body is stored unexpanded, and Emit looks up its names at each use, so #define A B
        // may stand before #define B 2. A second #define replaces the first, and an empty body
        // makes the name vanish from the output.
        Tokenize(rest.substr(i), name, lineNumber, body);
        macros_[rest.substr(0, i)] = body;
    } else if (keyword == "undef") {
        macros_.erase(rest);
    } else if (keyword == "include") {
        if (rest.size() >= 2 && rest.front() == '<') {
            return;  // system headers: their constants are built into the compiler
        }
        if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') {
            Fail(name, lineNumber, "#include needs a file name in quotes");
        }
        // The script itself has depth 0, so files can nest 16 levels below it. This also ends a
        // file that includes itself.
        if (depth >= kMaxIncludeDepth) {
            Fail(name, lineNumber, "#include nested too deeply");
        }
        std::string file = rest.substr(1, rest.size() - 2);
        ReadFile(file.front() == '/' ? file : directory + "/" + file, inputs, depth + 1);
    } else if (keyword != "pragma") {
        Fail(name, lineNumber, "unsupported directive #" + keyword);
    }
}

void Lexer::Tokenize(const std::string& line, const std::string& name, int lineNumber,
                     std::vector<Token>& out) {
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        Token token;
        token.file = name;
        token.line = lineNumber;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '"') {
            token.kind = TokenKind::kString;
            token.text = ReadString(line, i, name, lineNumber);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            token.kind = TokenKind::kNumber;
            token.value = ReadNumber(line, i, name, lineNumber);
        } else if (IsIdentStart(c)) {
            const std::size_t start = i;
            while (i < line.size() && IsIdentChar(line[i])) {
                ++i;
            }
            token.kind = TokenKind::kIdentifier;
            token.text = line.substr(start, i - start);
        } else if (std::string(",|+-()&~{}").find(c) != std::string::npos) {
            // Signs are tokens of their own: -5 reaches the parser as a minus and the number 5.
            token.kind = TokenKind::kPunctuation;
            token.text = std::string(1, c);
            ++i;
        } else {
            Fail(name, lineNumber, std::string("unexpected character '") + c + "'");
        }
        out.push_back(std::move(token));
    }
}

// Appends a token, replacing a macro name by its body (itself expanded). Bodies that name
// other macros several times multiply: one use of a macro gives a bounded number of tokens.
void Lexer::Emit(const Token& token, int depth) {
    // Strings are not looked up, so "OK" stays a text even when OK is a macro.
    const auto macro = token.kind == TokenKind::kIdentifier ? macros_.find(token.text) : macros_.end();
    if (depth == 0) {
        expansionStart_ = tokens_.size();
    }
    if (macro == macros_.end()) {
        if (depth > 0 && tokens_.size() - expansionStart_ >= kMaxExpansion) {
            Fail(token, "macro " + expanding_ + " expands to more than " + std::to_string(kMaxExpansion) +
                            " tokens");
        }
        if (tokens_.size() >= kMaxTokens) {
            Fail(token, "the script makes more than " + std::to_string(kMaxTokens) + " tokens");
        }
        tokens_.push_back(token);
        return;
    }
    if (depth == 0) {
        expanding_ = token.text;
    }
    // Reached when replacements nest 32 deep. With #define A A, each round finds A again one level
    // deeper until this stops it.
    if (depth >= kMaxMacroDepth) {
        Fail(token, "macro " + token.text + " expands into itself");
    }
    // Works on a copy, so the stored body stays as defined. Each part takes the position of the
    // macro's use: errors then point there, and ReadPng resolves an image name against the
    // directory of that file.
    for (Token part : macro->second) {
        part.file = token.file;
        part.line = token.line;
        Emit(part, depth + 1);
    }
}

}  // namespace rc
