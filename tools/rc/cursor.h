// Reading a resource script's tokens one by one: the words and punctuation statements
// are made of, texts, resource names and the numeric and style expressions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rc/compiler.h"
#include "tools/rc/lexer.h"

namespace rc {

// A style expression: bits to set and bits removed with NOT.
struct StyleValue {
    uint32_t set = 0;
    uint32_t clear = 0;
    uint32_t Apply(uint32_t defaults) const { return (defaults | set) & ~clear; }
};

// A position in a token list that ends with a kEnd token. Every reading operation
// throws ScriptError, naming the token at fault, when the script is not as expected.
class TokenCursor {
  public:
    explicit TokenCursor(const std::vector<Token>& tokens) : tokens_(tokens) {}

    const Token& Peek(std::size_t ahead = 0) const;
    const Token& Next();                                  // stays on the kEnd token
    bool IsWord(const Token& t, const char* word) const;  // an identifier, without regard to case
    bool IsPunct(const Token& t, char c) const { return t.kind == TokenKind::kPunctuation && t.text[0] == c; }
    void Expect(char c, const char* what);
    bool Accept(char c);  // takes the punctuation when it comes next
    bool AtBegin() const { return IsWord(Peek(), "BEGIN") || IsPunct(Peek(), '{'); }
    bool AtEnd() const { return IsWord(Peek(), "END") || IsPunct(Peek(), '}'); }
    void ExpectBegin(const char* what);

    std::string Text(const char* what);  // a text in quotes
    // Terms joined by | + - &, with unary - and ~ and parentheses; in a style, NOT x
    // names bits to remove. These nest at most 64 levels deep.
    uint32_t Number(const char* what);
    StyleValue Expression(bool allowNot, const char* what);
    int16_t Coordinate(const char* what);  // a number that fits in 16 bits, signed or not
    uint16_t Word(const char* what) { return static_cast<uint16_t>(Coordinate(what)); }
    ResourceKey Key(const Token& t);  // a resource name or number

  private:
    StyleValue Term(bool allowNot, const char* what);
    // Term below a parenthesis, a sign or NOT at `at`: the nesting is bounded, so that a
    // script cannot exhaust the stack.
    StyleValue Nested(const Token& at, bool allowNot, const char* what, bool expression);

    const std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace rc
