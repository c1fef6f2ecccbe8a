// The token cursor of tools/rc (see cursor.h).
#include "tools/rc/cursor.h"

#include <strings.h>

#include <algorithm>

#include "tools/rc/symbols.h"

namespace rc {

// Looking past the end gives the last token: with 5 tokens, position 4 and `ahead` 2, the index is
// 4, not 6. The list must hold at least its kEnd token, or size() - 1 would wrap round.
const Token& TokenCursor::Peek(std::size_t ahead) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
}

// The reference points into the token list, not at the cursor, so it still names the same token
// after later reads.
const Token& TokenCursor::Next() {
    const Token& token = Peek();
    if (token.kind != TokenKind::kEnd) {
        ++pos_;
    }
    return token;
}

// The kind is tested too, so a quoted "BEGIN" is a text and not the keyword.
bool TokenCursor::IsWord(const Token& t, const char* word) const {
    return t.kind == TokenKind::kIdentifier && strcasecmp(t.text.c_str(), word) == 0;
}

void TokenCursor::Expect(char c, const char* what) {
    if (!IsPunct(Next(), c)) {
        // Next has already moved on, so the token at fault is one back. At the end of the script
        // Next stays put, and the error then names the last token before the end.
        Fail(tokens_[pos_ - (pos_ > 0 ? 1 : 0)], std::string("expected '") + c + "' " + what);
    }
}

bool TokenCursor::Accept(char c) {
    if (IsPunct(Peek(), c)) {
        // A punctuation token is not kEnd, so at least one token follows and the position stays in
        // range.
        ++pos_;
        return true;
    }
    return false;
}

void TokenCursor::ExpectBegin(const char* what) {
    if (!AtBegin()) {
        Fail(Peek(), std::string("expected BEGIN ") + what);
    }
    Next();
}

std::string TokenCursor::Text(const char* what) {
    const Token& t = Next();
    if (t.kind != TokenKind::kString) {
        Fail(t, std::string("expected a text in quotes ") + what);
    }
    return t.text;
}

// With NOT refused, no term can fill `clear`, so `set` is the whole value.
uint32_t TokenCursor::Number(const char* what) {
    StyleValue v = Expression(false, what);
    return v.set;
}

// Operators apply strictly from left to right, without precedence: 1 | 1 + 1 is (1 | 1) + 1 = 2.
// Arithmetic wraps at 32 bits.
StyleValue TokenCursor::Expression(bool allowNot, const char* what) {
    StyleValue value = Term(allowNot, what);
    for (;;) {
        const Token& t = Peek();
        if (!(IsPunct(t, '|') || IsPunct(t, '+') || IsPunct(t, '-') || IsPunct(t, '&'))) {
            return value;
        }
        const char op = Next().text[0];
        const StyleValue rhs = Term(allowNot, what);
        if (op == '|' || op == '+') {
            value.set = op == '|' ? value.set | rhs.set : value.set + rhs.set;
            // For 4 | NOT 2 this leaves set 4 and clear 2; applied to defaults of 3 that gives (3
            // | 4) & ~2 = 5.
            value.clear |= rhs.clear;
        } else if (op == '-') {
            value.set -= rhs.set;
        } else {
            value.set &= rhs.set;
        }
    }
}

StyleValue TokenCursor::Nested(const Token& at, bool allowNot, const char* what, bool expression) {
    constexpr int kMaxExpressionDepth = 64;
    if (depth_ >= kMaxExpressionDepth) {
        Fail(at, "expression nested deeper than " + std::to_string(kMaxExpressionDepth) + " levels");
    }
    ++depth_;
    // A parenthesis takes a whole expression, a sign or NOT just one term: -1 + 2 is 1, and NOT 1
    // | 2 removes 1 but sets 2.
    const StyleValue value = expression ? Expression(allowNot, what) : Term(allowNot, what);
    --depth_;
    return value;
}

StyleValue TokenCursor::Term(bool allowNot, const char* what) {
    const Token& t = Next();
    if (IsWord(t, "NOT")) {
        if (!allowNot) {
            Fail(t, std::string("NOT is only allowed in styles, not in ") + what);
        }
        const StyleValue inner = Nested(t, allowNot, what, false);
        return StyleValue{0, inner.set};
    }
    if (IsPunct(t, '(')) {
        const StyleValue inner = Nested(t, allowNot, what, true);
        Expect(')', "to close the parenthesis");
        return inner;
    }
    if (IsPunct(t, '-')) {
        // Negation wraps, so -1 becomes 0xFFFFFFFF, which Coordinate reads back as -1.
        return StyleValue{0u - Nested(t, false, what, false).set, 0};
    }
    if (IsPunct(t, '~')) {
        return StyleValue{~Nested(t, false, what, false).set, 0};
    }
    if (t.kind == TokenKind::kNumber) {
        return StyleValue{t.value, 0};
    }
    uint32_t constant = 0;
    if (t.kind == TokenKind::kIdentifier && LookupConstant(t.text, constant)) {
        return StyleValue{constant, 0};
    }
    if (t.kind == TokenKind::kIdentifier) {
        Fail(t, "unknown name " + t.text + " in " + what);
    }
    // Nothing is returned after this, so Fail has to throw.
    Fail(t, std::string("expected a number for ") + what);
}

int16_t TokenCursor::Coordinate(const char* what) {
    const uint32_t v = Number(what);
    const auto s = static_cast<int32_t>(v);
    // The range joins signed and unsigned 16-bit values. 40000 is returned as -25536, and Word's
    // cast turns it back into 40000; 65536 is refused.
    if (s < -32768 || s > 65535) {
        Fail(Peek(), std::string(what) + " does not fit in 16 bits");
    }
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// The caller has already read `t`; the cursor does not move here. A quoted "12" is a name, not
// number 12.
ResourceKey TokenCursor::Key(const Token& t) {
    ResourceKey key;
    if (t.kind == TokenKind::kNumber) {
        // Tested before the cast, which would turn 65536 into 0.
        if (t.value > 0xFFFF) {
            Fail(t, "resource number above 65535");
        }
        key.numeric = true;
        key.id = static_cast<uint16_t>(t.value);
    } else if (t.kind == TokenKind::kIdentifier || t.kind == TokenKind::kString) {
        if (t.text.empty()) {
            Fail(t, "empty resource name");
        }
        key.name = t.text;
    } else {
        Fail(t, "expected a resource name or number");
    }
    return key;
}
}  // namespace rc
