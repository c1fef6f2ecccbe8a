// Tokens of a resource script, after its preprocessing: #include "file", #define and
// #undef of object-like macros, #ifdef / #ifndef / #else / #endif. Strings come out as
// CP1252 bytes (scripts are UTF-8), numbers as 32-bit values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

// A fault in a script: "file(line): message". Thrown inside the compiler and turned
// into its result at CompileFile (compiler.h).
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the whole of `path` into `text` when it is a regular file: a device, a FIFO or a
// directory is refused (false) without waiting on it, as is a file that cannot be read.
bool ReadRegularFile(const std::string& path, std::string& text);

enum class TokenKind { kIdentifier, kNumber, kString, kPunctuation, kEnd };

struct Token {
    TokenKind kind = TokenKind::kEnd;
    std::string text;    // identifier, CP1252 string contents or punctuation character
    uint32_t value = 0;  // numbers
    std::string file;
    int line = 0;
};

// Reads a whole script into tokens. `inputs` receives every file read (the script and
// what it includes), for the build's dependency list. Throws ScriptError.
class Lexer {
  public:
    std::vector<Token> Read(const std::string& path, std::vector<std::string>& inputs);
    // For tests: a script given as text, includes resolved against `directory`.
    std::vector<Token> ReadText(const std::string& text, const std::string& name,
                                const std::string& directory, std::vector<std::string>& inputs);

  private:
    struct Condition {
        bool active;
        bool seenElse;
    };

    void ReadFile(const std::string& path, std::vector<std::string>& inputs, int depth);
    void ReadSource(const std::string& text, const std::string& name, const std::string& directory,
                    std::vector<std::string>& inputs, int depth);
    void Directive(const std::string& line, const std::string& name, int lineNumber,
                   const std::string& directory, std::vector<std::string>& inputs, int depth);
    void Tokenize(const std::string& line, const std::string& name, int lineNumber, std::vector<Token>& out);
    void Emit(const Token& token, int depth);
    bool Active() const;

    std::map<std::string, std::vector<Token>> macros_;
    std::vector<Condition> conditions_;
    std::vector<Token> tokens_;
    std::size_t expansionStart_ = 0;  // where the macro being expanded began in tokens_
    std::string expanding_;           // the name of that macro, as the script used it
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message);
[[noreturn]] void Fail(const Token& at, const std::string& message);

}  // namespace rc
