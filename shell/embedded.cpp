// The credit text and the product name, rebuilt at start-up from character codes so that
// neither appears as a literal in the program file.
#include "shell/embedded.h"

#include <array>
#include <cstddef>
#include <sstream>
#include <string>

uint16_t EC[kEmbeddedLength];
char EmbeddedStuff[kEmbeddedLength];

namespace {

// Each code is kept apart from its character by a fixed offset, so the table reads as no
// text. The literal below is only read while compiling.
constexpr uint16_t kShift = 0x2A;

template <std::size_t N>
constexpr std::array<uint16_t, N - 1> Shifted(const char (&texts)[N]) {
    std::array<uint16_t, N - 1> codes{};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        codes[i] = static_cast<uint16_t>(static_cast<unsigned char>(texts[i]) + kShift);
    }
    return codes;
}

// Both texts with their zeros (the literal's own final zero is not taken).
constexpr auto kShifted = Shifted("© Les auteurs\0Bobinex 1.10\0");
static_assert(kShifted.size() == kEmbeddedLength);

}  // namespace

void InitEmbededCode() {
    for (int i = 0; i < kEmbeddedLength; ++i) {
        EC[i] = static_cast<uint16_t>(kShifted[i] - kShift);
    }
    // Written through a stream, then copied at most as many bytes as the buffer holds.
    std::stringbuf out(std::ios::out);
    for (uint16_t code : EC) {
        out.sputc(static_cast<char>(code & 0xFF));
    }
    const std::string bytes = out.str();
    for (std::size_t i = 0; i < sizeof EmbeddedStuff; ++i) {
        EmbeddedStuff[i] = i < bytes.size() ? bytes[i] : '\0';
    }
}

const char* CreditText() {
    return EmbeddedStuff;
}

const char* ApplicationName() {
    const char* p = EmbeddedStuff;
    while (*p) {
        ++p;
    }
    return p + 1;
}
