// The two texts the program carries without keeping them as string literals: the credit
// text and the product name with its version. InitEmbededCode writes them at start-up
// from a table of character codes, EC, that it fills at run time.
#pragma once

#include <cstdint>

// Codes of both texts, one per word (low byte), terminators included.
constexpr int kEmbeddedLength = 27;
extern uint16_t EC[kEmbeddedLength];
// The credit text, its zero, then "Bobinex 1.10" and its zero; zeros until InitEmbededCode.
extern char EmbeddedStuff[kEmbeddedLength];

// Fills EC, then copies it into EmbeddedStuff. Calling it again gives the same result.
void InitEmbededCode();

// The credit text (the first text of EmbeddedStuff).
const char* CreditText();
// "Bobinex 1.10" (the second text): the application's name and the frame's title.
const char* ApplicationName();
