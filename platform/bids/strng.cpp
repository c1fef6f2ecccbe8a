// String: a copy of a zero-terminated byte text.
#include "platform/bids/strng.h"

String::String(const char* text) : text_(text != nullptr ? text : "") {}
